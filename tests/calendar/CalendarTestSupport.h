#pragma once
// Shared by the calendar tests: a fixed day, a shown calendar with cells of a known size,
// presses on cells and pixels of the calendar's picture.
#include "calendar/PropertyBag.h"
#include "calendar/stCalendar.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A calendar of 421 x 281 pixels has cells of 900 x 600 twips: 60 x 40 pixels.
inline constexpr int kCellPx = 60;
inline constexpr int kCellPy = 40;
inline const QDate kToday(2026, 3, 18);

// The pixel at the centre of a cell, in the calendar's own coordinates.
inline QPoint CellCentre(const stCalendar& cal, int cell)
{
    const double x = cal.CellWidth() * ((cell % 7) + 0.5) / Twips::PerPixel;
    const double y = cal.CellHeight() * ((cell / 7) + 0.5) / Twips::PerPixel;
    return QPoint(int(x), int(y)) + cal.contentsRect().topLeft();
}

inline void PressCell(stCalendar& cal, int cell, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
{
    QTest::mouseClick(&cal, button, keys, CellCentre(cal, cell));
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(kToday, QTime(9, 30)));
        gShowSpent = gShowReceived = gShowNotes = false;
    }
    void TearDown() override
    {
        gShowSpent = gShowReceived = gShowNotes = false;
        Clock::reset();
    }

    // A shown calendar on year-month with `day` selected (0: none), read from stored
    // properties as a host loads it.
    static std::unique_ptr<stCalendar> shownCalendar(int year, int month, int day, int selectionType = 0)
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("cYear"), year);
        bag.WriteProperty(QStringLiteral("cMonth"), month);
        bag.WriteProperty(QStringLiteral("cDay"), day);
        bag.WriteProperty(QStringLiteral("SelectionType"), selectionType);
        auto cal = std::make_unique<stCalendar>();
        cal->ReadProperties(bag);
        cal->resize(7 * kCellPx + 1, 7 * kCellPy + 1);
        cal->show();
        return cal;
    }

    static void press(stCalendar& cal, int cell, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        PressCell(cal, cell, button, keys);
    }
    static int dayCell(const stCalendar& cal, int day) { return cal.cells().cellOfDay(day); }

    // The top-left pixel of a cell in a calendar made by shownCalendar.
    static QPoint cellPixel(int cell) { return {(cell % 7) * kCellPx, (cell / 7) * kCellPy}; }
    static QColor pixel(const stCalendar& cal, QPoint at) { return cal.surface().pixelColor(at); }
    // How many pixels of a cell (made by shownCalendar) have the colour.
    static int countInCell(const stCalendar& cal, int cell, const QColor& color)
    {
        int n = 0;
        const QPoint origin = cellPixel(cell);
        for (int dy = 0; dy < kCellPy; ++dy)
            for (int dx = 0; dx < kCellPx; ++dx)
                n += cal.surface().pixelColor(origin + QPoint(dx, dy)) == color ? 1 : 0;
        return n;
    }

    // The mark boxes the calendar shows, of both kinds.
    static int markBoxCount(const stCalendar& cal)
    {
        int n = 0;
        for (int cell = 0; cell < CalendarCells::Count; ++cell)
            n += (cal.Text1(cell) ? 1 : 0) + (cal.Text2(cell) ? 1 : 0);
        return n;
    }

    static std::vector<int> selectedDays(const stCalendar& cal)
    {
        std::vector<int> days;
        for (int d = 1; d <= cal.DayCount(); ++d)
            if (cal.IsDaySel(d))
                days.push_back(d);
        return days;
    }
};
