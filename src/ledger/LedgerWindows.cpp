#include "LedgerWindows.h"

#include "platform/widgets/WindowRegistry.h"

void registerLedgerWindows()
{
}
