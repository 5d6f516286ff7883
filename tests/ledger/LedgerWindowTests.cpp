/*
 * Works the ledger window as a user would and checks the stored rows, the texts on screen and the
 * boxes it puts up. Choices, month steps, keys and the day menu change the ledger's date, currency
 * or view, and the labels and calendar cells are compared with the figures of that month. The
 * date, the view switches and the currencies are globals that outlive a window, so tests set some
 * of them directly and reload the form. Answers to message and input boxes must be queued before
 * the action that asks for them.
 */
#include "LedgerWindowFixture.h"

#include "core/CoreWindows.h"
#include "core/frmMain.h"
#include "ledger/frmSearchExpense.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LedgerWindowTest : public LedgerWindowFixture {
protected:
    // setCurrentIndex alone does not send activated, which QComboBox keeps for a choice by the
    // user, so the signal is sent by hand.
    void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QStringList entries(QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

TEST_F(LedgerWindowTest, LoadFillsTheBoxesAroundTheLedgerDateAndComputesTheMonth)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Groceries"), 150);
    amount(QDate(2026, 3, 5), QStringLiteral("Bus"), 25.5);
    amount(QDate(2026, 3, 12), QStringLiteral("Bonus"), -200);
    salary(QDate(2026, 3, 1), 500);
    note(QDate(2026, 3, 20), QStringLiteral("Pay rent"));
    note(QDate(2026, 3, 20), QStringLiteral("Call bank"));

    frmExpense* ledger = openLedger();
    ASSERT_NE(ledger, nullptr);
    // The first opening takes the ledger date from the clock, time included. The year box then
    // lists 16 years starting ten before that date, each with a leading space, so a text compared
    // with the box needs the space as well.
    EXPECT_EQ(gLedgerDate, QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    EXPECT_EQ(ledger->cmbYear->count(), 16);
    EXPECT_EQ(ledger->cmbYear->itemText(0), QStringLiteral(" 2016"));
    EXPECT_EQ(ledger->cmbYear->currentText(), QStringLiteral(" 2026"));
    EXPECT_EQ(entries(ledger->cmbMonth).join(QLatin1Char(',')), QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,July,Aug,Sep,Oct,Nov,Dec"));
    EXPECT_EQ(ledger->cmbMonth->currentIndex(), 2);
    EXPECT_EQ(entries(ledger->cmbCur), (QStringList{QStringLiteral("INR"), QStringLiteral("USD"), QStringLiteral("EUR")}));
    EXPECT_EQ(ledger->cmbCur->currentText(), QStringLiteral("INR"));
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/3/2026"));
    EXPECT_EQ(calendar(ledger)->cDay(), 5);

    EXPECT_EQ(spentMark(ledger, 5), 176); // 175.5, rounded half to even
    EXPECT_EQ(spentText(ledger, 5), QStringLiteral("150 spend for:Groceries\r\n25.5 spend for:Bus\r\n"));
    EXPECT_EQ(receivedMark(ledger, 12), 200);
    EXPECT_EQ(noteText(ledger, 20), QStringLiteral("Note Says:\r\nPay rent\r\nCall bank"));
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=175.5"));
    EXPECT_EQ(ledger->lblSalary->text(), QStringLiteral("Income=700"));
    EXPECT_EQ(ledger->lblNet->text(), QStringLiteral("Net=524.5"));

    // Later openings keep the day of the first one, also after midnight.
    Clock::setFixed(QDateTime(QDate(2026, 4, 2), QTime(0, 5)));
    ledger = openLedger();
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/3/2026"));
}

TEST_F(LedgerWindowTest, TellsTheMainWindowItsHelpAndShowsTheLegend)
{
    registerCoreWindows();
    registerLedgerWindows(); // in place of the main window's stand-ins, as the program does
    // The main window is loaded before the ledger, so that the ledger has a place to put its help
    // text and to be shown in.
    auto* main = qobject_cast<frmMain*>(WindowRegistry::instance().load(QStringLiteral("frmMain")));
    ASSERT_NE(main, nullptr);
    frmExpense* ledger = openLedger();
    EXPECT_TRUE(main->Label2->text().startsWith(QStringLiteral("Record your daily Expenditure here.")));
    EXPECT_FALSE(main->Frame2->isHidden());
    EXPECT_EQ(ledger->window(), main); // a list window of the main window
}

TEST_F(LedgerWindowTest, DaysAboveTwentyEightAndMonthChoices)
{
    gLedgerDate = QDateTime(QDate(2026, 1, 31), QTime(8, 0));
    frmExpense* ledger = openLedger();
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("31/1/2026"));
    EXPECT_EQ(calendar(ledger)->cDay(), 31);

    gLedgerDate = QDateTime(QDate(2026, 1, 30), QTime(8, 0));
    // Form_Load reads gLedgerDate again, which puts the open window on a new date without closing
    // it. February has no 30th, and the month choice lands on the 1st rather than on the 28th.
    ledger->Form_Load();
    choose(ledger->cmbMonth, 1);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("1/2/2026"));

    // The list starts at 2016, so index 12 is 2028, a leap year with 29 days in February.
    choose(ledger->cmbYear, 12);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("1/2/2028"));
    EXPECT_EQ(calendar(ledger)->DayCount(), 29);
}

TEST_F(LedgerWindowTest, MonthStepsWrapTheYear)
{
    struct Step {
        QDate from;
        bool forward;
        const char* date;
        const char* year;
    };
    // The first two cases cross a year end, one in each direction. 31 May has no counterpart in
    // June, so the step goes to 1 June.
    const Step steps[] = {
        {QDate(2026, 1, 10), false, "10/12/2025", " 2025"},
        {QDate(2026, 12, 10), true, "10/1/2027", " 2027"},
        {QDate(2026, 5, 31), true, "1/6/2026", " 2026"},
        {QDate(2026, 3, 15), false, "15/2/2026", " 2026"},
    };
    frmExpense* ledger = openLedger();
    for (const Step& s : steps) {
        gLedgerDate = QDateTime(s.from, QTime(9, 0));
        ledger->Form_Load();
        (s.forward ? ledger->cmdFwd : ledger->cmdBck)->click();
        EXPECT_EQ(ledger->lblDate->text(), QString::fromLatin1(s.date)) << s.from.toString().toStdString();
        EXPECT_EQ(ledger->cmbYear->currentText(), QString::fromLatin1(s.year));
        EXPECT_EQ(ledger->cmbYear->count(), 16);
    }

    // Past the first listed year the list moves along.
    gLedgerDate = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
    ledger->Form_Load();
    // Index 0 is 2016 in the year box and January in the month box. The step back then needs 2015,
    // which the list did not hold, so the list has to shift before the year can be shown.
    choose(ledger->cmbYear, 0);
    choose(ledger->cmbMonth, 0);
    ledger->cmdBck->click();
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("1/12/2015"));
    EXPECT_EQ(ledger->cmbYear->currentText(), QStringLiteral(" 2015"));
    ledger->cmdFwd->click();
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("1/1/2016"));
}

TEST_F(LedgerWindowTest, PressesOnTheStepButtonsStepOnceAndLeaveThemUp)
{
    gLedgerDate = QDateTime(QDate(2026, 3, 15), QTime(9, 0));
    frmExpense* ledger = openLedger();
    // mouseClick sends a press and a release, unlike click(), so a handler that reacted to the
    // press as well as to the click would step twice. One step back and two forward from March
    // must end in April.
    QTest::mouseClick(ledger->cmdBck, Qt::LeftButton);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("15/2/2026"));
    QTest::mouseClick(ledger->cmdFwd, Qt::LeftButton);
    QTest::mouseClick(ledger->cmdFwd, Qt::LeftButton);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("15/4/2026"));
    for (QPushButton* b : {ledger->cmdBck, ledger->cmdFwd}) {
        EXPECT_FALSE(b->isDown());
        // Painting that is switched off during a step has to be on again afterwards, or the button
        // would no longer be redrawn.
        EXPECT_TRUE(b->updatesEnabled());
    }
    // A press that is let go outside the button steps nowhere.
    QTest::mousePress(ledger->cmdBck, Qt::LeftButton);
    EXPECT_TRUE(ledger->cmdBck->isDown());
    QTest::mouseRelease(ledger->cmdBck, Qt::LeftButton, {}, QPoint(-50, -50));
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("15/4/2026"));
    EXPECT_FALSE(ledger->cmdBck->isDown());
}

// The months beside the shown one are read while the user looks; a step to one of them still
// shows it as it is stored at the step.
TEST_F(LedgerWindowTest, AStepShowsTheMonthAsStoredAtTheStepAfterItWasReadAhead)
{
    amount(QDate(2026, 2, 10), QStringLiteral("Rent"), 900);
    amount(QDate(2026, 4, 3), QStringLiteral("Tax"), 40);
    frmExpense* ledger = openLedger();
    ledger->show();
    QTest::qWait(150); // the user looks at March: February and April are read meanwhile
    // This row is stored after February was read ahead, so a step that showed the kept result
    // would give 900. The day must come to 900 + 60 = 960.
    amount(QDate(2026, 2, 10), QStringLiteral("Fuel"), 60);
    ledger->cmdBck->click();
    EXPECT_EQ(spentMark(ledger, 10), 960);
    EXPECT_EQ(spentText(ledger, 10), QStringLiteral("900 spend for:Rent\r\n60 spend for:Fuel\r\n"));
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=960"));

    QTest::qWait(150);
    ledger->cmdFwd->click();
    ledger->cmdFwd->click();
    EXPECT_EQ(spentMark(ledger, 3), 40);
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=40"));
    QTest::qWait(150);
    // The row is removed behind the window's back while April is shown. Two steps back without a
    // wait must show 900, not the 960 that February had when it was last on screen.
    exec(QStringLiteral("DELETE FROM ExpCalculator WHERE SpendOnItem = 'Fuel'"));
    ledger->cmdBck->click();
    ledger->cmdBck->click();
    EXPECT_EQ(spentMark(ledger, 10), 900);
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=900"));
}

// The amount boxes of a month read ahead are drawn ahead with it.
TEST_F(LedgerWindowTest, AStepToAMonthReadAheadDrawsNoAmountBoxAnew)
{
    amount(QDate(2026, 2, 10), QStringLiteral("Rent"), 900);
    amount(QDate(2026, 2, 11), QStringLiteral("Refund"), -35);
    amount(QDate(2026, 4, 3), QStringLiteral("Tax"), 40.5);
    frmExpense* ledger = openLedger();
    ledger->show();
    QTest::qWait(150);
    // grab paints the calendar at once, so the boxes that March needs are drawn before the first
    // count is taken.
    calendar(ledger)->grab();
    // Paints after the step and compares the count of box pictures with the one before it: equal
    // counts mean that the new month's boxes were there already. The wait at the end gives time to
    // read the next neighbours before the following step.
    const auto stepDrawsNoBox = [&](QPushButton* step) {
        const int drawn = calendar(ledger)->BoxPicturesDrawn();
        step->click();
        calendar(ledger)->grab();
        EXPECT_EQ(calendar(ledger)->BoxPicturesDrawn(), drawn);
        QTest::qWait(150);
    };
    stepDrawsNoBox(ledger->cmdBck);
    EXPECT_EQ(spentMark(ledger, 10), 900);
    EXPECT_EQ(receivedMark(ledger, 11), 35);
    stepDrawsNoBox(ledger->cmdFwd);
    stepDrawsNoBox(ledger->cmdFwd);
    EXPECT_EQ(spentMark(ledger, 3), 40); // 40.5, rounded half to even
}

TEST_F(LedgerWindowTest, ArrowKeysStepOnceWhereverTheFocusIs)
{
    frmExpense* ledger = openLedger();
    activate(ledger);
    // A combo box or a button would use the arrow keys itself, to change its entry or to move the
    // focus, so the ledger has to take them first. Right goes from March to April, and the two
    // Lefts end in February.
    ledger->cmbMonth->setFocus();
    QTest::keyClick(ledger->cmbMonth, Qt::Key_Right);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/4/2026"));
    EXPECT_EQ(ledger->cmbMonth->currentIndex(), 3);
    ledger->cmdNote->setFocus();
    QTest::keyClick(ledger->cmdNote, Qt::Key_Left);
    QTest::keyClick(ledger->cmdNote, Qt::Key_Left);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/2/2026"));
}

TEST_F(LedgerWindowTest, CurrencyBoxAndAnEmptyBaseCurrency)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Taxi"), 40, QStringLiteral("USD"));
    amount(QDate(2026, 3, 5), QStringLiteral("Tea"), 3, QStringLiteral("INR"));
    frmExpense* ledger = openLedger();
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=3"));
    ledger->cmbCur->setEditText(QStringLiteral("USD")); // typed: nothing until the next refresh
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=3"));
    // Stepping away and back recomputes March, and the recomputation takes the typed USD from the
    // box: 40 instead of 3.
    ledger->cmdFwd->click();
    ledger->cmdBck->click();
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=40"));
    choose(ledger->cmbCur, 0);
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=3"));

    // With no base currency and no listed ones the box is empty. The month is still computed, with
    // the empty currency taken as INR, which gives 3 again.
    gBaseCurrency.clear();
    gCurrencies.fill(QString());
    ledger = openLedger();
    EXPECT_EQ(ledger->cmbCur->count(), 0);
    EXPECT_EQ(ledger->cmbCur->currentText(), QString());
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=3")); // the default currency
}

TEST_F(LedgerWindowTest, ADayBeyondThe32BitRangeStaysMarkedWithItsText)
{
    amount(QDate(2026, 3, 3), QStringLiteral("House"), 3000000000.0);
    amount(QDate(2026, 3, 4), QStringLiteral("Bread"), 2);
    frmExpense* ledger = openLedger();
    // The mark is held at the largest 32-bit int instead of wrapping to a negative number. The
    // text and the month's figure come from the exact amounts, 3000000000 + 2.
    EXPECT_EQ(spentMark(ledger, 3), 2147483647);
    EXPECT_EQ(spentText(ledger, 3), QStringLiteral("3000000000 spend for:House\r\n"));
    EXPECT_EQ(spentMark(ledger, 4), 2);
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=3000000002"));
    // The day's box shows its total, not the most the calendar keeps.
    const MarkBox* box = calendar(ledger)->Text1(calendar(ledger)->cells().cellOfDay(3));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, QStringLiteral("+3000000000"));
}

TEST_F(LedgerWindowTest, SumsTooLargeToAddUpSaySoAndAreNeverShownWrapped)
{
    // Each amount fits a Money, whose largest value is about 922 trillion, but two of 600 trillion
    // add up to 1200 trillion and do not. The salary of 500 cannot bring the income back into
    // range, and the net is not given when its parts are not.
    amount(QDate(2026, 3, 3), QStringLiteral("Ship"), 600000000000000.0);
    amount(QDate(2026, 3, 3), QStringLiteral("Other ship"), 600000000000000.0);
    amount(QDate(2026, 3, 4), QStringLiteral("Sold ship"), -600000000000000.0);
    amount(QDate(2026, 3, 4), QStringLiteral("Sold other"), -600000000000000.0);
    amount(QDate(2026, 3, 5), QStringLiteral("Bread"), 2);
    salary(QDate(2026, 3, 1), 500);
    frmExpense* ledger = openLedger();
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=too large to add up"));
    EXPECT_EQ(ledger->lblSalary->text(), QStringLiteral("Income=too large to add up"));
    EXPECT_EQ(ledger->lblNet->text(), QStringLiteral("Net=too large to add up"));

    stCalendar* cal = calendar(ledger);
    const MarkBox* spent = cal->Text1(cal->cells().cellOfDay(3));
    const MarkBox* received = cal->Text2(cal->cells().cellOfDay(4));
    ASSERT_NE(spent, nullptr);
    ASSERT_NE(received, nullptr);
    // The sign still tells spent from received when the sum itself cannot be shown. Day 5 below
    // keeps its figure, since the failure belongs to a day's own sum.
    EXPECT_EQ(spent->text, QStringLiteral("+?"));
    EXPECT_EQ(received->text, QStringLiteral("-?"));
    EXPECT_EQ(spentText(ledger, 3), QStringLiteral("600000000000000 spend for:Ship\r\n600000000000000 spend for:Other ship\r\n"));
    EXPECT_EQ(cal->Text1(cal->cells().cellOfDay(5))->text, QStringLiteral("+2"));

    // Only the figures of the month that holds them.
    ledger->cmdFwd->click();
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=0"));
    EXPECT_EQ(ledger->lblNet->text(), QStringLiteral("Net=0"));
}

TEST_F(LedgerWindowTest, TheFiguresKeepClearOfEachOtherAndOfTheSeparatorAtAnyLength)
{
    // The most a month can hold: every day at the largest day total the ledger accepts.
    const double dayMost = 2147483647.4999;
    // At four decimals dayMost is the largest amount that still rounds to 2147483647. Times 31
    // days it makes 66571993072.4969, and the salary of 999999999.9999 on top makes
    // 67571993072.4968.
    const struct {
        const char* what;
        double spentEachDay, receivedEachDay, spentOnce, receivedOnce, salary;
        const char* income;
        const char* expenditure;
        const char* net;
    } cases[] = {
        {"a short loss", 0, 0, 1500.75, 0, 0, "Income=0", "Expenditure=1500.75", "Net=-1500.75"},
        {"the most spent", dayMost, 0, 0, 0, 0, "Income=0", "Expenditure=66571993072.4969", "Net=-66571993072.4969"},
        {"the most of both", dayMost, dayMost, 0, 0, 0, "Income=66571993072.4969", "Expenditure=66571993072.4969", "Net=0"},
        {"the most received and a salary", 0, dayMost, 0, 0, 999999999.9999, "Income=67571993072.4968", "Expenditure=0",
         "Net=67571993072.4968"},
        {"too large to add up", 6e14, 6e14, 6e14, -6e14, 0, "Income=too large to add up", "Expenditure=too large to add up",
         "Net=too large to add up"},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM ExpCalculator"));
        exec(QStringLiteral("DELETE FROM Salary"));
        for (int d = 1; d <= 31; ++d) {
            // A zero in the table means that no row is stored. Storing it would not be the same,
            // since an amount of 0 is listed as received. receivedEachDay is given positive and
            // negated on storing, while receivedOnce already carries its minus.
            if (c.spentEachDay)
                amount(QDate(2026, 3, d), QStringLiteral("spent"), c.spentEachDay);
            if (c.receivedEachDay)
                amount(QDate(2026, 3, d), QStringLiteral("received"), -c.receivedEachDay);
        }
        for (double once : {c.spentOnce, c.receivedOnce})
            if (once)
                amount(QDate(2026, 3, 2), QStringLiteral("once"), once);
        if (c.salary)
            salary(QDate(2026, 3, 1), c.salary);
        frmExpense* ledger = openLedger();
        EXPECT_EQ(ledger->lblSalary->text(), QLatin1String(c.income)) << c.what;
        EXPECT_EQ(ledger->lblSpend->text(), QLatin1String(c.expenditure)) << c.what;
        EXPECT_EQ(ledger->lblNet->text(), QLatin1String(c.net)) << c.what;

        // Each figure is shown whole, after the one before it, and the separator comes after the last.
        int clearFrom = ledger->Line2->geometry().right();
        // The labels are checked from left to right, each against the end of the one before. The
        // end is taken from sizeHint, the width the text needs, since a label may be wider than
        // its text.
        for (QLabel* figure : {ledger->lblSalary, ledger->lblSpend, ledger->lblNet}) {
            EXPECT_GE(figure->width(), figure->sizeHint().width()) << c.what;
            EXPECT_GT(figure->x(), clearFrom) << c.what << " " << figure->text().toStdString();
            clearFrom = figure->x() + figure->sizeHint().width();
        }
        EXPECT_GT(ledger->Line3->geometry().left(), clearFrom) << c.what;
        // The separator may move right for long figures but must not fall short of 10560 twips, or
        // 704 pixels, with one pixel allowed.
        EXPECT_GE(ledger->Line3->x(), 10560 / 15 - 1) << c.what;
        // The frame of the row below ends where the separator stands.
        EXPECT_EQ(ledger->Shape1->geometry().right(), ledger->Line3->geometry().center().x()) << c.what;
    }
}

TEST_F(LedgerWindowTest, ViewButtonsSwitchOneViewAtATime)
{
    frmExpense* ledger = openLedger();
    ledger->cmdAmt->click();
    EXPECT_TRUE(gShowSpent);
    EXPECT_EQ(ledger->cmdAmt->text(), QStringLiteral("Normal View"));
    EXPECT_TRUE(ledger->cmdAmt->font().bold());
    EXPECT_EQ(ledger->cmdAmt->palette().color(QPalette::Button), QColor(0, 255, 0));

    // Turning one view on has to turn the others off and give their buttons back their captions
    // and plain font. cmdAmt keeps its green colour in either state.
    ledger->cmdNote->click();
    EXPECT_TRUE(gShowNotes);
    EXPECT_FALSE(gShowSpent || gShowReceived);
    EXPECT_EQ(ledger->cmdAmt->text(), QStringLiteral("&Spend amount details"));
    EXPECT_FALSE(ledger->cmdAmt->font().bold());
    EXPECT_EQ(ledger->cmdAmt->palette().color(QPalette::Button), QColor(0, 255, 0));
    EXPECT_EQ(ledger->cmdNote->text(), QStringLiteral("Normal View"));
    EXPECT_EQ(ledger->cmdAmtRcvd->text(), QStringLiteral("&Received amount details"));

    ledger->cmdNote->click();
    EXPECT_FALSE(gShowNotes);
    EXPECT_EQ(ledger->cmdNote->text(), QStringLiteral("&Note Details"));

    // A view left on shows as such when the window opens again.
    ledger->cmdAmtRcvd->click();
    // The switch is a global, so the new window starts in the received view. Its spent button
    // reads "Details" with a capital letter on opening, where the button switched off above reads
    // "details".
    ledger = openLedger();
    EXPECT_EQ(ledger->cmdAmtRcvd->text(), QStringLiteral("Normal View"));
    EXPECT_EQ(ledger->cmdAmt->text(), QStringLiteral("&Spend amount Details"));
}

TEST_F(LedgerWindowTest, RightPressOpensTheMenuForTheSelectedDay)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Groceries"), 1500);
    amount(QDate(2026, 3, 5), QStringLiteral("Bonus"), -2000);
    amount(QDate(2026, 3, 12), QStringLiteral("Other day"), 7);
    frmExpense* ledger = openLedger();

    // The press is on day 12, but the box tells of day 5, the selected one: a right press opens
    // the menu without moving the selection.
    dayMenu(ledger, 12, QStringLiteral("View Amount Details"));
    EXPECT_EQ(menusShown, 1);
    const auto box = ui->takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Amount Details"));
    EXPECT_EQ(box.style, int(Msg::OKOnly));
    EXPECT_EQ(box.prompt, QStringLiteral("Amount Spend:1500INR for: Groceries\r\nAmount Received:2000INR as: Bonus\r\n"));
    EXPECT_EQ(calendar(ledger)->cDay(), 5);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/3/2026"));

    // A left press selects; the menu then acts on the new day.
    press(ledger, 12, Qt::LeftButton);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("12/3/2026"));
    dayMenu(ledger, 5, QStringLiteral("View Amount Details"));
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Amount Spend:7INR for: Other day\r\n"));

    // In another currency the day has nothing to show.
    press(ledger, 5, Qt::LeftButton);
    ledger->cmbCur->setEditText(QStringLiteral("USD"));
    // The menu reads the currency box as it stands, so the typed USD counts without a refresh; no
    // row of the day matches, and no box appears.
    dayMenu(ledger, 5, QStringLiteral("View Amount Details"));
    EXPECT_EQ(ui->pending(), 0u);

    // The main window's Add New pops up the same menu.
    ledger->metaObject()->invokeMethod(ledger, "popupAmountMenu", Q_ARG(QPoint, QPoint(10, 10)));
    // The call above goes by name, so popupAmountMenu has to stay known to Qt's meta-object system
    // with a QPoint as its argument. With the three right presses before it, it makes four menus.
    EXPECT_EQ(menusShown, 4);
}

TEST_F(LedgerWindowTest, DeleteAmountTakesOnlyTheShownCurrencyAfterYes)
{
    const QDate d(2026, 3, 5);
    amount(d, QStringLiteral("Groceries"), 1500);
    amount(d, QStringLiteral("Bonus"), -2000);
    amount(d, QStringLiteral("Taxi"), 40, QStringLiteral("USD"));
    amount(d.addDays(1), QStringLiteral("next day"), 9);
    amount(d, QStringLiteral("Bob's"), 5, QStringLiteral("INR"), other);
    frmExpense* ledger = openLedger();

    // The answer is queued first because the question comes up while the menu action is still
    // running. A No leaves the five rows alone, and No is also the preselected button, so that
    // Enter pressed in haste does not delete.
    ui->answerMessage(Msg::No);
    dayMenu(ledger, 20, QStringLiteral("Delete Amount"));
    const auto question = ui->takeBox();
    EXPECT_EQ(question.prompt, QStringLiteral("Are you sure you want to continue?"));
    EXPECT_EQ(question.title, QStringLiteral("Confirm"));
    EXPECT_EQ(question.style, int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 5);

    ui->answerMessage(Msg::Yes);
    dayMenu(ledger, 20, QStringLiteral("Delete Amount"));
    ui->takeBox();
    const auto done = ui->takeBox();
    EXPECT_EQ(done.prompt, QStringLiteral("Amount deleted"));
    EXPECT_EQ(done.title, QStringLiteral("Amount"));
    // The user had four rows: Groceries and Bonus go, the USD taxi and the next day's row stay.
    // Received amounts are deleted together with spent ones.
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Uid = ?"), {uid}), 2);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Curr = 'USD'")), 1);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Uid = ?"), {other}), 1);
    EXPECT_EQ(spentMark(ledger, 5), 0);
    EXPECT_EQ(marks(ledger, 5) & 6, 0);
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=9"));
}

TEST_F(LedgerWindowTest, NotesOfTheDay)
{
    const QDate d(2026, 3, 5);
    frmExpense* ledger = openLedger();

    // "0" is also the default text of the box, yet it is an answer and is stored; cancelling
    // stores nothing. Two notes come from the menu and one from the direct insert below, which
    // makes the count of 3.
    ui->answerInput(QStringLiteral("0"));
    dayMenu(ledger, 9, QStringLiteral("Add Notes"));
    const auto input = ui->takeBox();
    EXPECT_EQ(input.prompt, QStringLiteral("Enter Note"));
    EXPECT_EQ(input.title, QStringLiteral("Note"));
    EXPECT_EQ(input.defaultText, QStringLiteral("0"));
    EXPECT_EQ(input.maxLength, 1000) << "the box holds a note to its stated maximum";
    ui->answerInput(QStringLiteral("Pay O'Brien's rent"));
    dayMenu(ledger, 9, QStringLiteral("Add Notes"));
    ui->takeBox();
    ui->cancelInput();
    dayMenu(ledger, 9, QStringLiteral("Add Notes"));
    ui->takeBox();
    note(d, QStringLiteral("Important one"), QStringLiteral("Important"));
    EXPECT_EQ(count(QStringLiteral("Notes"), QStringLiteral("Uid = ? AND [Date] = ?"), {uid, d}), 3);
    // The third note went straight into the table, so the calendar still has the texts of its last
    // refresh. View Notes reads the table and lists all three.
    EXPECT_EQ(noteText(ledger, 5), QStringLiteral("Note Says:\r\n0\r\nPay O'Brien's rent"));
    EXPECT_NE(marks(ledger, 5) & 8, 0);

    dayMenu(ledger, 9, QStringLiteral("View Notes"));
    const auto view = ui->takeBox();
    EXPECT_EQ(view.prompt, QStringLiteral("Note says:\r\n0\r\nPay O'Brien's rent\r\nImportant one"));
    EXPECT_EQ(view.title, QStringLiteral("Notes"));

    note(d, QStringLiteral("Bob's"), QString(), other);
    ui->answerMessage(Msg::Yes);
    dayMenu(ledger, 9, QStringLiteral("Delete Notes"));
    ui->takeBox();
    EXPECT_EQ(ui->takeBox().prompt, QStringLiteral("Notes deleted"));
    EXPECT_EQ(count(QStringLiteral("Notes"), QStringLiteral("Uid = ?"), {uid}), 0);
    EXPECT_EQ(count(QStringLiteral("Notes")), 1);
    EXPECT_EQ(marks(ledger, 5) & 8, 0);
    EXPECT_EQ(noteText(ledger, 5), QString());

    // A note the database refuses is reported.
    exec(QStringLiteral("CREATE TRIGGER refuse_notes BEFORE INSERT ON Notes BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger makes SQLite reject the insert, so the input box is followed by an error box and
    // no note is stored.
    ui->answerInput(QStringLiteral("lost?"));
    dayMenu(ledger, 9, QStringLiteral("Add Notes"));
    ui->takeBox();
    const auto refused = ui->takeBox();
    EXPECT_EQ(refused.prompt, QStringLiteral("Error in Recording the Note.. Check the Fields"));
    EXPECT_EQ(refused.style, int(Msg::Exclamation));
}

TEST_F(LedgerWindowTest, SearchBoxAndTheDefaultButton)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Rent"), 100);
    frmExpense* ledger = openLedger();
    activate(ledger);
    EXPECT_EQ(ledger->txtSearch->text(), QStringLiteral("<Search String>"));
    // The prompt text is still in the box, and it has to count as no search.
    ledger->cmdSearch->click();
    EXPECT_FALSE(WindowRegistry::instance().isLoaded(QStringLiteral("frmSearchExpense")));

    ledger->txtSearch->setFocus();
    EXPECT_EQ(ledger->txtSearch->text(), QString());
    QTest::keyClick(ledger->txtSearch, Qt::Key_Return); // nothing typed yet: ">>"
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/4/2026"));
    ledger->cmdBck->click();
    ledger->txtSearch->setFocus();
    // Typing makes the search button the default one, so Return searches and the date stays at 5
    // March; with the empty box Return went to the step forward.
    QTest::keyClicks(ledger->txtSearch, QStringLiteral("rent"));
    QTest::keyClick(ledger->txtSearch, Qt::Key_Return);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("5/3/2026"));
    EXPECT_TRUE(WindowRegistry::instance().isLoaded(QStringLiteral("frmSearchExpense")));
    EXPECT_EQ(ledger->defaultButton(), ledger->cmdSearch);

    ledger->cmdFwd->setFocus();
    ledger->txtSearch->setFocus();
    EXPECT_EQ(ledger->txtSearch->text(), QString()); // emptied every time it gets the focus
    ledger->cmdSearch->click();                       // empty: nothing
}

TEST_F(LedgerWindowTest, EveryClickThatStartsANewSearchEmptiesTheBox)
{
    amount(QDate(2026, 3, 5), QStringLiteral("Rent"), 100);
    amount(QDate(2026, 3, 6), QStringLiteral("Dentist"), 40);
    frmExpense* ledger = openLedger();
    QWidget* main = ledger->window();
    activate(main);
    // Goes through the mouse and the keyboard, because the box is emptied by focus and click
    // events that a plain setText would not produce.
    const auto search = [&](const QString& text) {
        QTest::mouseClick(ledger->txtSearch, Qt::LeftButton);
        EXPECT_EQ(ledger->txtSearch->text(), QString()) << "before " << text.toStdString();
        QTest::keyClicks(ledger->txtSearch, text);
        EXPECT_EQ(ledger->txtSearch->text(), text);
        QTest::keyClick(ledger->txtSearch, Qt::Key_Return);
        auto* found = window<frmSearchExpense>("frmSearchExpense");
        EXPECT_NE(found, nullptr) << text.toStdString();
        return found;
    };
    const auto ok = [&](frmSearchExpense* found) {
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(found));
        QTest::mouseClick(found->Command1, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(window<frmSearchExpense>("frmSearchExpense"), nullptr);
    };

    // Back from the search window, the window system hands the ledger the focus again
    // before the click.
    ok(search(QStringLiteral("Rent")));
    activate(main);
    frmSearchExpense* found = search(QStringLiteral("Dentist"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gridMain->item(0, 2)->text(), QStringLiteral("Dentist"));

    // Or the click comes first and the activation follows it (no window manager).
    ok(found);
    // No activation comes before this click, so the focus event that follows finds a box that was
    // just emptied. It must leave the box ready for typing.
    QTest::mouseClick(ledger->txtSearch, Qt::LeftButton);
    activate(main);
    EXPECT_EQ(ledger->txtSearch->text(), QString());
    QTest::keyClicks(ledger->txtSearch, QStringLiteral("Rent"));
    EXPECT_EQ(ledger->txtSearch->text(), QStringLiteral("Rent"));

    // After a dialog of the ledger has closed.
    menuChoice = QStringLiteral("Add Reminder Notes");
    // The menu is opened directly instead of through dayMenu, so menuChoice is cleared by hand.
    // The dialog takes the focus off the ledger, and the first click after it must count as the
    // start of a new search.
    ledger->popupAmountMenu(QPoint(10, 10));
    menuChoice.clear();
    QWidget* dialog = window<QWidget>("frmNoteReminder");
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    dialog->close();
    processEvents();
    activate(main);
    QTest::mouseClick(ledger->txtSearch, Qt::LeftButton);
    EXPECT_EQ(ledger->txtSearch->text(), QString());

    // A click while the search is being typed only moves the cursor.
    QTest::keyClicks(ledger->txtSearch, QStringLiteral("Dent"));
    QTest::mouseClick(ledger->txtSearch, Qt::LeftButton);
    EXPECT_EQ(ledger->txtSearch->text(), QStringLiteral("Dent"));
}

// What a box shows at rest is readable whole: its text plus the frame and margins fit its width.
TEST_F(LedgerWindowTest, SearchPromptIsShownWhole)
{
    frmExpense* ledger = openLedger();
    QLineEdit* box = ledger->txtSearch;
    // The style is asked how large a line edit must be for this text, so the check holds for
    // whatever frame and font are in use. The content width is the text's advance plus the inner
    // margins on both sides.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QMargins margins = box->textMargins();
    const int lineEditMargin = 2; // QLineEdit's own space on each side of its text
    const QSize text(box->fontMetrics().horizontalAdvance(box->text()) + 2 * lineEditMargin + margins.left() + margins.right(),
                     box->fontMetrics().height());
    const QSize needed = box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, box);
    EXPECT_LE(needed.width(), box->width()) << qPrintable(box->text());
    EXPECT_EQ(box->geometry().right() < ledger->cmdSearch->x() || box->y() >= ledger->cmdSearch->geometry().bottom(), true)
        << "the box runs under its button";
}

TEST_F(LedgerWindowTest, ResizingFitsTheCalendarToTheWindow)
{
    frmExpense* ledger = openLedger();
    // The calendar keeps 8 pixels free at the right and bottom edges, so its size is the window's
    // size less its own position and those 8.
    ledger->resize(900, 640);
    EXPECT_EQ(calendar(ledger)->width(), 900 - calendar(ledger)->x() - 8);
    EXPECT_EQ(calendar(ledger)->height(), 640 - calendar(ledger)->y() - 8);
    ledger->resize(100, 100); // held to the smallest size
    EXPECT_GE(ledger->width(), 206);
    EXPECT_GE(calendar(ledger)->width(), 0);
}

} // namespace
