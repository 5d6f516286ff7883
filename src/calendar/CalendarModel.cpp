/*
 * Works out what a month's grid of cells holds: day numbers, weekday names and cell states, with
 * the date arithmetic beneath them. BuildMonthCells turns the weekday of the 1st into
 * firstDayOffset, the one number that links a cell to its day, and dayOfCell uses it for the way
 * back. BuildMonthCells blanks every text, the header's included, so FillHeaderNames has to run
 * after it. Months outside 1 to 12 are carried into the neighbouring years.
 */
#include "CalendarModel.h"

#include "platform/services/Money.h"

#include <cmath>
#include <limits>

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which is
// odd, so the result is -2. The value must fit 64 bits.
std::int64_t RoundHalfEven(double value)
{
    const double down = std::floor(value);
    const double rest = value - down;
    auto whole = std::int64_t(down);
    if (rest > 0.5 || (rest == 0.5 && (whole % 2) != 0))
        ++whole;
    return whole;
}

namespace {

// C++ division drops the fraction towards zero; this rounds down, so -1 by 12 gives -1 and not 0.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

struct YearMonth {
    int year;
    int month;
};

// Month 0 of 2026 becomes December 2025 (m0 = -1, yearsOver = -1), and month 14 becomes February
// 2027.
YearMonth carried(int year, int month)
{
    const int m0 = month - 1;
    const int yearsOver = floorDiv(m0, 12);
    return {year + yearsOver, m0 - yearsOver * 12 + 1};
}

bool isLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days since 1 January 1970 of a proleptic Gregorian date (years counted astronomically),
// so that any year a stored property may hold lays out without a date library's limits.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end of the year, where it
    // shifts no later month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. 1 January 1970 has era 4, yoe 369 and doy 306, so
    // doe is 135080 and the sum comes to exactly 0.
    return era * 146097 + doe - 719468;
}

// Always three characters: "5" gains two blanks, and a longer text is cut.
QString padded(const QString& text)
{
    return text.leftJustified(3, QLatin1Char(' '), true);
}

} // namespace

int CalendarDates::daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const YearMonth ym = carried(year, month);
    return ym.month == 2 && isLeap(ym.year) ? 29 : days[ym.month - 1];
}

// Returns 1 for Monday to 7 for Sunday.
int CalendarDates::weekdayOfFirst(int year, int month)
{
    const YearMonth ym = carried(year, month);
    const std::int64_t days = daysFromCivil(ym.year, ym.month, 1);
    // 1 January 1970 was a Thursday (4).
    std::int64_t r = (days + 3) % 7;
    // Before 1970 the remainder can be negative: 1 November 1969 is day -61, which gives -2, then
    // 5, and so 6, a Saturday.
    if (r < 0)
        r += 7;
    return int(r) + 1;
}

// One bit for each type from 0 to 3, giving 1, 2, 4 or 8; types outside the range take the nearest
// end.
std::int16_t MarkBits::forType(int markType)
{
    const int b = markType < 0 ? 0 : (markType > 3 ? 3 : markType);
    return std::int16_t(1 << b);
}

// Nothing comes back for text that is no amount or whose whole value exceeds 32 bits, so the cast
// cannot lose digits.
std::optional<std::int32_t> MarkAmount(const QString& text)
{
    const std::optional<Money> money = Money::parse(text);
    if (!money || !money->fitsInt32Whole())
        return std::nullopt;
    return std::int32_t(money->roundedWhole());
}

std::optional<QString> WeekdayName(int language, int weekday)
{
    static const char* const names[3][7] = {
        {"Maa", "Din", "Woe", "Don", "Vri", "Zat", "Zon"},
        {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"},
        {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    };
    // Both numbers index the table directly, so they are checked first; weekday 0 is Monday here,
    // while weekdayOfFirst starts at 1.
    if (language < LangDutch || language > LangEnglish || weekday < 0 || weekday > 6)
        return std::nullopt;
    return QString::fromLatin1(names[language][weekday]);
}

// 0 stands for "no day": a cell outside the grid, a header or an empty cell.
int CalendarCells::dayOfCell(int cell) const
{
    if (cell < 0 || cell >= Count)
        return 0;
    const int day = cell - firstDayOffset;
    return (state[cell] == Day || state[cell] == Selected) && isDay(day) ? day : 0;
}

void BuildMonthCells(CalendarCells& cells, int year, int month, int selectedDay)
{
    cells.text.fill(QString());
    cells.state.fill(CalendarCells::Header);
    cells.marks.fill(0);
    cells.spentAmount.fill(0);
    cells.receivedAmount.fill(0);
    cells.spentShown.fill(QString());
    cells.receivedShown.fill(QString());

    cells.firstWeekday = CalendarDates::weekdayOfFirst(year, month);
    // 1 March 2026 is a Sunday (7), so the offset is 12 and day 1 falls in cell 13, the last of
    // the first week under header cells 0 to 6.
    cells.firstDayOffset = cells.firstWeekday + 5;
    cells.dayCount = CalendarDates::daysInMonth(year, month);

    const QString blank(3, QLatin1Char(' '));
    for (int cell = CalendarCells::FirstDayCell; cell < CalendarCells::Count; ++cell) {
        const int day = cell - cells.firstDayOffset;
        if (!cells.isDay(day)) {
            cells.text[cell] = blank;
            cells.state[cell] = CalendarCells::Empty;
            continue;
        }
        cells.text[cell] = padded(QString::number(day));
        if (day == selectedDay) {
            cells.state[cell] = CalendarCells::Selected;
            cells.selectedCell = cell;
        } else {
            cells.state[cell] = CalendarCells::Day;
        }
    }
}

void FillHeaderNames(CalendarCells& cells, int language, int chars)
{
    for (int i = 0; i < 7; ++i) {
        // An unknown language leaves the text as it was. With chars = 2, "Maa" becomes "Ma" and a
        // blank.
        if (const std::optional<QString> name = WeekdayName(language, i))
            cells.text[i] = padded(name->left(chars < 0 ? 0 : chars));
        cells.state[i] = CalendarCells::Header;
    }
}
