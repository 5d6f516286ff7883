/*
 * Checks the calendar's model without a window: how BuildMonthCells lays a month over the cells,
 * how FillHeaderNames writes the weekday names, and how amounts and mark types become stored
 * values. The layout and header tests hand over a CalendarCells and read its arrays back. What a
 * call leaves untouched is checked as well as what it sets, since the same cells can be filled
 * more than once.
 */
#include "calendar/CalendarModel.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The month may lie outside 1 to 12; the weekday and day count then belong to the month it carries
// into.
struct MonthCase {
    int year;
    int month;
    int firstWeekday; // Monday 1 .. Sunday 7
    int dayCount;
};

class MonthLayout : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthLayout, DaysFillTheCellsAfterTheirWeekdayAndEverythingElseIsEmpty)
{
    const MonthCase c = GetParam();
    CalendarCells cells;
    // Day 0 selects nothing. A real day would turn its cell to Selected and fail the check for Day
    // below.
    BuildMonthCells(cells, c.year, c.month, 0);

    EXPECT_EQ(cells.firstWeekday, c.firstWeekday);
    // A day plus this offset is its cell: for a month starting on Wednesday the offset is 8, so
    // day 1 is in cell 9.
    EXPECT_EQ(cells.firstDayOffset, c.firstWeekday + 5);
    EXPECT_EQ(cells.dayCount, c.dayCount);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cells.state[i], CalendarCells::Header) << "cell " << i;
    for (int cell = 7; cell < CalendarCells::Count; ++cell) {
        // The way back from cell to day: cells before day 1 give 0 or less, and cells after the
        // month's end give more than dayCount.
        const int day = cell - cells.firstDayOffset;
        if (day >= 1 && day <= c.dayCount) {
            EXPECT_EQ(cells.state[cell], CalendarCells::Day) << "cell " << cell;
            EXPECT_EQ(cells.text[cell], QString::number(day).leftJustified(3)) << "cell " << cell;
        } else {
            EXPECT_EQ(cells.state[cell], CalendarCells::Empty) << "cell " << cell;
            EXPECT_EQ(cells.text[cell], QStringLiteral("   ")) << "cell " << cell;
        }
    }
    // Day 1 sits in its weekday's column of row 1; no month passes cell 43.
    EXPECT_EQ(cells.cellOfDay(1), 6 + c.firstWeekday);
    // The remainder by seven is the column, counted from 0 for Monday: a Sunday start puts day 1
    // in cell 13, column 6.
    EXPECT_EQ(cells.cellOfDay(1) % 7, c.firstWeekday - 1);
    EXPECT_LE(cells.cellOfDay(c.dayCount), 43);
}

// The first seven months start on seven different weekdays, so each offset from 6 to 12 is tried.
// The others try leap years, the lowest year and months that carry into another year.
INSTANTIATE_TEST_SUITE_P(EachFirstWeekdayAndFebruaries, MonthLayout,
                         ::testing::Values(MonthCase{2026, 6, 1, 30},  // Monday: day 1 in cell 7
                                           MonthCase{2026, 9, 2, 30},  // Tuesday
                                           MonthCase{2026, 4, 3, 30},  // Wednesday
                                           MonthCase{2026, 1, 4, 31},  // Thursday
                                           MonthCase{2026, 5, 5, 31},  // Friday
                                           MonthCase{2026, 8, 6, 31},  // Saturday
                                           MonthCase{2026, 3, 7, 31},  // Sunday: day 31 in cell 43
                                           MonthCase{2000, 2, 2, 29},  // divisible by 400: leap
                                           MonthCase{2021, 2, 1, 28},
                                           MonthCase{2024, 2, 4, 29},
                                           MonthCase{2100, 2, 1, 28},  // divisible by 100: not leap
                                           MonthCase{1500, 1, 1, 31},  // the lowest year, proleptic Gregorian
                                           MonthCase{2026, 13, 5, 31}, // month 13 carries into January 2027
                                           MonthCase{2026, 0, 1, 31})); // month 0 is December 2025

TEST(MonthLayoutSelection, OnlyTheGivenDayIsSelectedAndTextsSurvive)
{
    CalendarCells cells;
    // Cell 20 will be 14 June. It is filled before the layout so that there is something to drop
    // or keep.
    cells.noteText[20] = QStringLiteral("kept");
    cells.marks[20] = MarkBits::Note;
    cells.spentAmount[20] = 5;
    BuildMonthCells(cells, 2026, 6, 12);
    EXPECT_EQ(cells.state[cells.cellOfDay(12)], CalendarCells::Selected);
    EXPECT_EQ(cells.selectedCell, cells.cellOfDay(12));
    EXPECT_EQ(std::count(cells.state.begin(), cells.state.end(), CalendarCells::Selected), 1);
    // A layout drops marks and amounts but keeps the mark texts.
    EXPECT_EQ(cells.marks[20], 0);
    EXPECT_EQ(cells.spentAmount[20], 0);
    EXPECT_EQ(cells.noteText[20], QStringLiteral("kept"));

    // A day beyond the month's end selects nothing and leaves the selected cell as it was.
    const int before = cells.selectedCell;
    // February 2026 starts on a Sunday, so day 30 would be cell 42, an empty one. selectedCell
    // stays at 18, now an ordinary 6 February; whether a day is selected is therefore told by the
    // state, not by selectedCell.
    BuildMonthCells(cells, 2026, 2, 30);
    EXPECT_EQ(std::count(cells.state.begin(), cells.state.end(), CalendarCells::Selected), 0);
    EXPECT_EQ(cells.selectedCell, before);
}

TEST(HeaderNames, LanguagesAndLetterCounts)
{
    struct Case {
        int language;
        int chars;
        const char* monday;
        const char* sunday;
    };
    // Names are cut to the letter count and then padded to three characters, so one Dutch letter
    // gives M and two spaces.
    const Case cases[] = {
        {LangEnglish, 2, "Mo ", "Su "}, {LangEnglish, 3, "Mon", "Sun"}, {LangDutch, 3, "Maa", "Zon"},
        {LangDutch, 1, "M  ", "Z  "},   {LangFrench, 3, "Lun", "Dim"}, {LangFrench, 2, "Lu ", "Di "},
        {LangEnglish, 0, "   ", "   "}, // a stored count of 0 leaves the header without text
    };
    for (const Case& c : cases) {
        CalendarCells cells;
        FillHeaderNames(cells, c.language, c.chars);
        EXPECT_EQ(cells.text[0], QLatin1String(c.monday)) << c.language << "/" << c.chars;
        EXPECT_EQ(cells.text[6], QLatin1String(c.sunday)) << c.language << "/" << c.chars;
    }
    // An unknown language keeps the names shown before.
    CalendarCells cells;
    FillHeaderNames(cells, LangFrench, 3);
    // Language 7 matches none of the known ones, so the French names from the call before must
    // still be there.
    FillHeaderNames(cells, 7, 3);
    EXPECT_EQ(cells.text[2], QStringLiteral("Mer"));
    EXPECT_EQ(cells.state[2], CalendarCells::Header);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNumber)
{
    // Halves such as 0.5 and 2.5 are exact in a double, so these are true ties; std::round would
    // take them to 1 and 3. Beside a tie the nearest number wins: 2.4999 gives 2 and 2.5001 gives
    // 3.
    const std::pair<double, std::int64_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {683.57, 684}, {-2.6, -3},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(MarkAmount, ReadsNumbersRoundsHalfToEvenAndRefusesTheRest)
{
    struct Case {
        const char* text;
        // nullopt means refused, which differs from 0: the text 0.4 is a valid amount that rounds
        // to 0.
        std::optional<std::int32_t> expected;
    };
    // The range is judged after rounding: 2147483647.4 falls back to the edge and fits, while
    // 2147483647.5 goes to the even 2147483648 and is refused.
    const Case cases[] = {
        {"1500", 1500},
        {"1500.5", 1500},        // half to even
        {"1500.75", 1501},
        {"1501.5", 1502},
        {"0.4", 0},
        {" 25 ", 25},
        {"-200", -200},
        {"2147483647", 2147483647},  // the 32-bit edge
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483647.4", 2147483647},
        {"2147483647.5", std::nullopt}, // rounds beyond the edge
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1,500", std::nullopt},  // no thousands separators
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkAmount(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(MarkAmount, TakesTheLocalesDecimalSeparator)
{
    // Holds the current default locale, which is shared by the whole process and has to be put
    // back for later tests. The checks use EXPECT because a failing ASSERT would return before the
    // last line.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The comma is the decimal separator here, so 1750,5 is a tie and goes to the even 1750. The
    // next check shows that a point is still read as well.
    EXPECT_EQ(MarkAmount(QStringLiteral("1750,5")), 1750);
    EXPECT_EQ(MarkAmount(QStringLiteral("1750.75")), 1751);
    QLocale::setDefault(saved);
}

TEST(MarkBits, TypesAreHeldToFourBits)
{
    // The type is held to 0 to 3 and picks the bit 1, 2, 4 or 8: -3 counts as 0 and gives 1, 9
    // counts as 3 and gives 8. Types 3 and 4 therefore share the note's bit.
    const std::pair<int, std::int16_t> cases[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 8}, {9, 8}};
    for (const auto& [type, bit] : cases)
        EXPECT_EQ(MarkBits::forType(type), bit) << type;
}

} // namespace
