#pragma once
// The data of the month calendar and the rules that need no drawing: the month layout,
// the weekday names, the amount rule of a day mark, and half-to-even rounding.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Half-to-even rounding to a whole number (2.5 gives 2, 3.5 gives 4), whatever the
// floating-point rounding mode is.
std::int64_t RoundHalfEven(double value);

namespace CalendarDates {
// Days of a month, Gregorian leap rule; `month` outside 1 to 12 carries into the years
// around it (13 is January of the next year, 0 December of the year before).
int daysInMonth(int year, int month);
// Weekday of the 1st of that month: Monday 1 to Sunday 7 (the month carries the same way).
int weekdayOfFirst(int year, int month);
}

// Mark bits of a day.
namespace MarkBits {
constexpr std::int16_t Plain = 1;    // mark type 0 and below: top-left square only
constexpr std::int16_t Spent = 2;    // type 1: money spent
constexpr std::int16_t Received = 4; // type 2: money received
constexpr std::int16_t Note = 8;     // type 3 and above (4 is a note)
// The bit of a mark type: the type is held to 0..3 and the bit is 2 to that power.
std::int16_t forType(int markType);
}

// A day mark's amount: the text read as a strict number ("." or the locale's decimal
// separator, an optional sign) and rounded half to even to a whole number. Nothing when
// the text is no number or the whole number lies outside the signed 32-bit range.
std::optional<std::int32_t> MarkAmount(const QString& text);

// Weekday names, Monday first, of the three header languages.
enum HeaderLanguage : int { LangDutch = 0, LangFrench = 1, LangEnglish = 2 };
// The name of weekday 0 (Monday) to 6 in a language; nothing for an unknown language.
std::optional<QString> WeekdayName(int language, int weekday);

// The 7 x 7 cells of one shown month. Cell i lies in row i / 7 and column i % 7 (column 0
// is Monday); cells 0 to 6 are the header, 7 to 48 the days and the empty cells.
struct CalendarCells {
    static constexpr int Count = 49;
    static constexpr int FirstDayCell = 7;
    enum State : std::int32_t { Header = 0, Empty = 1, Day = 2, Selected = 3 };

    std::array<QString, Count> text;           // three characters, padded on the right
    std::array<std::int32_t, Count> state{};
    std::array<std::int16_t, Count> marks{};   // MarkBits
    std::array<std::int32_t, Count> spentAmount{};
    std::array<std::int32_t, Count> receivedAmount{};
    // What an amount box shows in place of an amount beyond the whole numbers kept (empty: the amount).
    std::array<QString, Count> spentShown;
    std::array<QString, Count> receivedShown;
    std::array<QString, Count> spentText;
    std::array<QString, Count> receivedText;
    std::array<QString, Count> noteText;

    int firstWeekday = 0;   // weekday of the 1st: Monday 1 to Sunday 7
    int firstDayOffset = 0; // firstWeekday + 5: the cell of day d is firstDayOffset + d
    int dayCount = 0;       // days of the shown month (28 to 31)
    int selectedCell = 0;   // single selection: the selected day's cell (while in state Selected)

    int cellOfDay(int day) const { return firstDayOffset + day; }
    bool isDay(int day) const { return day >= 1 && day <= dayCount; }
    // The day number shown in a day cell, 0 for a header or empty cell.
    int dayOfCell(int cell) const;
};

// Lays out the month year-month into the cells: texts, states, marks and amounts start
// afresh (the mark texts are kept), the header cells get state Header and no text, the
// days their numbers, and the day equal to `selectedDay` (if the month has it) is selected.
void BuildMonthCells(CalendarCells& cells, int year, int month, int selectedDay);

// Fills the header cells with the first `chars` letters of the language's weekday names.
// An unknown language leaves the header texts as they are; the states become Header either way.
void FillHeaderNames(CalendarCells& cells, int language, int chars);
