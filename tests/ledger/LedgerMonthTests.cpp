/*
 * Checks what ComputeLedgerMonth makes of rows stored in the database: the totals and texts of
 * each day, the month's sums for one currency, and which amounts are small enough for a day's
 * mark. A test first stores rows through the fixture's amount, salary and note helpers, then
 * computes the month and reads the returned LedgerMonth. A positive amount counts as spent, while
 * zero and negative ones count as received. Salaries join the received amounts in the income, and
 * the net is income less expenditure.
 */
#include "LedgerFixture.h"

#include "ledger/LedgerMonth.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

class LedgerMonthTest : public LedgerFixture {
protected:
    LedgerMonth march(const QString& currency = QStringLiteral("INR"))
    {
        return ComputeLedgerMonth(QDate(2026, 3, 5), currency, 2026, 3, 31);
    }
    // Days are numbered from 1 but stored from index 0, so day 5 is element 4. at() throws for day
    // 0 or a day past the month instead of reading outside the container.
    const LedgerDay& day(const LedgerMonth& m, int d) { return m.days.at(std::size_t(d - 1)); }
};

TEST_F(LedgerMonthTest, MarksTextsAndFiguresOfAMonth)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Groceries"), 150);
    amount(QDate(2026, 3, 5), QStringLiteral("Bus"), 25.5);
    amount(QDate(2026, 3, 12), QStringLiteral("Bonus"), -200);
    // The two salaries lie on the first and last day of March, so both ends of the month are
    // covered. 300 + 200 plus the bonus of 200 give the income of 700, and 700 - 175.5 gives the
    // net of 524.5.
    salary(QDate(2026, 3, 1), 300);
    salary(QDate(2026, 3, 31), 200);
    note(QDate(2026, 3, 20), QStringLiteral("Pay rent"));
    note(QDate(2026, 3, 20), QStringLiteral("Call bank"), QStringLiteral("Important"));

    const LedgerMonth m = march();
    ASSERT_EQ(m.days.size(), 31u);
    EXPECT_EQ(day(m, 5).spent, Money::parse(QStringLiteral("175.5")));
    // Each amount line ends in CR LF, the last one too, while the note text below has CR LF after
    // its heading and between the notes but not at the end.
    EXPECT_EQ(day(m, 5).spentText, QStringLiteral("150 spend for:Groceries\r\n25.5 spend for:Bus\r\n"));
    EXPECT_TRUE(day(m, 5).received.isZero());
    EXPECT_EQ(day(m, 12).received, Money::fromWhole(200));
    EXPECT_EQ(day(m, 12).receivedText, QStringLiteral("200 received as:Bonus\r\n"));
    EXPECT_EQ(day(m, 20).noteText, QStringLiteral("Note Says:\r\nPay rent\r\nCall bank"));
    EXPECT_FALSE(day(m, 20).hasAmounts);
    EXPECT_FALSE(day(m, 6).hasAmounts || day(m, 6).hasNotes);
    EXPECT_EQ(LedgerNumberText(m.expenditure), QStringLiteral("175.5"));
    EXPECT_EQ(LedgerNumberText(m.income()), QStringLiteral("700"));
    EXPECT_EQ(LedgerNumberText(m.net()), QStringLiteral("524.5"));
}

// A later date may be stored before an earlier one, and rows of two days may be interleaved. Each
// text must still keep the order of entry within its own day.
TEST_F(LedgerMonthTest, EachDayListsItsRowsInTheOrderTheyWereStored)
{
    // Rows entered out of date order, between other users' and other currencies' rows.
    amount(QDate(2026, 3, 31), QStringLiteral("late first"), 1);
    amount(QDate(2026, 3, 2), QStringLiteral("early"), 2);
    amount(QDate(2026, 3, 31), QStringLiteral("Bob's"), 50, QStringLiteral("INR"), other);
    amount(QDate(2026, 3, 31), QStringLiteral("dollars"), 60, QStringLiteral("USD"));
    amount(QDate(2026, 3, 31), QStringLiteral("late second"), -3);
    amount(QDate(2026, 3, 31), QStringLiteral("late third"), 4);
    note(QDate(2026, 3, 31), QStringLiteral("second note"));
    note(QDate(2026, 3, 1), QStringLiteral("first day"));
    note(QDate(2026, 3, 31), QStringLiteral("third note"));

    const LedgerMonth m = march();
    EXPECT_EQ(day(m, 31).spentText, QStringLiteral("1 spend for:late first\r\n4 spend for:late third\r\n"));
    EXPECT_EQ(day(m, 31).receivedText, QStringLiteral("3 received as:late second\r\n"));
    EXPECT_EQ(day(m, 2).spentText, QStringLiteral("2 spend for:early\r\n"));
    EXPECT_EQ(day(m, 31).noteText, QStringLiteral("Note Says:\r\nsecond note\r\nthird note"));
    EXPECT_EQ(day(m, 1).noteText, QStringLiteral("Note Says:\r\nfirst day"));
    EXPECT_EQ(m.expenditure, Money::fromWhole(7));
    // monthReceived keeps the sign of the stored amounts, so the single received row gives -3,
    // whereas the day's text shows it as 3.
    EXPECT_EQ(m.monthReceived, Money::fromWhole(-3));
}

// The accented letters and the euro sign take one UTF-16 unit each in a QString, the last
// character of the rent text takes two. A text cut or converted by Latin-1 characters would come
// out damaged.
TEST_F(LedgerMonthTest, TextsBeyondAsciiKeepTheirCharacters)
{
    const QString cafe = QStringLiteral("Caf\u00e9 \u20ac");
    const QString rent = QStringLiteral("Miete f\u00fcr M\u00e4rz \U0001F3E0");
    amount(QDate(2026, 3, 7), cafe, 12);
    amount(QDate(2026, 3, 7), QStringLiteral("plain"), 3);
    amount(QDate(2026, 3, 7), rent, -40);
    note(QDate(2026, 3, 7), rent);
    note(QDate(2026, 3, 7), QStringLiteral("plain"));

    const LedgerMonth m = march();
    EXPECT_EQ(day(m, 7).spentText, QStringLiteral("12 spend for:") + cafe + QStringLiteral("\r\n3 spend for:plain\r\n"));
    EXPECT_EQ(day(m, 7).receivedText, QStringLiteral("40 received as:") + rent + QStringLiteral("\r\n"));
    EXPECT_EQ(day(m, 7).noteText, QStringLiteral("Note Says:\r\n") + rent + QStringLiteral("\r\nplain"));
}

// Money counts units of a ten-thousandth, so 17505000 units are 1750.5. The texts drop trailing
// zeros, do not group thousands and take the decimal separator from the default locale. The last
// case is the smallest 64-bit value, which has no positive counterpart: turning it positive before
// writing the digits would overflow.
TEST_F(LedgerMonthTest, NumberTexts)
{
    const struct {
        Money amount;
        const char* text;
        const char* german;
    } cases[] = {
        {Money::fromWhole(0), "0", "0"},
        {Money::fromWhole(1500), "1500", "1500"},
        {Money::fromUnits(17505000), "1750.5", "1750,5"},
        {Money::fromUnits(-2502500), "-250.25", "-250,25"},
        {Money::fromUnits(1), "0.0001", "0,0001"},
        {Money::fromUnits(-5000), "-0.5", "-0,5"},
        {Money::fromUnits(std::numeric_limits<std::int64_t>::max()), "922337203685477.5807", "922337203685477,5807"},
        {Money::fromUnits(std::numeric_limits<std::int64_t>::min()), "-922337203685477.5808", "-922337203685477,5808"},
    };
    // A default-constructed QLocale is a copy of the current default. The default holds for the
    // whole process, so it is put back after the loop to keep German separators out of tests that
    // run later.
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(LedgerNumberText(c.amount), QLatin1String(c.text));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(LedgerNumberText(c.amount), QLatin1String(c.german));
    }
    QLocale::setDefault(saved);
}

// A zero amount goes to the received side: it adds a line to the text and nothing to the sum. Day
// 9 therefore has 0 + 2000 received against 1500 spent, and the month nets 2000 - 1500 = 500.
TEST_F(LedgerMonthTest, SpentAndReceivedOnOneDayAndAmountZero)
{
    amount(QDate(2026, 3, 9), QStringLiteral("Rent"), 1500);
    amount(QDate(2026, 3, 9), QStringLiteral("Refund"), 0);
    amount(QDate(2026, 3, 9), QStringLiteral("Bonus"), -2000);
    amount(QDate(2026, 3, 10), QStringLiteral("Gift card"), 0);
    const LedgerMonth m = march();
    EXPECT_EQ(day(m, 9).spent, Money::fromWhole(1500));
    EXPECT_EQ(day(m, 9).received, Money::fromWhole(2000));
    EXPECT_EQ(day(m, 9).receivedText, QStringLiteral("0 received as:Refund\r\n2000 received as:Bonus\r\n"));
    // A day with only a zero amount has its text but nothing to mark.
    EXPECT_TRUE(day(m, 10).hasAmounts);
    EXPECT_TRUE(day(m, 10).received.isZero());
    EXPECT_EQ(day(m, 10).receivedText, QStringLiteral("0 received as:Gift card\r\n"));
    EXPECT_EQ(m.expenditure, Money::fromWhole(1500));
    EXPECT_EQ(m.monthReceived, Money::fromWhole(-2000));
    EXPECT_EQ(LedgerNumberText(m.income()), QStringLiteral("2000"));
    EXPECT_EQ(LedgerNumberText(m.net()), QStringLiteral("500"));
}

// 28 February and 1 April are the days next to the month on either side, so a bound that is off by
// one day would add 5 or 7 to the expenditure of 10.
TEST_F(LedgerMonthTest, OnlyTheUsersRowsInTheCurrencyAndMonthCount)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Taxi"), 40, QStringLiteral("USD"));
    amount(QDate(2026, 3, 5), QStringLiteral("Lunch"), 10, QStringLiteral("inr")); // letter case of codes is ignored
    amount(QDate(2026, 3, 5), QStringLiteral("Bob's"), 999, QStringLiteral("INR"), other);
    amount(QDate(2026, 2, 28), QStringLiteral("Feb"), 5);
    amount(QDate(2026, 4, 1), QStringLiteral("Apr"), 7);
    salary(QDate(2026, 3, 2), 100, QStringLiteral("USD"));
    salary(QDate(2026, 3, 2), 1000, QStringLiteral("INR"), other);
    note(QDate(2026, 3, 5), QStringLiteral("mine"));
    note(QDate(2026, 3, 5), QStringLiteral("Bob's note"), QString(), other);

    const LedgerMonth inr = march();
    EXPECT_EQ(day(inr, 5).spentText, QStringLiteral("10 spend for:Lunch\r\n"));
    EXPECT_EQ(inr.expenditure, Money::fromWhole(10));
    EXPECT_TRUE(inr.income().isZero());
    EXPECT_EQ(LedgerNumberText(inr.net()), QStringLiteral("-10"));
    EXPECT_EQ(day(inr, 5).noteText, QStringLiteral("Note Says:\r\nmine"));

    const LedgerMonth usd = march(QStringLiteral("USD"));
    EXPECT_EQ(day(usd, 5).spentText, QStringLiteral("40 spend for:Taxi\r\n"));
    EXPECT_EQ(LedgerNumberText(usd.net()), QStringLiteral("60"));
    EXPECT_EQ(day(usd, 5).noteText, QStringLiteral("Note Says:\r\nmine")); // notes show in every currency

    // An empty currency is the default one.
    const LedgerMonth none = march(QString());
    EXPECT_EQ(none.currency, QStringLiteral("INR"));
    EXPECT_EQ(none.expenditure, Money::fromWhole(10));
}

// 2024 and 2000 are leap years and 2100 is not, since a century year has to be divisible by 400.
// The outside rows of 1000 lie one day after the month, or in the 2000 case one day before it, so
// a wrong bound shows as 1003 instead of 3.
TEST_F(LedgerMonthTest, MonthBoundsFollowTheCalendarYear)
{
    const struct {
        QDate dt;
        int days;
        QDate rowInside;
        QDate rowOutside;
    } cases[] = {
        {QDate(2024, 2, 10), 29, QDate(2024, 2, 29), QDate(2024, 3, 1)},
        {QDate(2100, 2, 10), 28, QDate(2100, 2, 28), QDate(2100, 3, 1)},
        {QDate(2000, 2, 1), 29, QDate(2000, 2, 29), QDate(2000, 1, 31)},
        {QDate(2026, 12, 31), 31, QDate(2026, 12, 31), QDate(2027, 1, 1)},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM ExpCalculator"));
        amount(c.rowInside, QStringLiteral("in"), 3);
        amount(c.rowOutside, QStringLiteral("out"), 1000);
        const LedgerMonth m = ComputeLedgerMonth(c.dt, QStringLiteral("INR"), c.dt.year(), c.dt.month(), c.days);
        EXPECT_EQ(m.lastDay.day(), c.days) << c.dt.toString().toStdString();
        EXPECT_EQ(m.expenditure, Money::fromWhole(3)) << c.dt.toString().toStdString();
        EXPECT_EQ(m.days.back().spent, Money::fromWhole(c.rowInside.month() == c.dt.month() && c.rowInside.day() == c.days ? 3 : 0));
    }
}

// A day's mark holds at most 2147483647. 3000000000 is past it, and -2147483648 turned into a
// received amount is past it by one, so neither total fits. The Money sums still carry the exact
// values, giving 3000000002 for the month.
TEST_F(LedgerMonthTest, ADayBeyondThe32BitRangeKeepsItsTextAndTheMonthGoesOn)
{
    amount(QDate(2026, 3, 3), QStringLiteral("House"), 3000000000.0);
    amount(QDate(2026, 3, 3), QStringLiteral("Sold car"), -2147483648.0);
    amount(QDate(2026, 3, 4), QStringLiteral("Bread"), 2);
    const LedgerMonth m = march();
    EXPECT_EQ(day(m, 3).spentText, QStringLiteral("3000000000 spend for:House\r\n"));
    EXPECT_FALSE(LedgerMarkFits(day(m, 3).spent));
    EXPECT_FALSE(LedgerMarkFits(day(m, 3).received));
    EXPECT_EQ(day(m, 4).spent, Money::fromWhole(2));
    EXPECT_EQ(LedgerNumberText(m.expenditure), QStringLiteral("3000000002"));
}

// The new amount is added to what the day already holds on the same side, and the sum is rounded
// half to even before it is compared with 2147483647. With 2000000000 stored, 147483646.5 gives
// 2147483646.5, which rounds to the even ...646 and fits, while 147483647.5 rounds to ...648 and
// does not. Spent and received are not set off against each other.
TEST_F(LedgerMonthTest, DayTotalRuleCountsStoredAmountsOfTheSameKindAndCurrency)
{
    const QDate d(2026, 3, 8);
    amount(d, QStringLiteral("big"), 2000000000);
    amount(d, QStringLiteral("back"), -2000000000);
    amount(d, QStringLiteral("dollars"), 2000000000, QStringLiteral("USD"));
    amount(d, QStringLiteral("Bob's"), 2000000000, QStringLiteral("INR"), other);
    const struct {
        const char* amount;
        bool fits;
    } cases[] = {
        {"147483647", true},     {"147483648", false},  {"147483647.4", true}, {"147483647.5", false}, // half to even: ...648
        {"147483646.5", true},   {"-147483647", true},  {"-147483648", false}, {"-147483647.5", false},
        {"3000000000", false},   {"0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedgerDayTotalFits(d, QStringLiteral("INR"), *Money::parse(QString::fromLatin1(c.amount))), c.fits) << c.amount;
    EXPECT_TRUE(LedgerDayTotalFits(d.addDays(1), QStringLiteral("INR"), Money::fromWhole(2147483647)));
    EXPECT_FALSE(LedgerDayTotalFits(d.addDays(1), QStringLiteral("INR"), Money::fromWhole(2147483648)));
}

} // namespace
