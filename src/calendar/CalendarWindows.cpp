#include "CalendarWindows.h"

#include "platform/widgets/WindowRegistry.h"

void registerCalendarWindows()
{
}
