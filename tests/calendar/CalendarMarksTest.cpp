/*
 * Checks what DayMarking, SetAmountShown, ClearAll and a change of month leave in the calendar's
 * cells and mark boxes. Each test starts from June 2026 with day 12 selected, where day d sits in
 * cell 6 + d, changes some marks and reads the result back, mostly through dayState. Tests that
 * need boxes or fresh pixels call CalendarRedraw first.
 */
#include "CalendarTestSupport.h"

#include <functional>


namespace {

class CalendarMarks : public CalendarTest {};

// One day's share of the calendar's parallel cell arrays. The defaults describe a day never
// marked, so DayState{} is what an untouched day must equal.
struct DayState {
    std::int32_t spent = 0;
    std::int32_t received = 0;
    QString spentText;
    QString receivedText;
    QString noteText;
    std::int16_t marks = 0;
    bool operator==(const DayState&) const = default;
};

// Reads each array at the day's cell. The braces fill DayState by position, so their order has to
// follow its fields; swapping the two amounts would still compile. The day is not checked: 45 in
// June would give cell 51, past the last one, 48.
DayState dayState(const stCalendar& cal, int day)
{
    const CalendarCells& c = cal.cells();
    const int cell = c.cellOfDay(day);
    return {c.spentAmount[cell], c.receivedAmount[cell], c.spentText[cell], c.receivedText[cell], c.noteText[cell], c.marks[cell]};
}

// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const DayState& s)
{
    return os << "{spent " << s.spent << " '" << s.spentText.toStdString() << "', received " << s.received << " '"
              << s.receivedText.toStdString() << "', note '" << s.noteText.toStdString() << "', marks " << s.marks << "}";
}

TEST_F(CalendarMarks, DayMarkingStoresAmountsTextsAndBits)
{
    // Day 5 starts with a spent mark of 100 "old" and a note "memo".
    struct Case {
        const char* what;
        int type;
        bool on;
        const char* amount;
        const char* text; // nullptr: left out
        bool accepted;
        DayState after;
    };
    // The marks are bits added together: 1 for type 0, spent 2, received 4, note 8. This day holds
    // 2 + 8 = 10.
    const DayState before{100, 0, "old", "", "memo", MarkBits::Spent | MarkBits::Note};
    // Switching on adds a bit to the 10: received makes 14, type 0 makes 11. Switching off removes
    // one: spent off leaves 8, note off leaves 2. An amount that rounds to 0 is accepted but
    // leaves the stored amount and text alone. Notes need a readable amount too, so an empty one
    // is refused even for type 4.
    const Case cases[] = {
        {"spent, half to even down", 1, true, "1500.5", "t", true, {1500, 0, "t", "", "memo", 10}},
        {"spent, rounded up", 1, true, "1500.75", "t", true, {1501, 0, "t", "", "memo", 10}},
        {"spent at the 32-bit edge", 1, true, "2147483647", "t", true, {2147483647, 0, "t", "", "memo", 10}},
        {"beyond the 32-bit edge", 1, true, "2147483648", "t", false, before},
        {"letters", 1, true, "lots", "t", false, before},
        {"empty amount", 4, false, "", nullptr, false, before},
        {"below 1 stores nothing but sets the bit", 2, true, "0.4", "t", true, {100, 0, "old", "", "memo", 14}},
        {"received", 2, true, "200", "r", true, {100, 200, "old", "r", "memo", 14}},
        {"off keeps the amount", 1, false, "300", "new", true, {300, 0, "new", "", "memo", 8}},
        {"note off without text empties it", 4, false, "0", nullptr, true, {100, 0, "old", "", "", 2}},
        {"note", 4, true, "0", "Note Says:\r\nPay rent", true, {100, 0, "old", "", "Note Says:\r\nPay rent", 10}},
        {"type 0 sets bit 1 only", 0, true, "50", "x", true, {100, 0, "old", "", "memo", 11}},
        {"negative type sets bit 1", -2, true, "50", "x", true, {100, 0, "old", "", "memo", 11}},
        {"type 3 sets bit 8 only", 3, false, "50", "x", true, {100, 0, "old", "", "memo", 2}},
        {"type 7 sets bit 8 only", 7, true, "50", "x", true, before},
    };
    for (const Case& c : cases) {
        auto cal = shownCalendar(2026, 6, 12);
        ASSERT_TRUE(cal->DayMarking(5, 1, true, QStringLiteral("100"), QStringLiteral("old")));
        ASSERT_TRUE(cal->DayMarking(5, 4, true, QStringLiteral("0"), QStringLiteral("memo")));
        // The refused cases expect this same state afterwards, so they would prove nothing if the
        // starting marks had not arrived.
        ASSERT_EQ(dayState(*cal, 5), before);
        // A null text drops the last argument of the call, which for type 4 empties the note.
        const bool accepted = c.text ? cal->DayMarking(5, c.type, c.on, QLatin1String(c.amount), QString::fromLatin1(c.text))
                                     : cal->DayMarking(5, c.type, c.on, QLatin1String(c.amount));
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(dayState(*cal, 5), c.after) << c.what;
        // No other day changes.
        EXPECT_EQ(dayState(*cal, 6), DayState{}) << c.what;
    }
}

TEST_F(CalendarMarks, DaysOutsideTheMonthAreRefused)
{
    auto cal = shownCalendar(2026, 6, 12); // 30 days; cells 6 and 37 are a header and an empty cell
    // 0 and 31 are the nearest days outside June; -1 and 45 would fall on cell 5, another header,
    // and cell 51, beyond the last cell.
    for (int day : {0, -1, 31, 45}) {
        EXPECT_FALSE(cal->DayMarking(day, 1, true, QStringLiteral("10"), QStringLiteral("x"))) << day;
    }
    for (int cell = 0; cell < CalendarCells::Count; ++cell) {
        EXPECT_EQ(cal->cells().marks[cell], 0) << cell;
        EXPECT_EQ(cal->cells().spentAmount[cell], 0) << cell;
    }
}

TEST_F(CalendarMarks, ASecondMarkReplacesTheFirst)
{
    auto cal = shownCalendar(2026, 6, 12);
    cal->DayMarking(8, 1, true, QStringLiteral("150"), QStringLiteral("a"));
    cal->DayMarking(8, 1, true, QStringLiteral("25.5"), QStringLiteral("b"));
    // The amounts are not added up: the 150 is gone, and 25.5 goes to its even neighbour, 26.
    EXPECT_EQ(dayState(*cal, 8).spent, 26);
    EXPECT_EQ(dayState(*cal, 8).spentText, QStringLiteral("b"));
}

TEST_F(CalendarMarks, ClearAllEmptiesAmountsTextsAndBoxesButKeepsTheBits)
{
    auto cal = shownCalendar(2026, 6, 12);
    cal->DayMarking(3, 1, true, QStringLiteral("250"), QStringLiteral("spent"));
    cal->DayMarking(3, 2, true, QStringLiteral("1000"), QStringLiteral("got"));
    cal->DayMarking(3, 4, true, QStringLiteral("0"), QStringLiteral("note"));
    // The redraw makes the boxes, so it has to come before Text1 and Text2 are asked for.
    cal->CalendarRedraw();
    const int cell = dayCell(*cal, 3);
    ASSERT_NE(cal->Text1(cell), nullptr);
    ASSERT_NE(cal->Text2(cell), nullptr);

    cal->ClearAll();
    // ClearAll takes the boxes away itself; no redraw comes between it and these checks.
    EXPECT_EQ(cal->Text1(cell), nullptr);
    EXPECT_EQ(cal->Text2(cell), nullptr);
    EXPECT_EQ(markBoxCount(*cal), 0);
    // The bits stay at 2 + 4 + 8 = 14, so a set bit alone does not mean that an amount or text is
    // there.
    EXPECT_EQ(dayState(*cal, 3), (DayState{0, 0, "", "", "", MarkBits::Spent | MarkBits::Received | MarkBits::Note}));

    // The note bit still shows its magenta square, without a box; the amounts show nothing.
    cal->CalendarRedraw();
    const QPoint o = cellPixel(cell);
    EXPECT_EQ(pixel(*cal, o + QPoint(5, 34)), QColor(255, 0, 255));
    EXPECT_EQ(pixel(*cal, o + QPoint(52, 5)), QColor(Qt::white));
    EXPECT_EQ(pixel(*cal, o + QPoint(52, 34)), QColor(Qt::white));
    EXPECT_EQ(markBoxCount(*cal), 0);
}

TEST_F(CalendarMarks, AnAmountBeyondTheWholeNumbersKeptShowsTheTextGivenForIt)
{
    auto cal = shownCalendar(2026, 6, 12);
    const int cell = dayCell(*cal, 3);
    // Marks both amounts, gives each a text to show, applies the change and joins the two box
    // texts with a bar, leaving a side empty where there is no box. The marks come before
    // SetAmountShown because a later mark of the same type replaces the given text. Marking anew
    // on each call lets the cases share one calendar.
    const auto shownAfter = [&](const std::function<void()>& change) {
        cal->DayMarking(3, 1, true, QStringLiteral("2147483647"), QStringLiteral("spent"));
        cal->DayMarking(3, 2, true, QStringLiteral("2147483647"), QStringLiteral("got"));
        EXPECT_TRUE(cal->SetAmountShown(3, 1, QStringLiteral("3000000000")));
        EXPECT_TRUE(cal->SetAmountShown(3, 2, QStringLiteral("?")));
        change();
        cal->CalendarRedraw();
        const MarkBox* spent = cal->Text1(cell);
        const MarkBox* received = cal->Text2(cell);
        return (spent ? spent->text : QString()) + QLatin1Char('|') + (received ? received->text : QString());
    };
    EXPECT_EQ(shownAfter([] {}), QStringLiteral("+3000000000|-?"));
    // Only the spent text gives way to the new amount; the received one is held apart and keeps
    // its question mark.
    EXPECT_EQ(shownAfter([&] { cal->DayMarking(3, 1, true, QStringLiteral("7")); }), QStringLiteral("+7|-?"));
    EXPECT_EQ(shownAfter([&] { cal->ClearAll(); }), QStringLiteral("|"));
    EXPECT_EQ(shownAfter([&] {
                  cal->setCMonth(7);
                  cal->setCMonth(6);
              }),
              QStringLiteral("|"));
    EXPECT_FALSE(cal->SetAmountShown(3, 4, QStringLiteral("x")));
    EXPECT_FALSE(cal->SetAmountShown(31, 1, QStringLiteral("x")));
}

TEST_F(CalendarMarks, AMonthLayoutDropsBitsAndAmountsButNotTexts)
{
    auto cal = shownCalendar(2026, 6, 12);
    cal->DayMarking(3, 1, true, QStringLiteral("250"), QStringLiteral("spent"));
    cal->setCMonth(7);
    cal->setCMonth(6);
    // Texts stay with the cell, not the day: 3 June is cell 9, which in July is day 1. Back in
    // June the text is found again, without the 250 and its bit.
    EXPECT_EQ(dayState(*cal, 3), (DayState{0, 0, "spent", "", "", 0}));
}

} // namespace
