/*
 * Gives each reminder window a name, a kind and a lambda returning a new instance, so the registry
 * can create it by name.
 */
#include "ReminderWindows.h"

#include "frmAddReminder.h"
#include "frmReminderSettings.h"
#include "platform/widgets/WindowRegistry.h"

void registerReminderWindows()
{
    auto& windows = WindowRegistry::instance();
    windows.registerWindow(QStringLiteral("frmReminderSettings"), WindowKind::List, [] { return new frmReminderSettings; });
    windows.registerWindow(QStringLiteral("frmAddReminder"), WindowKind::Dialog, [] { return new frmAddReminder; });
}
