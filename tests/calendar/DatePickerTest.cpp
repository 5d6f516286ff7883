/*
 * Checks the date picker from the side of a window that asks it for a date. Each test builds an
 * Opener, calls pick() on its DateBox to bring up the picker, and then drives the registered
 * window, mostly through chooseMonth and pressDay. A day press hands the date to the box that
 * asked last and closes the picker, so the helpers look the window up anew through the registry
 * instead of keeping a pointer. SetUp fixes the clock before a picker is shown, which makes July
 * 2026 the starting month.
 */
#include "CalendarTestSupport.h"
#include "calendar/CalendarWindows.h"
#include "calendar/DateBox.h"
#include "calendar/frmCalender.h"
#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"
#include "support/AppFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

const QString kPicker = QStringLiteral("frmCalender");

// A window with a date box and its ".." button, standing in for a dialog that takes dates.
struct Opener {
    Opener()
    {
        auto* layout = new QVBoxLayout(window.get());
        box = new DateBox(window.get());
        layout->addWidget(box);
        window->show();
    }
    // Owns the box as well, since Qt deletes a child with its parent. The initialiser runs before
    // the constructor's body, which already needs the window.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    DateBox* box = nullptr;
};

class DatePickerTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        registerCalendarWindows();
        // The year list is expected to reach six years either side of this date, 2020 to 2032, so
        // moving the date changes the numbers in the tests below.
        Clock::setFixed(QDateTime(QDate(2026, 7, 14), QTime(11, 0)));
    }

    static frmCalender* picker() { return WindowRegistry::instance().findAs<frmCalender>(kPicker); }
    // The name must be the list's short form: findText finds no entry for "July" and gives -1. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void chooseMonth(const QString& name)
    {
        QComboBox* box = picker()->cmbMonth;
        const int index = box->findText(name);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand.
        emit box->activated(index);
    }
    static void pressDay(int day, Qt::MouseButton button = Qt::LeftButton)
    {
        // The reference holds only until the press: a hit on a day closes the picker, so nothing
        // may use cal afterwards.
        stCalendar& cal = *picker()->Calendar1;
        PressCell(cal, cal.cells().cellOfDay(day), button);
    }
};

TEST_F(DatePickerTest, LoadShowsTheCurrentMonthWithoutASelectedDay)
{
    Opener opener;
    opener.box->pick();
    frmCalender* p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Calendar"));
    EXPECT_EQ(p->Frame1->title(), QStringLiteral("Select Date"));

    // Thirteen years around this one, ascending; July shows as "July", which is no entry.
    ASSERT_EQ(p->cmbYear->count(), 13);
    EXPECT_EQ(p->cmbYear->itemText(0), QStringLiteral("2020"));
    EXPECT_EQ(p->cmbYear->itemText(12), QStringLiteral("2032"));
    EXPECT_EQ(p->cmbYear->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(p->cmbMonth->currentText(), QStringLiteral("July"));
    EXPECT_EQ(p->cmbMonth->count(), 12);
    EXPECT_EQ(p->cmbMonth->itemText(6), QStringLiteral("Jul"));

    const stCalendar& cal = *p->Calendar1;
    EXPECT_EQ(cal.cYear(), 2026);
    EXPECT_EQ(cal.cMonth(), 7);
    EXPECT_EQ(cal.cDay(), 0);
    EXPECT_EQ(cal.DayCount(), 31);
    for (int d = 1; d <= cal.DayCount(); ++d)
        EXPECT_FALSE(cal.IsDaySel(d)) << d;
    EXPECT_EQ(cal.SelectionType(), 0);
    EXPECT_DOUBLE_EQ(cal.Font().pointSizeF(), 8.25);
    EXPECT_EQ(cal.geometry(), QRect(16, 48, 385, 281));
}

TEST_F(DatePickerTest, OnlyChosenListEntriesMoveTheCalendar)
{
    Opener opener;
    opener.box->pick();
    frmCalender* p = picker();
    stCalendar& cal = *p->Calendar1;

    chooseMonth(QStringLiteral("Mar"));
    EXPECT_EQ(cal.cMonth(), 3);
    chooseMonth(QStringLiteral("Jul"));
    EXPECT_EQ(cal.cMonth(), 7);

    // Typed texts change nothing; a text that is no list entry, such as "July", is not a month.
    p->cmbMonth->setEditText(QStringLiteral("Feb"));
    EXPECT_EQ(cal.cMonth(), 7);
    // The handler is called directly, so the text alone decides: it must match an entry exactly,
    // and "mar" fails on its case.
    for (const char* text : {"July", "mar", "Foo", ""}) {
        p->cmbMonth->setEditText(QLatin1String(text));
        p->cmbMonth_Click();
        EXPECT_EQ(cal.cMonth(), 7) << text;
    }

    p->cmbYear->setCurrentIndex(0);
    emit p->cmbYear->activated(0);
    EXPECT_EQ(cal.cYear(), 2020);
    p->cmbYear->setEditText(QStringLiteral("1999"));
    EXPECT_EQ(cal.cYear(), 2020);
}

TEST_F(DatePickerTest, TypingIntoTheBoxesAndLeavingThemTurnsNothing)
{
    Opener opener;
    opener.box->pick();
    frmCalender* p = picker();
    // Leaving a box by Tab is part of the test, and focus moves properly only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    stCalendar& cal = *p->Calendar1;
    struct Case {
        QComboBox* box;
        const char* typed;
        Qt::Key leaving;
    };
    const Case cases[] = {
        {p->cmbMonth, "Mar", Qt::Key_Return}, {p->cmbMonth, "Feb", Qt::Key_Enter}, {p->cmbMonth, "Apr", Qt::Key_Tab},
        {p->cmbYear, "2020", Qt::Key_Return}, {p->cmbYear, "2031", Qt::Key_Tab},   {p->cmbMonth, "M", Qt::Key_Return},
    };
    // The cases share one picker without a reset, so a typed text that turned the calendar would
    // also fail the cases after it.
    for (const Case& c : cases) {
        c.box->setFocus();
        c.box->lineEdit()->selectAll();
        QTest::keyClicks(c.box, QLatin1String(c.typed));
        QTest::keyClick(c.box, c.leaving);
        EXPECT_EQ(cal.cMonth(), 7) << c.typed;
        EXPECT_EQ(cal.cYear(), 2026) << c.typed;
    }

    // A pick from the list acts, by the mouse or by the keys.
    QComboBox* month = p->cmbMonth;
    month->showPopup();
    QAbstractItemView* list = month->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Rows count from zero, so row 2 is March. The popup has to be exposed first, or there is no
    // laid-out row to click.
    const QModelIndex march = list->model()->index(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(march).center());
    EXPECT_EQ(cal.cMonth(), 3);
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Down);
    EXPECT_EQ(cal.cMonth(), 4);
    p->cmbYear->setFocus();
    QTest::keyClick(p->cmbYear, Qt::Key_Up);
    // No fixed year is expected, because the typing above has already been at this box. The
    // calendar must agree with the box's text and have left 2026.
    EXPECT_EQ(cal.cYear(), p->cmbYear->currentText().toInt());
    EXPECT_NE(cal.cYear(), 2026);
}

TEST_F(DatePickerTest, ADayPressFillsOnlyTheOpenersBoxAndCloses)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        Opener opener, other;
        QSignalSpy changed(opener.box, &DateBox::dateChanged);
        opener.box->pick();
        pressDay(14, button);

        EXPECT_EQ(opener.box->date(), QDate(2026, 7, 14));
        EXPECT_EQ(opener.box->text(), DateText::toShort(QDate(2026, 7, 14)));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(gPickedDate, QDate(2026, 7, 14));
        EXPECT_FALSE(other.box->hasDate());
        EXPECT_TRUE(other.box->text().isEmpty());
        // The picker is gone and opened nothing else.
        EXPECT_EQ(picker(), nullptr);
        EXPECT_TRUE(WindowRegistry::instance().loadedNames().isEmpty());
        processEvents();
        EXPECT_EQ(::DatePicker::target(), nullptr);
    }
}

TEST_F(DatePickerTest, PressesOffTheDaysLeaveThePickerOpen)
{
    Opener opener;
    opener.box->pick();
    stCalendar& cal = *picker()->Calendar1;
    const int emptyCell = cal.cells().cellOfDay(cal.DayCount()) + 1;
    for (int cell : {0, 3, 6, emptyCell, 48}) {
        PressCell(cal, cell);
        // ASSERT rather than EXPECT: cal belongs to the picker, and pressing again after it closed
        // would use a dead reference.
        ASSERT_NE(picker(), nullptr) << cell;
    }
    EXPECT_FALSE(opener.box->hasDate());
}

TEST_F(DatePickerTest, ShowingTheOpenPickerAgainOnlyChangesWhoGetsTheDate)
{
    Opener first, second;
    first.box->pick();
    frmCalender* p = picker();
    chooseMonth(QStringLiteral("Mar"));

    second.box->pick();
    EXPECT_EQ(picker(), p);
    EXPECT_EQ(p->Calendar1->cMonth(), 3); // Load did not run again
    pressDay(5);
    EXPECT_EQ(second.box->date(), QDate(2026, 3, 5));
    EXPECT_FALSE(first.box->hasDate());

    // Closed and shown again, it opens at the current month.
    first.box->pick();
    chooseMonth(QStringLiteral("Mar"));
    // This leaves the picker without a date. The events run before the next pick(), so that the
    // old window is gone and a new one loads.
    picker()->close();
    processEvents();
    first.box->pick();
    EXPECT_EQ(picker()->Calendar1->cMonth(), 7);
}

TEST_F(DatePickerTest, AnOpenerClosedMeanwhileGetsNothing)
{
    auto opener = std::make_unique<Opener>();
    opener->box->pick();
    // The box dies while the picker is still open. The press must still set gPickedDate and close
    // the picker, with no box left to fill.
    opener.reset();
    pressDay(20);
    EXPECT_EQ(gPickedDate, QDate(2026, 7, 20));
    EXPECT_EQ(picker(), nullptr);
}

TEST_F(DatePickerTest, TheBoxShowsTheShortDateFormAndReadsBackAsTheSameDay)
{
    struct Case {
        QLocale locale;
        const char* text;
    };
    // 5 March is chosen with care: both numbers can be a month, so a day and month swapped on
    // reading would give 3 May, a valid but different date.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "3/5/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "05.03.2026"},
    };
    // A default-constructed QLocale copies the current default, which is process-wide and has to
    // be put back after the loop for the tests that follow.
    const QLocale saved;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        Opener opener;
        opener.box->pick();
        chooseMonth(QStringLiteral("Mar"));
        pressDay(5);
        EXPECT_EQ(opener.box->text(), QLatin1String(c.text)) << c.locale.name().toStdString();
        EXPECT_EQ(DateText::fromShort(opener.box->text()), QDate(2026, 3, 5)) << c.locale.name().toStdString();
        EXPECT_EQ(opener.box->date(), QDate(2026, 3, 5));
        EXPECT_TRUE(opener.box->isReadOnly());
    }
    QLocale::setDefault(saved);
}

} // namespace
