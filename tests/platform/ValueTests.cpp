/*
 * Pins the rules of the value helpers: money held as whole ten-thousandths, dates written and read
 * as text, and salted password hashes. Money text has two readings: parse rounds decimals beyond
 * the fourth, while parseEntry refuses them and gives a reason. Sums that do not fit become an
 * invalid amount, which further arithmetic keeps. QLocale::setDefault acts on the whole process,
 * so a test that reads text either sets its locale or works under the one left behind.
 */
#include "platform/services/DateText.h"
#include "platform/services/Money.h"
#include "platform/services/PasswordHash.h"

#include <QLocale>
#include <limits>
#include <gtest/gtest.h>

namespace {

TEST(MoneyTest, ParsesOnlyPlainNumbers)
{
    // The units of a row count only where ok is true; the zeros in refused rows are filler.
    struct Case { const char* text; bool ok; std::int64_t units; };
    // Ties go to the even unit: 1.00005 is 10000.5 units and gives 10000, 1.00015 is 10001.5 and
    // gives 10002, while 1.000051 lies past the tie and gives 10001. The largest 64-bit value is
    // 922337203685477.5807, so 922337203685477.58075 is refused because its tie would round up
    // beyond it.
    const Case cases[] = {
        {"1500", true, 15000000},     {"1500.5", true, 15005000},  {" 12.75 ", true, 127500},
        {"-20", true, -200000},       {".5", true, 5000},          {"0", true, 0},
        {"1.00005", true, 10000},     {"1.00015", true, 10002},    {"1.000051", true, 10001},
        {"", false, 0},               {"abc", false, 0},           {"1,500", false, 0},
        {"1e5", false, 0},            {"$5", false, 0},            {"1.2.3", false, 0},
        {"-", false, 0},              {".", false, 0},             {"99999999999999999999", false, 0},
        {"922337203685477.5807", true, std::numeric_limits<std::int64_t>::max()},
        {"922337203685477.9999", false, 0}, {"-922337203685477.9999", false, 0}, {"922337203685477.58075", false, 0},
    };
    // The comma groups thousands in this locale, and "1,500" is refused all the same.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        const auto m = Money::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(m.has_value(), c.ok) << c.text;
        // Keeps a wrongly refused text from being dereferenced; the check above has already
        // reported it.
        if (m && c.ok) {
            EXPECT_EQ(m->units(), c.units) << c.text;
        }
    }
}

TEST(MoneyTest, AnEnteredAmountIsNeverRoundedAndStaysWithinTheLargestAmount)
{
    using Fault = MoneyEntry::Fault;
    using Zero = Money::ZeroEntry;
    struct Case { const char* text; Zero zero; Fault fault; std::int64_t units; };
    // Some rows break two rules and so fix which fault wins: 0.00001 with zero refused, and
    // 999999999.99999, which is above the largest amount, both report TooManyDecimals. Minus zero
    // counts as zero.
    const Case cases[] = {
        {"1500", Zero::Refused, Fault::None, 15000000},
        {" -12.75 ", Zero::Refused, Fault::None, -127500},
        {"0.0001", Zero::Refused, Fault::None, 1},
        {"1.50000", Zero::Refused, Fault::None, 15000},  // trailing zeros change nothing
        {"999999999.9999", Zero::Refused, Fault::None, 9999999999999},
        {"-999999999.9999", Zero::Refused, Fault::None, -9999999999999},
        {"0", Zero::Allowed, Fault::None, 0},
        {"0", Zero::Refused, Fault::Zero, 0},
        {"-0.0000", Zero::Refused, Fault::Zero, 0},
        {"0.00001", Zero::Refused, Fault::TooManyDecimals, 0}, // would round to an invisible zero
        {"0.00001", Zero::Allowed, Fault::TooManyDecimals, 0},
        {"1.23456", Zero::Refused, Fault::TooManyDecimals, 0},
        {"1.00000001", Zero::Refused, Fault::TooManyDecimals, 0},
        {"1000000000", Zero::Refused, Fault::TooLarge, 0},
        {"-1000000000", Zero::Refused, Fault::TooLarge, 0},
        {"999999999.99999", Zero::Refused, Fault::TooManyDecimals, 0},
        {"99999999999999999999999", Zero::Refused, Fault::TooLarge, 0},
        {"", Zero::Allowed, Fault::NotANumber, 0},
        {"abc", Zero::Refused, Fault::NotANumber, 0},
        {"1,000", Zero::Refused, Fault::NotANumber, 0},
        {"1e3", Zero::Refused, Fault::NotANumber, 0},
        {"--5", Zero::Refused, Fault::NotANumber, 0},
        {"$5", Zero::Refused, Fault::NotANumber, 0},
    };
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        const MoneyEntry e = Money::parseEntry(QString::fromUtf8(c.text), c.zero);
        EXPECT_EQ(e.fault, c.fault) << c.text;
        EXPECT_EQ(e.ok(), c.fault == Fault::None) << c.text;
        // Holds both ways: a refusal gives a reason, and an accepted amount gives none.
        EXPECT_EQ(e.reason().isEmpty(), e.ok()) << c.text;
        if (e.ok()) {
            EXPECT_EQ(e.amount.units(), c.units) << c.text;
        }
    }
    EXPECT_EQ(Money::parseEntry(QStringLiteral("1000000000")).reason(),
              QStringLiteral("has more than nine digits before the decimal point (the largest amount is 999999999.9999)"));
    // A hundred thousand of the largest amounts still sum to a valid figure.
    Money total;
    // The sum is 100000 x 9999999999999 = 999999999999900000 units, about a ninth of what 64 bits
    // hold, so the entry limit leaves ample room for totals.
    for (int i = 0; i < 100000; ++i)
        total += Money::fromUnits(Money::MaxEntryUnits);
    EXPECT_TRUE(total.isValid());
    // Stored values keep their reading: parse still rounds a fifth decimal.
    EXPECT_EQ(Money::parse(QStringLiteral("1.00005"))->units(), 10000);
}

TEST(MoneyTest, AcceptsTheLocaleDecimalComma)
{
    // German writes a decimal comma and groups with a dot, yet "12.5" is still read as twelve and
    // a half. With both signs in one text, the dot can only be grouping, and that is refused.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Money::parse(QStringLiteral("12,5"))->units(), 125000);
    EXPECT_EQ(Money::parse(QStringLiteral("12.5"))->units(), 125000);
    EXPECT_FALSE(Money::parse(QStringLiteral("1.234,5")).has_value());
    // Puts the plain C locale back, so that later tests do not read their numbers the German way.
    QLocale::setDefault(QLocale::c());
}

TEST(MoneyTest, RoundsHalfToEvenAndPrintsWithoutTrailingZeros)
{
    struct Case { const char* text; std::int64_t whole; const char* shown; };
    // A half goes to the even whole on both sides of zero: 1500.5 gives 1500, 1501.5 gives 1502,
    // -2.5 gives -2 and -3.5 gives -4. 1500.75 is no tie and goes to the nearer 1501.
    const Case cases[] = {
        {"1500.5", 1500, "1500.5"}, {"1501.5", 1502, "1501.5"}, {"1500.75", 1501, "1500.75"},
        {"-2.5", -2, "-2.5"},       {"-3.5", -4, "-3.5"},       {"10.10", 10, "10.1"},
        {"0.0001", 0, "0.0001"},    {"7", 7, "7"},
    };
    for (const Case& c : cases) {
        // Dereferenced unchecked, so each text in the table has to be one that parse accepts.
        const Money m = *Money::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(m.roundedWhole(), c.whole) << c.text;
        EXPECT_EQ(m.toString(), QString::fromUtf8(c.shown)) << c.text;
    }
    // The 32-bit range is not symmetric: it ends at 2147483647 above and at -2147483648 below.
    EXPECT_TRUE(Money::fromWhole(2147483647).fitsInt32Whole());
    EXPECT_FALSE(Money::fromWhole(2147483648LL).fitsInt32Whole());
    EXPECT_TRUE(Money::fromWhole(-2147483648LL).fitsInt32Whole());
    // The double sum is slightly more than 0.3; rounding to four decimals removes the excess.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
}

TEST(MoneyTest, ArithmeticThatDoesNotFitIsNeverAWrappedNumber)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // This is 6000000000000000000 units. One fits in 64 bits, whose largest value is about
    // 9.22e18, but two make 12e18 and do not.
    const Money salary = Money::fromWhole(600000000000000LL);
    struct Case { const char* what; Money result; bool valid; std::int64_t units; };
    // Negating the least value fails because its positive twin would be one above the largest. The
    // third row overflows in scaling a whole number to units, before any sum. Taking a salary away
    // again does not rescue a sum that was already invalid.
    const Case cases[] = {
        {"two large salaries", salary + salary, false, 0},
        {"largest plus one", Money::fromUnits(most) + Money::fromUnits(1), false, 0},
        {"least minus one", Money::fromUnits(least) - Money::fromUnits(1), false, 0},
        {"negated least", -Money::fromUnits(least), false, 0},
        {"whole without room for decimals", Money::fromWhole(most / 1000), false, 0},
        {"invalid stays invalid", (salary + salary) - salary, false, 0},
        {"invalid plus zero", Money::invalid() + Money(), false, 0},
        {"a sum that fits", salary + Money::fromWhole(1), true, 6000000000000010000LL},
        {"the largest whole", Money::fromWhole(most / Money::Scale), true, most / Money::Scale * Money::Scale},
        {"back within range", Money::fromUnits(most) - Money::fromUnits(most), true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.isValid(), c.valid) << c.what;
        if (c.valid) {
            EXPECT_EQ(c.result.units(), c.units) << c.what;
        } else {
            EXPECT_TRUE(c.result.toString().isEmpty()) << c.what;
            EXPECT_FALSE(c.result.fitsInt32Whole()) << c.what;
            // An invalid amount answers no to both questions, so code that branches on zero or
            // sign has to ask isValid first.
            EXPECT_FALSE(c.result.isZero() || c.result.isNegative()) << c.what;
        }
    }
    Money total;
    total += salary;
    total += salary;
    EXPECT_FALSE(total.isValid()) << "+= checks like +";
    // Invalid sorts strictly below even the smallest 64-bit amount, so it is a state of its own
    // and not that amount reused as a marker.
    EXPECT_LT(Money::invalid(), Money::fromUnits(least));
    EXPECT_EQ(Money::invalid(), salary + salary);
}

TEST(DateTextTest, ShortFormRoundTripsUnderTwoLocales)
{
    // A 29 cannot be a month, so mixing up the month-first and day-first orders of the two locales
    // would not give this date back.
    const QDate d(2024, 2, 29);
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::India)}) {
        QLocale::setDefault(locale);
        // Qt reads a two-digit year as 19xx, so 2024 shortened to 24 would come back as 1924.
        EXPECT_TRUE(DateText::shortFormat().contains(QStringLiteral("yyyy")));
        EXPECT_EQ(DateText::fromShort(DateText::toShort(d)), d) << DateText::toShort(d).toStdString();
    }
    QLocale::setDefault(QLocale::c());
    // These forms have a fixed order whatever the locale, and pad neither day nor month with a
    // zero.
    EXPECT_EQ(DateText::toDayFirst(QDate(2024, 3, 5)), QStringLiteral("5/3/2024"));
    EXPECT_EQ(DateText::toMonthFirst(QDate(2024, 3, 5)), QStringLiteral("3/5/2024"));
    EXPECT_EQ(DateText::fromMonthFirst(QStringLiteral("3/5/2024")), QDate(2024, 3, 5));
}

TEST(PasswordHashTest, HashesAreSaltedAndVerify)
{
    const QString a = PasswordHash::hash(QStringLiteral("secret"));
    const QString b = PasswordHash::hash(QStringLiteral("secret"));
    // The same password gives two different strings, so stored hashes cannot be compared directly;
    // verify has to be used.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(QStringLiteral("secret")));
    // The stored hash comes first and the typed password second. Since verify gets nothing else,
    // the salt has to be part of the stored string.
    EXPECT_TRUE(PasswordHash::verify(a, QStringLiteral("secret")));
    EXPECT_FALSE(PasswordHash::verify(a, QStringLiteral("Secret")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("secret"), QStringLiteral("secret"))) << "a clear text is no hash";
    EXPECT_FALSE(PasswordHash::verify(QString(), QString()));
}

} // namespace
