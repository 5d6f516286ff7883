/*
 * Gives window tests a ledger that can be worked without a person at the screen. SetUp registers
 * the windows, fixes the clock at 5 March 2026, 10:30, and replaces the way the day menu is run,
 * so that a right press chooses the entry named in menuChoice instead of waiting for input. The
 * helpers turn a day number into a calendar cell, either to press on it or to read what the cell
 * holds.
 */
#pragma once
#include "LedgerFixture.h"

#include "calendar/stCalendar.h"
#include "ledger/LedgerWindows.h"
#include "ledger/frmExpense.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>

// The ledger's windows registered, a fixed clock, and ways to drive the calendar and the day menu.
class LedgerWindowFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        registerLedgerWindows();
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
        // An empty menuChoice stands for a menu closed without a choice; it is still counted. The
        // hook is static and captures this, so TearDown must remove it before the fixture is
        // destroyed.
        frmExpense::setMenuRunner([this](QMenu& menu, const QPoint&) {
            ++menusShown;
            if (menuChoice.isEmpty())
                return;
            for (QAction* a : menu.actions())
                if (a->text() == menuChoice)
                    a->trigger();
        });
    }
    void TearDown() override
    {
        frmExpense::setMenuRunner({});
        LedgerFixture::TearDown();
    }

    // Opens the ledger as the Expense button does.
    frmExpense* openLedger()
    {
        // EXPECT_NE records a failure but goes on, so the resize is guarded and a caller may
        // receive null. The fixed size gives the tests the same layout to measure.
        frmExpense* ledger = frmExpense::reopen();
        EXPECT_NE(ledger, nullptr);
        if (ledger)
            ledger->resize(760, 520);
        return ledger;
    }
    // Shows the window as the active one, so that it has the keyboard focus.
    void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    stCalendar* calendar(frmExpense* ledger) { return ledger->stCalendar1; }

    // The centre of a day's cell, in the calendar's pixels.
    QPoint dayPoint(frmExpense* ledger, int day)
    {
        // Cells run in rows of seven and their sizes are in twips, 15 to a pixel. Cell 9 is in
        // column 2 of row 1, so its centre lies 2.5 cell widths across and 1.5 cell heights down.
        stCalendar* cal = calendar(ledger);
        const int cell = cal->cells().cellOfDay(day);
        const double x = (cell % 7 + 0.5) * cal->CellWidth() / 15.0;
        const double y = (cell / 7 + 0.5) * cal->CellHeight() / 15.0;
        return QPoint(int(x), int(y));
    }
    void press(frmExpense* ledger, int day, Qt::MouseButton button)
    {
        QTest::mousePress(calendar(ledger), button, Qt::NoModifier, dayPoint(ledger, day));
        QTest::mouseRelease(calendar(ledger), button, Qt::NoModifier, dayPoint(ledger, day));
    }
    // Right-presses a day and chooses an entry of the day menu.
    void dayMenu(frmExpense* ledger, int day, const QString& entry)
    {
        // The choice has to be set before the press, since the menu runs inside it, and cleared
        // afterwards so that the next menu does not repeat it.
        menuChoice = entry;
        press(ledger, day, Qt::RightButton);
        menuChoice.clear();
    }

    int spentMark(frmExpense* ledger, int day) { return calendar(ledger)->cells().spentAmount[calendar(ledger)->cells().cellOfDay(day)]; }
    int receivedMark(frmExpense* ledger, int day)
    {
        return calendar(ledger)->cells().receivedAmount[calendar(ledger)->cells().cellOfDay(day)];
    }
    QString spentText(frmExpense* ledger, int day) { return calendar(ledger)->cells().spentText[calendar(ledger)->cells().cellOfDay(day)]; }
    QString noteText(frmExpense* ledger, int day) { return calendar(ledger)->cells().noteText[calendar(ledger)->cells().cellOfDay(day)]; }
    // A set of bits: the tests read 2 and 4 together as the amount marks and 8 as the note mark.
    int marks(frmExpense* ledger, int day) { return calendar(ledger)->cells().marks[calendar(ledger)->cells().cellOfDay(day)]; }

    template <class T> T* window(const char* name) { return WindowRegistry::instance().findAs<T>(QString::fromLatin1(name)); }

    QString menuChoice;
    int menusShown = 0;
};
