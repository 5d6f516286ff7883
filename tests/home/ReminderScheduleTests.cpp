/*
 * Checks the rules that decide where a reminder is listed and how its line reads, with no database
 * or window involved. placeReminder takes the alert word, the reminder's date and today, and gives
 * back a group, whether it is an alarm now, and the month to name. Other rules cover the Disable
 * value, deposits and bills, the texts of the entries and the font size of a long caption. Today
 * is passed in as a value, so the cases do not depend on the clock.
 */
#include "home/ReminderSchedule.h"

#include "platform/services/DateText.h"

#include <gtest/gtest.h>

using namespace ReminderSchedule;

namespace {

// One row of a placement table: three inputs, then the three fields expected of the Placement. A
// month of 0 means that no month is named.
struct PlacementCase {
    const char* alert;
    QDate date;  // the reminder's date (invalid: none stored)
    QDate today;
    Group group;
    bool alarm;
    int month;
};

// Names the failing row in a message, since the checks run in a loop and would otherwise not tell
// which row failed.
std::string describe(const PlacementCase& c)
{
    return std::string(c.alert) + " dated " + c.date.toString(Qt::ISODate).toStdString() + " on "
        + c.today.toString(Qt::ISODate).toStdString();
}

} // namespace

TEST(ReminderPlacement, EachKindInItsAlarmAndScheduleMonths)
{
    // For the repeating kinds the month is the current one when the reminder falls in it, and
    // otherwise the next one in its cycle, going round the year's end. A half-yearly reminder of
    // March has months 3 and 9: in May the next is 9, in November it is 3 again. The day of the
    // month matters to the monthly and day alarms but not to the yearly, half-yearly and quarterly
    // ones.
    const PlacementCase cases[] = {
        // Yearly, 5 March: an alarm in March, otherwise scheduled for March; the year plays no part.
        {"Yearly", QDate(2019, 3, 5), QDate(2026, 3, 20), Group::Yearly, true, 3},
        {"Yearly", QDate(2019, 3, 5), QDate(2026, 8, 1), Group::Yearly, false, 3},
        {"Yearly", QDate(2030, 12, 31), QDate(2026, 1, 1), Group::Yearly, false, 12},
        // Half-yearly of March: months 3 and 9.
        {"Half-Yearly", QDate(2020, 3, 10), QDate(2026, 3, 1), Group::HalfYearly, true, 3},
        {"Half-Yearly", QDate(2020, 3, 10), QDate(2026, 9, 30), Group::HalfYearly, true, 9},
        {"Half-Yearly", QDate(2020, 3, 10), QDate(2026, 5, 1), Group::HalfYearly, false, 9},
        {"Half-Yearly", QDate(2020, 3, 10), QDate(2026, 11, 1), Group::HalfYearly, false, 3},
        {"Half-Yearly", QDate(2020, 3, 10), QDate(2026, 1, 1), Group::HalfYearly, false, 3},
        // Half-yearly of December: months 12 and 6.
        {"Half-Yearly", QDate(2020, 12, 1), QDate(2026, 2, 1), Group::HalfYearly, false, 6},
        {"Half-Yearly", QDate(2020, 12, 1), QDate(2026, 7, 1), Group::HalfYearly, false, 12},
        {"Half-Yearly", QDate(2020, 12, 1), QDate(2026, 6, 1), Group::HalfYearly, true, 6},
        {"Half-Yearly", QDate(2020, 12, 1), QDate(2026, 12, 1), Group::HalfYearly, true, 12},
        // Quarterly of February: months 2, 5, 8, 11.
        {"Quaterly", QDate(2021, 2, 14), QDate(2026, 5, 2), Group::Quarterly, true, 5},
        {"Quaterly", QDate(2021, 2, 14), QDate(2026, 11, 2), Group::Quarterly, true, 11},
        {"Quaterly", QDate(2021, 2, 14), QDate(2026, 6, 2), Group::Quarterly, false, 8},
        {"Quaterly", QDate(2021, 2, 14), QDate(2026, 12, 2), Group::Quarterly, false, 2},
        {"Quaterly", QDate(2021, 2, 14), QDate(2026, 1, 2), Group::Quarterly, false, 2},
        // Quarterly of December: months 12, 3, 6, 9.
        {"Quaterly", QDate(2021, 12, 1), QDate(2026, 10, 2), Group::Quarterly, false, 12},
        {"Quaterly", QDate(2021, 12, 1), QDate(2026, 12, 2), Group::Quarterly, true, 12},
        // Monthly on the 15th: an alarm on the day, otherwise scheduled; both name the current month.
        {"Monthly", QDate(2024, 1, 15), QDate(2026, 7, 15), Group::Monthly, true, 7},
        {"Monthly", QDate(2024, 1, 15), QDate(2026, 7, 16), Group::Monthly, false, 7},
        {"Monthly", QDate(2024, 1, 31), QDate(2026, 2, 28), Group::Monthly, false, 2},
        // A day alarm is due on its own date alone, and listed nowhere on any other day.
        {"Day Alarm", QDate(2026, 7, 15), QDate(2026, 7, 15), Group::Day, true, 7},
        {"Day Alarm", QDate(2024, 2, 29), QDate(2024, 2, 29), Group::Day, true, 2},
        {"Day Alarm", QDate(2026, 7, 15), QDate(2026, 7, 16), Group::None, false, 0},
        {"Day Alarm", QDate(2026, 7, 15), QDate(2026, 7, 14), Group::None, false, 0},
        {"Day Alarm", QDate(2025, 7, 15), QDate(2026, 7, 15), Group::None, false, 0},
        {"Day Alarm", QDate(2026, 6, 15), QDate(2026, 7, 15), Group::None, false, 0},
    };
    for (const PlacementCase& c : cases) {
        const Placement p = placeReminder(QString::fromUtf8(c.alert), c.date, c.today);
        EXPECT_EQ(p.group, c.group) << describe(c);
        EXPECT_EQ(p.alarm, c.alarm) << describe(c);
        EXPECT_EQ(p.month, c.month) << describe(c);
    }
}

TEST(ReminderPlacement, AReminderWithoutADateIsNeverDue)
{
    const QDate today(2026, 3, 15);
    // Without a date the kinds part ways. Yearly and day alarms drop out altogether, half-yearly
    // and quarterly ones stay listed with month 0, and a monthly one names the current month, 3
    // here. None of them is an alarm.
    const PlacementCase cases[] = {
        {"Yearly", QDate(), today, Group::None, false, 0},
        {"Half-Yearly", QDate(), today, Group::HalfYearly, false, 0},
        {"Quaterly", QDate(), today, Group::Quarterly, false, 0},
        {"Monthly", QDate(), today, Group::Monthly, false, 3},
        {"Day Alarm", QDate(), today, Group::None, false, 0},
    };
    for (const PlacementCase& c : cases) {
        const Placement p = placeReminder(QString::fromUtf8(c.alert), c.date, c.today);
        EXPECT_EQ(p.group, c.group) << c.alert;
        EXPECT_EQ(p.alarm, c.alarm) << c.alert;
        EXPECT_EQ(p.month, c.month) << c.alert;
    }
}

TEST(ReminderPlacement, OnlyTheExactAlertWordsAreListed)
{
    // The date is also passed as today, so a recognised word would be due at once and the word
    // alone decides the result. Matching is exact in case and spaces, and "Quarterly" fails
    // because the word in use is "Quaterly".
    const QDate date(2026, 3, 15);
    for (const char* alert : {"yearly", "YEARLY", "Yearly ", " Monthly", "Quarterly", "Half-yearly", "HalfYearly", "day alarm",
                              "Day Alarm ", "DayAlarm", ""})
        EXPECT_EQ(placeReminder(QString::fromUtf8(alert), date, date).group, Group::None) << '"' << alert << '"';
}

TEST(ReminderPlacement, DisableLetsThroughEverythingButNullAndOne)
{
    EXPECT_FALSE(isActive(QVariant()));
    EXPECT_FALSE(isActive(QVariant(QStringLiteral("1"))));
    // The number 1 disables just as the text "1" does, while " 1" and "1 " count as active because
    // the text is not trimmed.
    EXPECT_FALSE(isActive(QVariant(qint64(1))));
    for (const char* value : {"0", "", " 1", "1 ", "2", "yes", "true"})
        EXPECT_TRUE(isActive(QVariant(QString::fromUtf8(value)))) << '"' << value << '"';
}

TEST(ReminderPlacement, DepositsAndBillsAreAlarmsInTodaysMonth)
{
    const QDate today(2026, 3, 15);
    EXPECT_TRUE(dueThisMonth(today, today));
    // A date later in the month is already due on the 15th; what counts is the month together with
    // its year.
    EXPECT_TRUE(dueThisMonth(QDate(2026, 3, 31), today));
    EXPECT_FALSE(dueThisMonth(QDate(2026, 4, 1), today));
    EXPECT_FALSE(dueThisMonth(QDate(2027, 3, 15), today)); // same month of another year
}

TEST(ReminderEntries, PiecesAreJoinedWithoutSeparatorsOfTheirOwn)
{
    // An empty amount leaves its two surrounding spaces next to each other, and month 0 leaves
    // nothing after "Month:". Month 7 is written "July" in full here, while month 1 is "Jan".
    EXPECT_EQ(reminderEntry(QStringLiteral("Rent"), QString(), QStringLiteral("INR"), 1),
              QStringLiteral("Description :- Rent  INR for Month:Jan"));
    EXPECT_EQ(reminderEntry(QStringLiteral("Car tax"), QStringLiteral("1500.50"), QStringLiteral("EUR"), 7),
              QStringLiteral("Description :- Car tax 1500.50 EUR for Month:July"));
    EXPECT_EQ(reminderEntry(QStringLiteral("Gym"), QStringLiteral("20"), QString(), 0), QStringLiteral("Description :- Gym 20  for Month:"));

    const QDate maturity(2026, 3, 31);
    // The expected date goes through DateText::toShort as well, so the check holds whatever short
    // format that function gives.
    EXPECT_EQ(depositEntry(QStringLiteral("SBI"), maturity, QStringLiteral("50000"), QStringLiteral("INR")),
              QStringLiteral("Fixed Deposit:- SBI; Mature on : ") + DateText::toShort(maturity) + QStringLiteral("; 50000 INR"));
    EXPECT_EQ(billEntry(QStringLiteral("Power Co"), maturity, QString(), QStringLiteral("INR")),
              QStringLiteral("Bill :- Power Co; Due on : ") + DateText::toShort(maturity) + QStringLiteral(";  INR"));
}

TEST(ReminderEntries, LongCaptionsShrinkTheirFont)
{
    // From 140 characters on, the size drops by length / 140: 210 gives 9.75 - 1.5 = 8.25. At 1364
    // a sliver above zero is left, about 0.007; at 1365 the result would be exactly zero, so the
    // full size is kept from there on.
    const std::pair<int, double> cases[] = {
        {0, 9.75}, {139, 9.75}, {140, 8.75}, {210, 8.25}, {280, 7.75}, {1364, 9.75 - 1364.0 / 140.0}, {1365, 9.75}, {5000, 9.75},
    };
    for (const auto& [length, size] : cases)
        EXPECT_DOUBLE_EQ(shrunkFontSize(length, 9.75), size) << length;
}
