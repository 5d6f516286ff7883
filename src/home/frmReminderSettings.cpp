/*
 * Configures a RegisterWindow for reminders: the constructor hands it one fixed RegisterLook of
 * captions, names and help text, and adds no behaviour of its own.
 */
#include "frmReminderSettings.h"

namespace {
RegisterLook reminderLook()
{
    return {QStringLiteral("Reminder Details"), QStringLiteral("Reminder Settings"), QStringLiteral("Reminder"), {QStringLiteral("Date")},
            QStringLiteral("Maintain all Reminders here.. This includes Yearly/Quarterly/Monthly reminders. You can change the "
                           "Disable field to '1' to make the reminder inactive..")};
}
}

frmReminderSettings::frmReminderSettings(QWidget* parent) : RegisterWindow(reminderLook(), parent) {}
