/*
 * Clicks on calendars with simulated mouse presses and checks the signals, the current day, the
 * selection and the picture that result. A press on a day raises DayClicked first; a handler that
 * sets Cancel stops it there, otherwise the selection mode decides what changes and whether
 * SelChanged follows. EventLog plays the host and is attached once the calendar is loaded, so what
 * it holds comes from the presses. The last test uses handlers that close or delete the calendar's
 * window while DayClicked is still being raised.
 */
#include "CalendarTestSupport.h"

#include <QPointer>

namespace {

using Days = std::vector<int>;

// Holds the arguments of one DayClicked. In the cases below button is 1 for left, 2 for right and
// 4 for middle, and shift adds 1 for Shift, 2 for Control and 4 for Alt, so all three keys give 7.
struct Click {
    int button;
    int shift;
    int day;
    bool operator==(const Click&) const = default;
};

// Lets GoogleTest print a readable click when two lists differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Click& c)
{
    return os << "{button " << c.button << ", shift " << c.shift << ", day " << c.day << "}";
}

// Records the events of a calendar and answers DayClicked as told.
struct EventLog {
    // The lambdas keep `this` and the connections have no receiver object to end them, so the log
    // must stay where it was built and the calendar must raise nothing once the log is gone.
    explicit EventLog(stCalendar& cal, bool cancel = false)
    {
        QObject::connect(&cal, &stCalendar::DayClicked, [this, cancel](int button, int shift, int day, bool& Cancel) {
            // Cancel has to arrive as false, otherwise a handler that leaves it alone would cancel
            // the press.
            EXPECT_FALSE(Cancel);
            clicks.push_back({button, shift, day});
            events << QStringLiteral("DayClicked");
            Cancel = cancel;
        });
        QObject::connect(&cal, &stCalendar::SelChanged, [this] { events << QStringLiteral("SelChanged"); });
    }
    std::vector<Click> clicks;
    QStringList events;
};

class CalendarPresses : public CalendarTest {};

// June 2026: day d is in cell 6 + d (day 1 on Monday, cell 7); cells 37 to 48 are empty.
TEST_F(CalendarPresses, PressesInEachSelectionMode)
{
    // A row gives the starting state, one press and all that must follow from it. Empty clicks
    // with a SelChanged event mean that a header press changed the selection without counting as a
    // day click.
    struct Case {
        const char* what;
        int selectionType;
        int startDay;
        int cell;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool cancel;
        std::vector<Click> clicks;
        QStringList events;
        int cDay;
        Days selected;
    };
    // Works the cell out by hand instead of asking the calendar, so a shifted layout makes the
    // rows fail: D(12) is 18, which is row 2, column 4.
    const auto D = [](int day) { return 6 + day; };
    // In multiple mode the header in cell 2 replaces the selection by its whole column: Friday the
    // 5th goes, the Wednesdays 3, 10, 17 and 24 come, and cDay stays 5. Pressing a selected day
    // there takes it out but leaves it as cDay. Selection type 2 still raises the signals, yet
    // neither cDay nor the selection moves.
    const Case cases[] = {
        {"single: another day", 0, 5, D(12), Qt::LeftButton, {}, false, {{1, 0, 12}}, {"DayClicked", "SelChanged"}, 12, {12}},
        {"single: right press cancelled", 0, 5, D(12), Qt::RightButton, {}, true, {{2, 0, 12}}, {"DayClicked"}, 5, {5}},
        {"single: the selected day", 0, 5, D(5), Qt::LeftButton, {}, false, {{1, 0, 5}}, {"DayClicked"}, 5, {5}},
        {"single: header", 0, 5, 2, Qt::LeftButton, {}, false, {}, {}, 5, {5}},
        {"single: empty cell", 0, 5, 40, Qt::LeftButton, {}, false, {}, {}, 5, {5}},
        {"single: no day selected yet", 0, 0, D(12), Qt::LeftButton, {}, false, {{1, 0, 12}}, {"DayClicked", "SelChanged"}, 12, {12}},
        {"single: keys and the middle button", 0, 5, D(30), Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
         false, {{4, 7, 30}}, {"DayClicked", "SelChanged"}, 30, {30}},
        {"multiple: Wednesday header", 1, 5, 2, Qt::LeftButton, {}, false, {}, {"SelChanged"}, 5, {3, 10, 17, 24}},
        {"multiple: another day", 1, 5, D(12), Qt::LeftButton, {}, false, {{1, 0, 12}}, {"DayClicked", "SelChanged"}, 12, {5, 12}},
        {"multiple: the selected day", 1, 5, D(5), Qt::LeftButton, {}, false, {{1, 0, 5}}, {"DayClicked", "SelChanged"}, 5, {}},
        {"multiple: cancelled", 1, 5, D(12), Qt::RightButton, Qt::ControlModifier, true, {{2, 2, 12}}, {"DayClicked"}, 5, {5}},
        {"multiple: empty cell", 1, 5, 45, Qt::LeftButton, {}, false, {}, {}, 5, {5}},
        {"type 2: a day", 2, 5, D(12), Qt::LeftButton, {}, false, {{1, 0, 12}}, {"DayClicked", "SelChanged"}, 5, {5}},
        {"type 2: header", 2, 5, 0, Qt::LeftButton, {}, false, {}, {"SelChanged"}, 5, {5}},
    };
    for (const Case& c : cases) {
        // A new calendar for each row keeps one press from affecting the next; startDay 0 loads it
        // with no day selected.
        auto cal = shownCalendar(2026, 6, c.startDay, c.selectionType);
        EventLog log(*cal, c.cancel);
        press(*cal, c.cell, c.button, c.keys);
        EXPECT_EQ(log.clicks, c.clicks) << c.what;
        EXPECT_EQ(log.events, c.events) << c.what;
        EXPECT_EQ(cal->cDay(), c.cDay) << c.what;
        EXPECT_EQ(selectedDays(*cal), c.selected) << c.what;
    }
}

TEST_F(CalendarPresses, PressesOutsideTheCellsOrOnADisabledCalendarDoNothing)
{
    // The size is 421 x 281 pixels, so x = 420 is the last pixel column, and 420 / 60 = 7 is one
    // past column 6. In both clicks the other coordinate, 100, lies within the cells, so a single
    // bad coordinate must be enough to ignore the press.
    auto cal = shownCalendar(2026, 6, 5);
    EventLog log(*cal);
    // The strip of 15 twips along the right and bottom edges lies past column and row 6.
    QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(7 * kCellPx, 100));
    QTest::mouseClick(cal.get(), Qt::LeftButton, {}, QPoint(100, 7 * kCellPy));
    cal->setEnabled(false);
    // The click enters at the window, so Qt's own delivery to a disabled widget is tested too. A
    // window handle exists because the calendar is a top-level widget that has been shown.
    QTest::mouseClick(cal->windowHandle(), Qt::LeftButton, {}, CellCentre(*cal, dayCell(*cal, 12)));
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(selectedDays(*cal), Days{5});
}

TEST_F(CalendarPresses, APressRepaintsTheCellsItChangesAsAFullRedrawWould)
{
    for (int mode : {0, 1}) {
        auto cal = shownCalendar(2026, 6, 5, mode);
        // Both days that get pressed carry marks, so repainting a cell has to restore its marks as
        // well as its selection look.
        cal->DayMarking(12, 1, true, QStringLiteral("75"), QStringLiteral("x"));
        cal->DayMarking(5, 4, true, QStringLiteral("0"), QStringLiteral("n"));
        cal->CalendarRedraw();
        press(*cal, dayCell(*cal, 12));
        press(*cal, dayCell(*cal, 5)); // single: back to 5; multiple: 5 off
        // A deep copy, so the redraw below cannot touch the pixels it is compared with.
        const QImage afterPresses = cal->surface().copy();
        cal->CalendarRedraw();
        EXPECT_EQ(afterPresses, cal->surface()) << "mode " << mode;
    }
}

TEST_F(CalendarPresses, AHostMayCloseOrDeleteItsWindowInsideDayClicked)
{
    // Closed, deleted later: the press ends with the handler.
    {
        auto* host = new QWidget;
        host->setAttribute(Qt::WA_DeleteOnClose);
        auto* cal = new stCalendar(host);
        cal->setGeometry(0, 0, 7 * kCellPx + 1, 7 * kCellPy + 1);
        host->resize(cal->size());
        host->show();
        cal->setCDay(5);
        QPointer<QWidget> watch(host);
        bool selChanged = false;
        // The handler leaves Cancel false, so it is the closing alone that must keep the press
        // from moving cDay to 12 and raising SelChanged.
        QObject::connect(cal, &stCalendar::DayClicked, host, [host](int, int, int, bool&) { host->close(); });
        QObject::connect(cal, &stCalendar::SelChanged, [&selChanged] { selChanged = true; });
        press(*cal, cal->cells().cellOfDay(12));
        ASSERT_TRUE(watch); // still there until the deferred deletion runs
        EXPECT_FALSE(selChanged);
        EXPECT_EQ(cal->cDay(), 5);
        // No event loop runs here to carry out the deferred deletion, so it is delivered by hand;
        // the host then takes its child calendar with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(watch);
    }
    // Deleted at once.
    {
        auto* host = new QWidget;
        auto* cal = new stCalendar(host);
        cal->setGeometry(0, 0, 7 * kCellPx + 1, 7 * kCellPy + 1);
        host->resize(cal->size());
        host->show();
        QPointer<QWidget> watch(host);
        bool selChanged = false;
        QObject::connect(cal, &stCalendar::DayClicked, [host](int, int, int, bool&) { delete host; });
        QObject::connect(cal, &stCalendar::SelChanged, [&selChanged] { selChanged = true; });
        // Only the press: there is no calendar left for a release.
        QTest::mousePress(cal, Qt::LeftButton, {}, CellCentre(*cal, cal->cells().cellOfDay(12)));
        // An empty pointer proves that the handler ran and the calendar died inside its own
        // signal; getting this far means the press code returned without it.
        EXPECT_FALSE(watch);
        EXPECT_FALSE(selChanged);
    }
}

} // namespace
