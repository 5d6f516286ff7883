#include "RegisterWindows.h"

#include "platform/widgets/WindowRegistry.h"

void registerRegisterWindows()
{
}
