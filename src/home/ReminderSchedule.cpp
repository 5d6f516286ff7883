/*
 * Decides which home page list a reminder belongs to and composes the entry texts. placeReminder
 * picks a rule by the alert text; the half-yearly and quarterly rules get their due months from
 * FillScheduleMonths, then report either an alarm for the current month or the next month due.
 * Results depend on the arguments alone, not on the shared globals.
 */
#include "ReminderSchedule.h"

#include "core/modMain.h"
#include "platform/services/DateText.h"

#include <array>

namespace ReminderSchedule {

namespace {

Placement halfYearly(int m, int c)
{
    // Only two slots are filled. The other two stay 0, which matches no month and sorts to the
    // front.
    std::array<std::int16_t, 4> months{};
    FillScheduleMonths(2, m, months);
    for (std::int16_t due : months)
        if (due == c)
            return {Group::HalfYearly, true, c};
    SortArray(months); // 0, 0, a, b
    const int a = months[2];
    const int b = months[3];
    // Picks the next due month. For months 3 and 9, May gives 9, while January and November both
    // give 3, the latter in the next year.
    return {Group::HalfYearly, false, (c > a && c < b) ? b : a};
}

Placement quarterly(int m, int c)
{
    std::array<std::int16_t, 4> months{};
    FillScheduleMonths(3, m, months);
    for (std::int16_t due : months)
        if (due == c)
            return {Group::Quarterly, true, c};
    SortArray(months);
    // In ascending order the first month past c is the next one. With 2, 5, 8, 11, June gives 8;
    // December finds none and wraps to 2.
    for (std::int16_t due : months)
        if (due > c)
            return {Group::Quarterly, false, due};
    return {Group::Quarterly, false, months[0]};
}

} // namespace

Placement placeReminder(const QString& alert, const QDate& date, const QDate& today)
{
    const int c = today.month();
    const bool dated = date.isValid();
    if (alert == QLatin1String("Yearly")) {
        if (!dated)
            return {};
        return {Group::Yearly, date.month() == c, date.month()};
    }
    if (alert == QLatin1String("Half-Yearly"))
        return dated ? halfYearly(date.month(), c) : Placement{Group::HalfYearly, false, 0};
    if (alert == QLatin1String("Quaterly"))
        return dated ? quarterly(date.month(), c) : Placement{Group::Quarterly, false, 0};
    if (alert == QLatin1String("Monthly"))
        return {Group::Monthly, dated && date.day() == today.day(), c};
    // Needs no test of `dated`, as an invalid date never equals a valid today.
    if (alert == QLatin1String("Day Alarm") && date == today)
        return {Group::Day, true, c};
    return {};
}

bool isActive(const QVariant& disable)
{
    if (disable.isNull() || !disable.isValid())
        return false;
    return disable.toString() != QLatin1String("1");
}

bool dueThisMonth(const QDate& date, const QDate& today)
{
    // The day is not compared: on the 20th, the 5th of the same month also passes, so leaving out
    // past dates is up to the caller.
    return date.year() == today.year() && date.month() == today.month();
}

QString reminderEntry(const QString& description, const QString& amount, const QString& curr, int month)
{
    return QStringLiteral("Description :- ") + description + QLatin1Char(' ') + amount + QLatin1Char(' ') + curr
        + QStringLiteral(" for Month:") + GetMonthName(month);
}

QString depositEntry(const QString& bankName, const QDate& maturity, const QString& amount, const QString& curr)
{
    return QStringLiteral("Fixed Deposit:- ") + bankName + QStringLiteral("; Mature on : ") + DateText::toShort(maturity)
        + QStringLiteral("; ") + amount + QLatin1Char(' ') + curr;
}

QString billEntry(const QString& agent, const QDate& dueOn, const QString& amount, const QString& curr)
{
    return QStringLiteral("Bill :- ") + agent + QStringLiteral("; Due on : ") + DateText::toShort(dueOn)
        + QStringLiteral("; ") + amount + QLatin1Char(' ') + curr;
}

double shrunkFontSize(int captionLength, double size)
{
    if (captionLength < 140)
        return size;
    // 280 characters at 9.75 points give 7.75; 1400 would give -0.25, so 9.75 stays.
    const double shrunk = size - double(captionLength) / 140.0;
    return shrunk > 0.0 ? shrunk : size;
}

} // namespace ReminderSchedule
