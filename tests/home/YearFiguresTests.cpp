/*
 * Checks the earnings and expenditure added up from the salary and ledger tables, by month for one
 * year and by year for twelve. The fixture's helpers write rows, monthsOf or yearsFrom reads them
 * back for one currency, and the resulting periods are compared as text. A negative ledger amount
 * is money received and a positive one money spent, a sign rule that many of the expected numbers
 * rest on. The tests without a fixture cover reading the year box and preparing the chart's series
 * and parameters. A sum too large to hold is reported as invalid, which is different from zero.
 */
#include "home/YearFigures.h"

#include "HomeFixture.h"

using namespace YearFigures;

namespace {

class YearFiguresTest : public HomeFixture {
protected:
    // Amounts are compared in their printed form, so a failed check shows the figures and no
    // rounding tolerance comes in.
    static QString text(Money m) { return m.toString(); }
};

} // namespace

TEST_F(YearFiguresTest, AUserWithoutRowsHasZeroEverywhere)
{
    // Having no rows counts as a valid zero, not as a figure that cannot be computed.
    const Year year = monthsOf(2026, QStringLiteral("INR"));
    for (const Period& m : year.months) {
        EXPECT_EQ(text(m.earnings()), QStringLiteral("0"));
        EXPECT_EQ(text(m.expenditure()), QStringLiteral("0"));
    }
    EXPECT_EQ(text(year.totalEarnings()), QStringLiteral("0"));
    EXPECT_EQ(text(year.totalExpenditure()), QStringLiteral("0"));
}

TEST_F(YearFiguresTest, AMonthsEarningsAreSalaryPlusMoneyReceivedAndItsExpenditureMoneySpent)
{
    salary(me, "2026-03-01", 1000);
    ledger(me, "2026-03-10", -200);    // received
    ledger(me, "2026-03-11", 300.25);  // spent
    ledger(me, "2026-03-12", 0);       // received side, changes nothing
    ledger(me, "2026-03-13", 0.1);
    ledger(me, "2026-03-13", 0.2);     // summed exactly: 300.55
    ledger(me, "2026-04-01", 50);
    // Counted nowhere: another currency, another user, another year.
    salary(me, "2026-03-02", 999, "USD");
    ledger(me, "2026-03-02", 999, "USD");
    salary(other, "2026-03-02", 999);
    ledger(other, "2026-03-02", 999);
    ledger(me, "2025-03-02", 999);

    const Year year = monthsOf(2026, QStringLiteral("INR"));
    // The months array starts at 0, so index 2 is March.
    const Period& march = year.months[2];
    EXPECT_EQ(text(march.salary), QStringLiteral("1000"));
    // The received sum keeps the ledger's negative sign, and earnings() subtracts it: 1000 -
    // (-200) = 1200.
    EXPECT_EQ(text(march.received), QStringLiteral("-200"));
    EXPECT_EQ(text(march.earnings()), QStringLiteral("1200"));
    EXPECT_EQ(text(march.expenditure()), QStringLiteral("300.55"));
    EXPECT_EQ(text(year.months[3].expenditure()), QStringLiteral("50"));
    EXPECT_EQ(text(year.months[1].earnings()), QStringLiteral("0"));
    EXPECT_EQ(text(year.totalEarnings()), QStringLiteral("1200"));
    // March's 300.55 and April's 50.
    EXPECT_EQ(text(year.totalExpenditure()), QStringLiteral("350.55"));

    // The currency compares as the ledger stores it, letter case aside.
    EXPECT_EQ(text(monthsOf(2026, QStringLiteral("usd")).months[2].earnings()), QStringLiteral("999"));
}

TEST_F(YearFiguresTest, MonthsEndOnTheirLastDay)
{
    salary(me, "2024-02-29", 10);  // leap year: February ends on the 29th
    salary(me, "2025-02-28", 20);
    salary(me, "2025-03-01", 30);  // not February
    salary(me, "2026-12-31", 40);  // December's last day
    salary(me, "2027-01-01", 50);  // the next year

    // Index 1 is February. The rows sit on either side of month and year ends, so a range that is
    // one day short or long would change one of these sums.
    EXPECT_EQ(text(monthsOf(2024, QStringLiteral("INR")).months[1].salary), QStringLiteral("10"));
    const Year y2025 = monthsOf(2025, QStringLiteral("INR"));
    EXPECT_EQ(text(y2025.months[1].salary), QStringLiteral("20"));
    EXPECT_EQ(text(y2025.months[2].salary), QStringLiteral("30"));
    const Year y2026 = monthsOf(2026, QStringLiteral("INR"));
    EXPECT_EQ(text(y2026.months[11].salary), QStringLiteral("40"));
    EXPECT_EQ(text(y2026.totalEarnings()), QStringLiteral("40"));
}

TEST_F(YearFiguresTest, SharePurchasesAddNothingWithTheTableAsTheShareDialogWritesIt)
{
    // This date is text in month/day/year form, unlike the ISO dates of the salary and ledger
    // rows. The row's total of 50 must not appear in March, whose expenditure is the ledger's 5
    // alone.
    exec(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, UnitPrice, NoShares, TotalAmt, DateofShare) "
                        "VALUES (?, 'ACME', '10', 5, 50, '3/10/2026')"),
         {me});
    ledger(me, "2026-03-10", 5);
    const Year year = monthsOf(2026, QStringLiteral("INR"));
    EXPECT_EQ(text(year.months[2].shares), QStringLiteral("0"));
    EXPECT_EQ(text(year.months[2].expenditure()), QStringLiteral("5"));
}

TEST_F(YearFiguresTest, TwelveYearsFromTheFirstWithoutShares)
{
    salary(me, "2020-06-01", 100);
    ledger(me, "2020-07-01", -5);
    ledger(me, "2020-07-02", 30);
    ledger(me, "2031-12-31", 7);
    ledger(me, "2019-12-31", 1000); // before the span
    ledger(me, "2032-01-01", 1000); // after it
    ledger(other, "2025-01-01", 1000);

    // Index k stands for the year 2020 + k, so index 11 is 2031. Earnings of 2020 are the salary
    // of 100 plus the 5 received.
    const std::array<Period, 12> years = yearsFrom(2020, QStringLiteral("INR"));
    EXPECT_EQ(text(years[0].earnings()), QStringLiteral("105"));
    EXPECT_EQ(text(years[0].spent), QStringLiteral("30"));
    EXPECT_EQ(text(years[11].spent), QStringLiteral("7"));
    // The years between must stay at zero, among them 2025, where the other user has 1000.
    for (int k = 1; k < 11; ++k)
        EXPECT_EQ(text(years[k].spent), QStringLiteral("0")) << k;
    // The chart's span begins six years before the current year.
    EXPECT_EQ(firstChartYear(2026), 2020);
}

TEST(YearFiguresRules, YearBoxTexts)
{
    // Spaces around the number are ignored and the range is 1 to 9999; anything else gives no
    // value rather than a default year.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2026", 2026}, {" 2026", 2026}, {"2026 ", 2026}, {"1", 1}, {"9999", 9999},
        {"", std::nullopt}, {"abc", std::nullopt}, {"20x6", std::nullopt}, {"2026.5", std::nullopt},
        {"0", std::nullopt}, {"-2026", std::nullopt}, {"10000", std::nullopt},
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(readYear(QString::fromUtf8(text)), year) << '"' << text << '"';
}

TEST(YearFiguresRules, ChartValuesAreCutAfterThePoint)
{
    // The text is cut right behind the first point and the point itself stays, so 0.3 becomes "0."
    // and not "0". A text without a point passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1500.75", "1500."}, {"1500", "1500"}, {"0", "0"}, {"-20.5", "-20."}, {"0.3", "0."}, {"1.2.3", "1."}, {"", ""},
    };
    for (const auto& [value, cut] : cases)
        EXPECT_EQ(cutAfterPoint(QString::fromUtf8(value)), QString::fromUtf8(cut)) << value;
}

TEST(YearFiguresRules, WhatTheChartIsHanded)
{
    EXPECT_EQ(chartParameters(QStringLiteral("INR")),
              QStringLiteral("ShowValues=0;caption=Income Vs Expenditure Figure;xAxisName=Month;yAxisName=Amount;numberPrefix=(INR)"));
    // The currency goes between the brackets as given, neither trimmed nor put in capitals.
    EXPECT_TRUE(chartParameters(QStringLiteral(" usd ")).endsWith(QStringLiteral("numberPrefix=( usd )")));

    QStringList income, expense;
    for (int m = 1; m <= 12; ++m) {
        income << QString::number(m) + QStringLiteral(".75");
        expense << QString::number(m * 10);
    }
    const QVector<QStringList> series = chartSeries(income, expense);
    ASSERT_EQ(series.size(), 2);
    // A series holds its name, an empty entry and then the twelve months, so month m sits at index
    // m + 1 and December at 13.
    ASSERT_EQ(series[0].size(), 14);
    EXPECT_EQ(series[0][0], QStringLiteral("Income"));
    EXPECT_EQ(series[1][0], QStringLiteral("Expense"));
    EXPECT_TRUE(series[0][1].isEmpty());
    EXPECT_EQ(series[0][2], QStringLiteral("1."));
    EXPECT_EQ(series[0][13], QStringLiteral("12."));
    EXPECT_EQ(series[1][13], QStringLiteral("120"));
    EXPECT_EQ(monthLabels().size(), 12);
    EXPECT_EQ(monthLabels()[6], QStringLiteral("Jul"));
}

TEST_F(YearFiguresTest, ASumTooLargeToAddUpCannotBeComputedAndNeitherCanWhatIsBuiltOnIt)
{
    // Two amounts of 600 trillion add up to 1.2 quadrillion, which is more than a sum can hold.
    // June is an ordinary month that must not be affected by its neighbours.
    salary(me, "2026-05-01", 600000000000000.0);
    salary(me, "2026-05-02", 600000000000000.0);
    salary(me, "2026-06-01", 1000);
    ledger(me, "2026-07-01", 600000000000000.0);
    ledger(me, "2026-07-02", 600000000000000.0);
    ledger(me, "2026-07-03", -5);
    salary(me, "2026-08-01", 1e15); // one amount beyond exact ten-thousandths
    ledger(me, "2026-09-01", -1e15);

    const Year year = monthsOf(2026, QStringLiteral("INR"));
    const Period& may = year.months[4];
    EXPECT_FALSE(may.salary.isValid());
    EXPECT_FALSE(may.earnings().isValid());
    // May has no ledger rows, so its expenditure is still a known zero while its salary is not.
    EXPECT_EQ(text(may.expenditure()), QStringLiteral("0"));
    EXPECT_EQ(text(year.months[5].earnings()), QStringLiteral("1000"));
    // Spent overflows while received, in the same query, is still known.
    const Period& july = year.months[6];
    EXPECT_FALSE(july.spent.isValid());
    EXPECT_FALSE(july.expenditure().isValid());
    EXPECT_EQ(text(july.received), QStringLiteral("-5"));
    EXPECT_EQ(text(july.earnings()), QStringLiteral("5"));
    EXPECT_FALSE(year.months[7].salary.isValid());
    EXPECT_FALSE(year.months[8].received.isValid());
    EXPECT_TRUE(year.months[8].spent.isValid());
    // One month that cannot be computed makes the year's total impossible too, even though other
    // months are known.
    EXPECT_FALSE(year.totalEarnings().isValid());
    EXPECT_FALSE(year.totalExpenditure().isValid());

    const std::array<Period, 12> years = yearsFrom(2020, QStringLiteral("INR"));
    EXPECT_FALSE(years[6].salary.isValid());
    EXPECT_FALSE(years[6].spent.isValid());
    // Index 5 is 2025, which has no rows yet at this point; the ones added next would change that,
    // so the order matters.
    EXPECT_TRUE(years[5].earnings().isValid());
    // Three sums that fit each, together too large: the program's own addition says so too.
    for (const char* day : {"2025-01-01", "2025-02-01", "2025-03-01"})
        salary(me, day, 400000000000000.0);
    // The three amounts lie in different months, so each month's sum fits and the failure arises
    // when the months are added to 1.2 quadrillion.
    EXPECT_TRUE(monthsOf(2025, QStringLiteral("INR")).months[0].earnings().isValid());
    EXPECT_FALSE(monthsOf(2025, QStringLiteral("INR")).totalEarnings().isValid());
}
