/*
 * Registers the date picker by name, with a factory that makes a new window.
 */
#include "CalendarWindows.h"

#include "frmCalender.h"
#include "platform/widgets/WindowRegistry.h"

void registerCalendarWindows()
{
    WindowRegistry::instance().registerWindow(QStringLiteral("frmCalender"), WindowKind::Dialog, [] { return new frmCalender; });
}
