/*
 * Checks the rules behind a share price download without opening a window or a workbook: whether
 * the dates span the chosen frequency, which date a box's text stands for, and which cells are
 * written in which order. Each test runs a table of inputs through one function and compares the
 * full result, with today passed in as a fixed day.
 */
#include "registers/ShareDownload.h"

#include "platform/services/DateText.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ShareDownload;

namespace {

const QDate kToday(2026, 3, 15);

TEST(ShareDownloadTest, SpanMustCoverTheFrequency)
{
    struct Case { int days; const char* frequency; const char* message; };
    const char* month = "Date difference is less than a month. Kindly change the selection.";
    const char* week = "Date difference is less than a week. Kindly change the selection.";
    const char* day = "Date difference is less than a day. Kindly change the selection.";
    // The limits are inclusive: from 15 March 2025, 31 days reach 15 April and pass as a month,
    // while 30 days stop at 14 April and fail. An end before the start gives the same message as a
    // span that is too short.
    const Case cases[] = {
        {365, "Monthly", ""}, {31, "Monthly", ""},  {30, "Monthly", month}, {0, "Monthly", month},
        {365, "Weekly", ""},  {7, "Weekly", ""},    {6, "Weekly", week},    {1, "Daily", ""},
        {0, "Daily", day},    {-1, "Daily", day},   {-40, "Monthly", month}, {-8, "Weekly", week},
    };
    for (const Case& c : cases) {
        const QDate start(2025, 3, 15);
        EXPECT_EQ(spanMessage(start, start.addDays(c.days), QString::fromLatin1(c.frequency)), QString::fromLatin1(c.message))
            << c.days << " " << c.frequency;
    }
}

TEST(ShareDownloadTest, DateBoxHoldsThePickedOrTypedDate)
{
    // The default locale holds for the whole process. It is set before the table is built, because
    // the short dates in it are formatted there, and put back at the end for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QDate picked(2025, 3, 15);
    struct Case { QString text; QDate expected; };
    const Case cases[] = {
        {DateText::toShort(picked), picked},
        {QStringLiteral(" ") + DateText::toShort(picked) + QStringLiteral(" "), picked},
        {DateText::toShort(QDate(2024, 2, 29)), QDate(2024, 2, 29)},
        {QStringLiteral(""), QDate()},
        {QStringLiteral("yesterday"), QDate()},
        {QStringLiteral("31/02/2025"), QDate()},
    };
    // Text that is no real date, such as 31 February, gives an invalid date and does not fall back
    // to the picked one.
    for (const Case& c : cases)
        EXPECT_EQ(dateInBox(c.text, picked), c.expected) << c.text.toStdString();
    QLocale::setDefault(QLocale::c());
}

// Quantities are text such as "2.5"; the plan is expected to hold them as numbers.
QVector<Holding> holdings(int n)
{
    QVector<Holding> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("S%1").arg(i), QStringLiteral("%1.5").arg(i)});
    return out;
}

TEST(ShareDownloadTest, CellPlanFollowsTheNumberOfShares)
{
    // The first share goes to column 2, so n shares end at column n + 1, and the columns after
    // that up to 29 are emptied. With 2 shares, columns 4 to 29 are cleared; with 28 nothing is
    // left to clear; with 30 the writing runs on to column 31.
    struct Case { int shares; int symbolsTo; int emptiedFrom; };
    const Case cases[] = {{2, 3, 4}, {28, 29, 30}, {30, 31, 32}, {0, 1, 2}};
    for (const Case& c : cases) {
        const QVector<CellWrite> plan =
            cellPlan(holdings(c.shares), QDate(2025, 3, 15), kToday, QStringLiteral("Monthly"), QStringLiteral("Adj Close"), kToday);
        QVector<CellWrite> expected;
        for (int col = 2; col <= c.symbolsTo; ++col) {
            expected.append({17, col, QStringLiteral("S%1").arg(col - 1)});
            expected.append({15, col, (col - 1) + 0.5});
        }
        for (int col = c.emptiedFrom; col <= 29; ++col)
            expected.append({17, col, QVariant()});
        expected.append({2, 2, QDate(2025, 3, 15)});
        expected.append({3, 2, kToday});
        expected.append({2, 5, QStringLiteral("Monthly")});
        expected.append({3, 5, QStringLiteral("Adj Close")});
        EXPECT_EQ(plan, expected) << c.shares << " shares";
    }
}

// A quantity that is not a number stays text, a null one becomes an empty string and the integer 7
// becomes 7.0. Missing dates turn into today and 365 days before it; an empty frequency or a blank
// price column gets its default.
TEST(ShareDownloadTest, CellPlanKeepsOddValuesAsPlainTextAndFillsDefaults)
{
    const QVector<Holding> odd{{QStringLiteral("=1+1"), QStringLiteral("12,5 Rs")}, {QStringLiteral("../x"), QVariant()},
                               {QStringLiteral("TATA STEEL"), 7}};
    const QVector<CellWrite> plan = cellPlan(odd, QDate(), QDate(), QString(), QStringLiteral("  "), kToday);
    EXPECT_EQ(plan[0], (CellWrite{17, 2, QStringLiteral("=1+1")}));
    EXPECT_EQ(plan[1], (CellWrite{15, 2, QStringLiteral("12,5 Rs")}));
    EXPECT_EQ(plan[2], (CellWrite{17, 3, QStringLiteral("../x")}));
    EXPECT_EQ(plan[3], (CellWrite{15, 3, QString()}));
    EXPECT_EQ(plan[4], (CellWrite{17, 4, QStringLiteral("TATA STEEL")}));
    EXPECT_EQ(plan[5], (CellWrite{15, 4, 7.0}));
    // The last four writes are addressed from the end because the emptied columns lie between them
    // and the shares.
    const int n = int(plan.size());
    EXPECT_EQ(plan[n - 4], (CellWrite{2, 2, kToday.addDays(-365)}));
    EXPECT_EQ(plan[n - 3], (CellWrite{3, 2, kToday}));
    EXPECT_EQ(plan[n - 2], (CellWrite{2, 5, QStringLiteral("Monthly")}));
    EXPECT_EQ(plan[n - 1], (CellWrite{3, 5, QStringLiteral("Adj Close")}));
}

} // namespace
