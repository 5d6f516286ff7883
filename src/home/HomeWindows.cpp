#include "HomeWindows.h"

#include "platform/widgets/WindowRegistry.h"

void registerHomeWindows()
{
}
