#pragma once
// The rules of the home page's schedule view: where a reminder, a fixed deposit or a bill
// is listed on a given day, the entry texts, and the font rule of a long list.
#include <QDate>
#include <QString>
#include <QVariant>

namespace ReminderSchedule {

// The lists of reminders; a reminder with any other Alert is listed nowhere. A "Day Alarm"
// is due on its own date alone (day, month and year) and then shows among the alarms of the
// monthly reminders due that day; it has no place on any other day.
enum class Group { None, Yearly, HalfYearly, Quarterly, Monthly, Day };

struct Placement {
    Group group = Group::None;
    bool alarm = false; // due now: the alarm list of its group, else the schedule list
    int month = 0;      // the month named in the entry (0: no month, an empty name)
};

// Alert must be exactly "Yearly", "Half-Yearly", "Quaterly", "Monthly" or "Day Alarm". Except
// for a day alarm the year of the reminder's date plays no part; a reminder without a (valid)
// date is never due now (a day alarm without one is listed nowhere):
// yearly ones are left out, half-yearly and quarterly ones are listed without a month,
// monthly ones with the current month.
Placement placeReminder(const QString& alert, const QDate& date, const QDate& today);

// Disable: no value or "1" keeps a reminder off the page; an empty text or any other value lets it through.
bool isActive(const QVariant& disable);

// A deposit or bill dated from today on is an alarm when it falls in today's month.
bool dueThisMonth(const QDate& date, const QDate& today);

QString reminderEntry(const QString& description, const QString& amount, const QString& curr, int month);
QString depositEntry(const QString& bankName, const QDate& maturity, const QString& amount, const QString& curr);
QString billEntry(const QString& agent, const QDate& dueOn, const QString& amount, const QString& curr);

// A caption of 140 characters or more loses length / 140 points; a size that would reach
// zero or below is not applied, and the size stays as it was.
double shrunkFontSize(int captionLength, double size);

} // namespace ReminderSchedule
