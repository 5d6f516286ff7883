/*
 * Adds frmReminder to the window registry as a list window, with a lambda that builds it.
 */
#include "HomeWindows.h"

#include "frmReminder.h"
#include "platform/widgets/WindowRegistry.h"

void registerHomeWindows()
{
    auto& windows = WindowRegistry::instance();
    windows.registerWindow(QStringLiteral("frmReminder"), WindowKind::List, [] { return new frmReminder; });
}
