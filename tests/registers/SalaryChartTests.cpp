/*
 * Tests the calculations behind the salary charts without a window or a database. Payments go into
 * monthFigures and yearly sums into yearFigures, and both return rows of a label followed by a
 * figure already turned into text. Other tests cover the year box, which becomes a date span and
 * then an SQL condition, the list of years, the chart's parameter string and the order of the
 * styles. The last test covers amounts too large to be added exactly, which must show words where
 * the number would be.
 */
#include "registers/SalaryChart.h"

#include <gtest/gtest.h>

using namespace SalaryChart;

namespace {

// Keeps the second cell of each row, the figure, so that a whole year can be compared in one go.
// The month labels are checked separately.
QStringList values(const QVector<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(1);
    return out;
}

TEST(SalaryChartTest, MonthValueIsTheSumOfItsPayments)
{
    struct Case {
        const char* name;
        QVector<Payment> payments;
        QStringList expected;
    };
    const QStringList zeros(12, QStringLiteral("0"));
    // Builds an expected year from the months that are not zero. Months count from 1 and list
    // places from 0, so with({{3, "750"}}) sets v[2] and leaves the other eleven at "0".
    auto with = [&](std::initializer_list<std::pair<int, const char*>> set) {
        QStringList v = zeros;
        for (const auto& [month, value] : set)
            v[month - 1] = QString::fromLatin1(value);
        return v;
    };
    // The text is cut right after the decimal point and the point stays: 250.5 becomes "250."
    // while 250.0 becomes "250". Amounts are summed before the cut, so 0.25 and 0.75 make "1". A
    // payment without an amount adds nothing, and one without a valid date belongs to no month.
    const Case cases[] = {
        {"none", {}, zeros},
        {"two in March", {{QDate(2026, 3, 2), 700.0}, {QDate(2026, 3, 28), 50.0}}, with({{3, "750"}})},
        {"31 December", {{QDate(2026, 12, 31), 1200.0}}, with({{12, "1200"}})},
        {"1 January", {{QDate(2026, 1, 1), 10.0}}, with({{1, "10"}})},
        {"cut after the point", {{QDate(2026, 4, 1), 250.5}, {QDate(2026, 5, 1), 250.0}}, with({{4, "250."}, {5, "250"}})},
        {"fractions add up", {{QDate(2026, 6, 1), 0.25}, {QDate(2026, 6, 9), 0.75}}, with({{6, "1"}})},
        {"All folds years", {{QDate(2019, 7, 1), 100.0}, {QDate(2026, 7, 5), 5.0}, {QDate(1998, 2, 1), 1.0}},
         with({{2, "1"}, {7, "105"}})},
        {"null amount and bad date", {{QDate(2026, 8, 1), QVariant()}, {QDate(), 9.0}}, zeros},
    };
    for (const Case& c : cases) {
        const QVector<QStringList> rows = monthFigures(c.payments);
        // This must hold before rows are picked by number; twelve months come back even when there
        // are no payments.
        ASSERT_EQ(rows.size(), 12);
        EXPECT_EQ(values(rows), c.expected) << c.name;
    }
    const QVector<QStringList> rows = monthFigures({});
    EXPECT_EQ(rows[0][0], QStringLiteral("Jan"));
    EXPECT_EQ(rows[6][0], QStringLiteral("Jul"));
    EXPECT_EQ(rows[11][0], QStringLiteral("Dec"));
}

TEST(SalaryChartTest, YearBoxSelectsAHalfOpenSpan)
{
    struct Case { const char* text; bool some; bool all; QDate from; QDate until; };
    // An empty box means the current year, passed in as 2026. "All" has no dates, and a text that
    // is neither a year nor "All" gives no span at all.
    const Case cases[] = {
        {"2025", true, false, QDate(2025, 1, 1), QDate(2026, 1, 1)},
        {"", true, false, QDate(2026, 1, 1), QDate(2027, 1, 1)},
        {"All", true, true, QDate(), QDate()},
        {"twenty", false, false, QDate(), QDate()},
    };
    for (const Case& c : cases) {
        const auto span = spanOf(QString::fromLatin1(c.text), 2026);
        ASSERT_EQ(span.has_value(), c.some) << c.text;
        if (!span)
            continue;
        EXPECT_EQ(span->allYears, c.all) << c.text;
        EXPECT_EQ(span->from, c.from) << c.text;
        EXPECT_EQ(span->until, c.until) << c.text;
    }
    // The start is included and the end is not, so 2025 runs up to but not including 2026-01-01
    // and December 31 still counts. The values must be in the order of the question marks:
    // currency, start, end.
    const RowCondition year = rowsCondition(yearSpan(2025), QStringLiteral("USD"));
    EXPECT_EQ(year.where, QStringLiteral("Curr = ? AND [Month] >= ? AND [Month] < ?"));
    EXPECT_EQ(year.values, (QVariantList{QStringLiteral("USD"), QStringLiteral("2025-01-01"), QStringLiteral("2026-01-01")}));
    // The currency is full of SQL punctuation on purpose. It has to turn up unchanged among the
    // bound values and leave no trace in the condition text.
    const RowCondition all = rowsCondition(*spanOf(QStringLiteral("All"), 2026), QStringLiteral("=1;--"));
    EXPECT_EQ(all.where, QStringLiteral("Curr = ?"));
    EXPECT_EQ(all.values, (QVariantList{QStringLiteral("=1;--")}));
}

TEST(SalaryChartTest, YearListTwelveYearsAndParameters)
{
    const QStringList items = yearItems(2026);
    // The 27 years from 2000 to 2026 and "All" at the end make 28.
    EXPECT_EQ(items.size(), 28);
    EXPECT_EQ(items.first(), QStringLiteral("2000"));
    EXPECT_EQ(items[items.size() - 2], QStringLiteral("2026"));
    EXPECT_EQ(items.last(), QStringLiteral("All"));

    // The twelve years run from six before the given year to five after it, so the given year is
    // always at place 6.
    const QVector<int> years = chartYears(2026);
    ASSERT_EQ(years.size(), 12);
    EXPECT_EQ(years.first(), 2020);
    EXPECT_EQ(years.last(), 2031);
    // Runs parallel to years: sums[6] belongs to 2026 and sums[7] to 2027. The places left alone
    // count as zero.
    QVector<Money> sums(12);
    sums[6] = *Money::parse(QStringLiteral("750"));
    sums[7] = *Money::parse(QStringLiteral("99.95"));
    const QVector<QStringList> rows = yearFigures(years, sums);
    EXPECT_EQ(rows[6], (QStringList{"2026", "750"}));
    // Yearly figures are cut the same way as monthly ones and not rounded, so 99.95 becomes "99."
    // and not "100".
    EXPECT_EQ(rows[7], (QStringList{"2027", "99."}));
    EXPECT_EQ(rows[0], (QStringList{"2020", "0"}));

    struct Case { const char* currency; const char* expected; };
    const Case cases[] = {
        {"INR", "ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=(INR)"},
        {"", "ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=()"},
        {"US D", "ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=(US D)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parameterString(QString::fromLatin1(c.currency)), QString::fromLatin1(c.expected));
}

TEST(SalaryChartTest, StyleButtonRunsFromSixToNineThenFromTwo)
{
    // nextStyle changes this variable as well as returning the style to draw, so the same variable
    // has to be passed on every call.
    int held = FirstStyle;
    QList<int> drawn;
    for (int i = 0; i < 13; ++i) {
        drawn << nextStyle(held);
        // The fourth call has just returned 9. The held style is then already back at 1, and the
        // next call moves on from there and returns 2, so pressing the button does not draw style
        // 1.
        if (i == 3) {
            EXPECT_EQ(held, 1) << "a chart drawn right after 9 uses 1";
        }
    }
    EXPECT_EQ(drawn, (QList<int>{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9, 2}));
}

} // namespace

namespace {

TEST(SalaryChartTest, ASumTooLargeToAddUpSaysSoInPlaceOfANumber)
{
    const QString tooLarge = QStringLiteral("too large to add up");
    // March adds up to 1,200,000,000,000,000 from two payments, while April passes the limit with
    // a single one. May is an ordinary amount that must not suffer from its neighbours.
    const QVector<Payment> payments{{QDate(2026, 3, 2), 600000000000000.0}, {QDate(2026, 3, 28), 600000000000000.0},
                                    {QDate(2026, 4, 1), 1e15}, {QDate(2026, 5, 1), 250.5}};
    const QStringList shown = values(monthFigures(payments));
    EXPECT_EQ(shown[2], tooLarge);
    EXPECT_EQ(shown[3], tooLarge) << "an amount beyond exact ten-thousandths is not read as 0";
    EXPECT_EQ(shown[4], QStringLiteral("250."));
    EXPECT_EQ(shown[0], QStringLiteral("0"));

    // An amount that cannot be held gives an invalid value, which is different from zero. NULL
    // counts as 0, and so does 0.00001, which is less than one ten-thousandth.
    EXPECT_FALSE(storedAmount(1e15).isValid());
    EXPECT_FALSE(storedAmount(std::nan("")).isValid());
    EXPECT_EQ(storedAmount(0.00001).toString(), QStringLiteral("0"));
    EXPECT_EQ(storedAmount(QVariant()).toString(), QStringLiteral("0"));
    EXPECT_EQ(storedAmount(qint64(42)).toString(), QStringLiteral("42"));

    QVector<Money> sums(12);
    // The sum is made with Money's own addition, so this checks that the result remembers being
    // too large until yearFigures turns it into text.
    sums[6] = Money::fromWhole(600000000000000) + Money::fromWhole(600000000000000);
    EXPECT_EQ(yearFigures(chartYears(2026), sums)[6], (QStringList{QStringLiteral("2026"), tooLarge}));
}

} // namespace
