/*
 * Checks the demonstration user's sample data below the level of the windows. The first tests call
 * planRuns, which works out salary and expense rows from a given day without a database. The
 * fixture test then writes the rows for real, removes them and makes sure another user's rows
 * survive.
 */
#include "support/AppFixture.h"

#include "core/DemoUser.h"
#include "core/modMain.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoUserRuns, SalaryRowsAndTheAlternation)
{
    struct Case { QDate today; int salaries; const char* firstExpense; };
    // Salaries run monthly from January of the year before, so 1 March 2025 gives 12 + 3 = 15. The
    // first expense follows from that count in these cases: after an odd number of salaries it is
    // Groceries, after an even number Tuition fee.
    const Case cases[] = {{QDate(2026, 1, 15), 13, "Groceries"},
                          {QDate(2026, 12, 31), 24, "Tuition fee"},
                          {QDate(2024, 2, 29), 14, "Tuition fee"},
                          {QDate(2025, 3, 1), 15, "Groceries"}};
    for (const Case& c : cases) {
        QList<DemoUser::SalarySample> salaries;
        QList<DemoUser::ExpenseSample> expenses;
        DemoUser::planRuns(c.today, &salaries, &expenses);
        ASSERT_EQ(salaries.size(), c.salaries) << c.today.toString().toStdString();
        EXPECT_EQ(salaries.first().date, QDate(c.today.year() - 1, 1, 1));
        EXPECT_EQ(salaries.first().amount, 30000.0);
        EXPECT_EQ(salaries[1].amount, 50500.0);
        EXPECT_EQ(salaries.last().date, QDate(c.today.year(), c.today.month(), 1));
        EXPECT_EQ(expenses.first().item, QString::fromUtf8(c.firstExpense));
        EXPECT_EQ(expenses.first().date, QDate(c.today.year() - 1, 1, 1));
        for (int i = 1; i < expenses.size(); ++i) {
            EXPECT_EQ(expenses[i - 1].date.daysTo(expenses[i].date), 5);
            EXPECT_NE(expenses[i - 1].item, expenses[i].item);
            // The sign goes with the item: groceries are positive and tuition fees negative.
            EXPECT_EQ(expenses[i].amount, expenses[i].item == QStringLiteral("Groceries") ? 1500.0 : -3500.0);
        }
        EXPECT_LE(expenses.last().date, c.today);
        // Together with the check above, this pins the end of the run: the last expense is not
        // after today, and one more step of five days would be.
        EXPECT_GT(expenses.last().date.addDays(5), c.today);
    }
}

TEST(DemoUserRuns, TodayIsIncludedWhenItIsAFifthDay)
{
    // 400 days after 1 January 2025 is 5 February 2026. The run for 2026 starts on that same 1
    // January, so its 81st expense falls exactly on today.
    const QDate today = QDate(2025, 1, 1).addDays(5 * 80);
    QList<DemoUser::SalarySample> salaries;
    QList<DemoUser::ExpenseSample> expenses;
    DemoUser::planRuns(today, &salaries, &expenses);
    EXPECT_EQ(expenses.last().date, today);
}

class DemoUserRows : public AppFixture {};

TEST_F(DemoUserRows, RemovalTakesOnlyTheDemonstrationUsersRows)
{
    EXPECT_EQ(DemoUser::remove(), DemoUser::Removal::NoneFound);
    const qint64 other = addUser(QStringLiteral("Meera"), QStringLiteral("pw"));
    exec(QStringLiteral("INSERT INTO Notes (Uid, Date, Note) VALUES (?, '2026-01-01', 'mine')"), {other});
    exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'EUR', 'X')"), {other});

    const QDate today(2026, 12, 21);
    // The second round removes the first account and builds it again, so the checks below also
    // prove that a removal leaves room for a new user. createAccount comes first because the rows
    // need its Uid.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            EXPECT_EQ(DemoUser::remove(), DemoUser::Removal::Removed);
        }
        const qint64 uid = DemoUser::createAccount();
        ASSERT_GT(uid, 0);
        DemoUser::writeAccountsAndReminders(uid, today);
        DemoUser::writeHistory(uid, today);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM UserMaster WHERE Uname = ?"), {DemoUser::name()}).toInt(), 1);
    const qint64 demo = DemoUser::findUid();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Salary WHERE Uid = ?"), {demo}).toInt(), 24);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Reminder WHERE Uid = ?"), {demo}).toInt(), 3);
    // Due dates follow today, 21 December: the bill is due one day later and the fixed deposit
    // matures after two.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueOn FROM Bill WHERE Uid = ?"), {demo}).toString(), QStringLiteral("2026-12-22"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Maturity FROM Bank WHERE Uid = ? AND TypeAcc = 'Fixed'"), {demo}).toString(),
              QStringLiteral("2026-12-23"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Date FROM Reminder WHERE Uid = ? AND Description = 'LIC'"), {demo}).toString(),
              QStringLiteral("2010-12-06"));
    // The 24 salaries alternate between 30000 and 50500, so half of them, 12, carry this note.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Notes WHERE Uid = ? AND Note = 'Salary credited:50500 INR'"), {demo}).toInt(), 12);

    EXPECT_EQ(DemoUser::remove(), DemoUser::Removal::Removed);
    for (const char* table : {"Reminder", "Bank", "Salary", "ExpCalculator", "MarketShare", "Notes", "Bill", "DocHeader",
                              "Address", "Password", "Preference"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Uid <> ?").arg(QLatin1String(table)), {other}).toInt(), 0) << table;
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Notes WHERE Uid = ?"), {other}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Preference WHERE Uid = ?"), {other}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM UserMaster")).toInt(), 1);
}

TEST(DemoUserName, MatchesIgnoringCase)
{
    EXPECT_TRUE(DemoUser::isDemoName(DemoUser::name().toUpper()));
    // The whole name has to match; merely beginning with it is not enough.
    EXPECT_FALSE(DemoUser::isDemoName(DemoUser::name() + QStringLiteral("x")));
}

} // namespace
