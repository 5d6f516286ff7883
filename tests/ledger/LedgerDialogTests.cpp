/*
 * Drives the ledger's amount and note dialogs through their own widgets and checks what reaches
 * the database, the ledger's figures and the message boxes. A test opens the ledger, opens a
 * dialog from a day's menu, fills its fields and clicks Command1. Where the dialog should close,
 * pending events are run before its window is looked up by name again. Message boxes are collected
 * by ui, so a test either takes the expected one or checks that nothing is pending. Most of the
 * tests work on 5 March 2026, which the dialogs show as 3/5/2026.
 */
#include "LedgerWindowFixture.h"

#include "ledger/frmExpenseAdd.h"
#include "ledger/frmNoteReminder.h"
#include "support/BoxChecks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AmountDialogTest : public LedgerWindowFixture {
protected:
    // Opens the add-amount dialog from the day menu: "Y" spent, "N" received.
    frmExpenseAdd* openAmount(frmExpense* ledger, bool received)
    {
        dayMenu(ledger, 1, received ? QStringLiteral("Add Amount Recieved") : QStringLiteral("Add Amount Spend"));
        // The lookup gives null when no such window is open, which the tests also use to prove
        // that a dialog has closed.
        return window<frmExpenseAdd>("frmExpenseAdd");
    }
    // The dialog must not be null. Events run after the click so that closing takes effect, so
    // callers should look the window up again afterwards instead of using the old pointer.
    void ok(frmExpenseAdd* dialog, const QString& amount, const QString& description, const QString& currency = QStringLiteral("INR"))
    {
        dialog->Text1->setText(amount);
        dialog->Text2->setText(description);
        dialog->cmbCur->setEditText(currency);
        dialog->Command1->click();
        processEvents();
    }
};

TEST_F(AmountDialogTest, StoresSpentAndReceivedAmountsOnItsDay)
{
    frmExpense* ledger = openLedger();
    frmExpenseAdd* dialog = openAmount(ledger, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Expense"));
    EXPECT_EQ(dialog->Text3->text(), QStringLiteral("3/5/2026"));
    EXPECT_FALSE(dialog->Text3->isEnabled());
    EXPECT_EQ(dialog->cmbCur->currentText(), QStringLiteral("INR"));
    EXPECT_EQ(dialog->cmbCur->count(), 3); // the slots in order, the base currency in its own place
    EXPECT_EQ(dialog->cmbCur->itemText(0), QStringLiteral("USD"));
    ok(dialog, QStringLiteral("2000"), QStringLiteral("Bonus"));
    EXPECT_EQ(window<frmExpenseAdd>("frmExpenseAdd"), nullptr);
    // Money received is stored with its sign turned: 2000 typed becomes -2000 in the table, while
    // the day's received mark shows it as 2000 again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM ExpCalculator WHERE SpendOnItem = 'Bonus'")).toDouble(), -2000);
    EXPECT_EQ(receivedMark(ledger, 5), 2000);

    // Spent, in another currency than the ledger's: stored there, the figures stay.
    dialog = openAmount(ledger, false);
    ok(dialog, QStringLiteral("12.5"), QString(), QStringLiteral("USD"));
    // In SQL a NULL never equals '', so this also proves that a description left out is stored as
    // an empty string.
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Curr = 'USD' AND Amount = 12.5 AND SpendOnItem = ''")), 1);
    // Neither row counts here: the 2000 was received, and the 12.5 is in USD.
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=0"));
    EXPECT_EQ(ui->pending(), 0u);
}

TEST_F(AmountDialogTest, BadAmountsAreRefusedWithTheReasonAndStoreNothing)
{
    // Fills the day close to its limit of 2147483647, leaving room for 147483647 more, so that the
    // day's total can be tested with an amount that is allowed by itself.
    amount(QDate(2026, 3, 5), QStringLiteral("stored"), 2000000000);
    const QString failed = QStringLiteral("Error in Adding the details.. Check the Fields\n\nThe amount ");
    const QString notANumber = failed + QStringLiteral("is not a number.");
    const QString decimals = failed + QStringLiteral("has more than four decimals.");
    const QString zero = failed + QStringLiteral("is zero.");
    const QString tooLarge =
        failed + QStringLiteral("has more than nine digits before the decimal point (the largest amount is 999999999.9999).");
    const QString daySpent =
        QStringLiteral("Error in Adding the details.. Check the Fields\n\nThe day's total of amounts spent would be more than 2147483647.");
    // Each row gives one typed text, its direction and the message expected. The reason matters as
    // well as the refusal: 0.0000 has four decimals and is reported as zero, while 0.00001 has
    // five and is reported for its decimals. 147483648 has only nine digits, so it passes the size
    // limit and fails on the day's total, 2147483648.
    const struct {
        const char* typed;
        bool received;
        QString message; // empty: the dialog closes without a word
    } cases[] = {
        {"", false, {}},
        {"abc", false, notANumber},
        {"1,000", false, notANumber},
        {"1e3", false, notANumber},
        {"-5", true, notANumber}, // a minus typed for money received gives two signs
        {"12 000", false, notANumber},
        {"$5", false, notANumber},
        {"0", false, zero},
        {"0", true, zero},
        {"0.0000", false, zero},
        {"0.00001", false, decimals}, // would round to an invisible zero, listed as received
        {"12.34567", true, decimals}, // would be rounded without a word
        {"1000000000", false, tooLarge},
        {"3000000000", true, tooLarge},
        {"147483648", false, daySpent}, // fits alone, not beside the 2000000000 stored that day
    };
    frmExpense* ledger = openLedger();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.received ? " received" : " spent"));
        frmExpenseAdd* dialog = openAmount(ledger, c.received);
        ASSERT_NE(dialog, nullptr);
        // Key events pass through the box's input handling, whereas setText skips a validator. If
        // the box dropped a character, 1,000 would arrive as 1000 and be stored.
        QTest::keyClicks(dialog->Text1, QString::fromLatin1(c.typed));
        dialog->Text2->setText(QStringLiteral("bad"));
        dialog->Command1->click();
        processEvents();
        // The amount dialog closes on a refusal too, so each case starts with a fresh one.
        EXPECT_EQ(window<frmExpenseAdd>("frmExpenseAdd"), nullptr);
        if (!c.message.isEmpty()) {
            const auto box = ui->takeBox();
            EXPECT_EQ(box.prompt, c.message);
            EXPECT_EQ(box.style, int(Msg::Exclamation));
            EXPECT_EQ(box.title, QString());
        }
        // For the empty amount no box was taken above, so this is what proves that the dialog
        // closed silently.
        EXPECT_EQ(ui->pending(), 0u);
    }
    // Only the row stored at the start is left.
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 1);

    // Up to each edge the amount is taken: four decimals, the largest amount, the day's total.
    ok(openAmount(ledger, true), QStringLiteral("999999999.9999"), QStringLiteral("largest"));
    ok(openAmount(ledger, false), QStringLiteral("0.0001"), QStringLiteral("smallest"));
    // The day's spending is now exactly at the limit: 2000000000 + 0.0001 + 147483646.9999 =
    // 2147483647. The large received amount does not count towards it.
    ok(openAmount(ledger, false), QStringLiteral("147483646.9999"), QStringLiteral("edge"));
    EXPECT_EQ(ui->pending(), 0u);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 4);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Amount = -999999999.9999")), 1);
    EXPECT_EQ(spentMark(ledger, 5), 2147483647);
}

TEST_F(AmountDialogTest, StoresOnTheDayItShowsAndReportsARefusedInsert)
{
    frmExpense* ledger = openLedger();
    frmExpenseAdd* dialog = openAmount(ledger, false);
    // Moves to another day in the ledger while the dialog for the 5th is still open; the row must
    // still go to the 5th.
    press(ledger, 9, Qt::LeftButton);
    // Opened again from the menu it only comes to the front and keeps its day.
    EXPECT_EQ(openAmount(ledger, false), dialog);
    EXPECT_EQ(dialog->Text3->text(), QStringLiteral("3/5/2026"));
    ok(dialog, QStringLiteral("30"), QStringLiteral("Lunch"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT [Date] FROM ExpCalculator")).toString(), QStringLiteral("2026-03-05"));

    // The trigger makes SQLite fail every insert into the table while reads go on working, so the
    // amount is valid and only the storing fails. The message then carries no reason after its
    // first sentence.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ExpCalculator BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ok(openAmount(ledger, false), QStringLiteral("30"), QStringLiteral("Lunch"));
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Error in Adding the details.. Check the Fields"));
    EXPECT_EQ(window<frmExpenseAdd>("frmExpenseAdd"), nullptr);
}

TEST_F(AmountDialogTest, OkReopensALedgerClosedMeanwhile)
{
    frmExpense* ledger = openLedger();
    frmExpenseAdd* dialog = openAmount(ledger, false);
    // Closes the ledger under the open dialog. The old ledger pointer must not be used after this,
    // so it is fetched again below.
    WindowRegistry::instance().unload(QStringLiteral("frmExpense"));
    processEvents();
    ok(dialog, QStringLiteral("8"), QStringLiteral("Tea"));
    ledger = frmExpense::loaded();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(gCurrentTab, QStringLiteral("expense"));
    // The reopened ledger already includes the new row in its total.
    EXPECT_EQ(ledger->lblSpend->text(), QStringLiteral("Expenditure=8"));
}

TEST_F(AmountDialogTest, EveryBoxOfTheLedgerAndItsDialogsKeepsAStatedMaximum)
{
    frmExpense* ledger = openLedger();
    // The helper returns how many boxes it checked. Comparing that number keeps the test from
    // passing when a box is no longer found; a new text box means raising it.
    EXPECT_EQ(ExpectEveryTextBoxLimited(ledger, *ui), 2) << "the search box and the currency box";
    EXPECT_EQ(ExpectEveryTextBoxLimited(openAmount(ledger, false), *ui), 3) << "amount, currency and description";
    dayMenu(ledger, 2, QStringLiteral("Add Reminder Notes"));
    EXPECT_EQ(ExpectEveryTextBoxLimited(window<frmNoteReminder>("frmNoteReminder"), *ui), 1);
}

TEST_F(AmountDialogTest, ALongEntryInAnyListBoxKeepsTheDialogsWithinTheScreen)
{
    frmExpense* ledger = openLedger();
    EXPECT_EQ(ExpectEveryListBounded(openAmount(ledger, false)), 1);
    dayMenu(ledger, 2, QStringLiteral("Add Reminder Notes"));
    EXPECT_EQ(ExpectEveryListBounded(window<frmNoteReminder>("frmNoteReminder")), 1);
}

TEST_F(AmountDialogTest, ACurrencyCodeStoredLongerThanTheBoxsMaximumIsStoredWhole)
{
    const QString code = LongText(40, QLatin1Char('X'));
    // Has to be set before the dialog opens, so that the code is among the entries findText
    // searches.
    gCurrencies[3] = code;
    frmExpense* ledger = openLedger();
    frmExpenseAdd* dialog = openAmount(ledger, false);
    // Picks the entry instead of typing it. A line edit cuts its text at its maximum length, so a
    // code read back from the edit text would be shortened and the count below would be 0.
    dialog->cmbCur->setCurrentIndex(dialog->cmbCur->findText(code));
    QTest::keyClicks(dialog->Text1, QStringLiteral("12"));
    dialog->Command1->click();
    processEvents();
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Curr = ? AND Amount = 12"), {code}), 1);
}

// Unlike the amount dialog, the note dialog stays open when an entry is refused, and it confirms a
// successful save with a message.
class NoteDialogTest : public LedgerWindowFixture {};

TEST_F(NoteDialogTest, StoresTypedNotesWithTheirType)
{
    frmExpense* ledger = openLedger();
    dayMenu(ledger, 2, QStringLiteral("Add Reminder Notes"));
    auto* dialog = window<frmNoteReminder>("frmNoteReminder");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reminder Note"));
    EXPECT_EQ(dialog->Combo1->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(dialog->Text2->text(), QStringLiteral("3/5/2026"));

    // Nothing has been typed yet, so this click must be refused and leave the same dialog open for
    // the entry below.
    dialog->Command1->click();
    const auto empty = ui->takeBox();
    EXPECT_EQ(empty.prompt, QStringLiteral("kindly fill the fields.."));
    EXPECT_EQ(empty.title, QStringLiteral("Reminder Note"));
    EXPECT_EQ(empty.style, int(Msg::Exclamation));
    EXPECT_EQ(window<frmNoteReminder>("frmNoteReminder"), dialog);

    // The apostrophe would end a quoted SQL string if the note were pasted into the statement, so
    // this text shows that both kinds of quotes survive storing and display.
    dialog->Text1->setText(QStringLiteral("Call O'Brien about the \"deal\""));
    dialog->Combo1->setCurrentText(QStringLiteral("Important"));
    dialog->Command1->click();
    processEvents();
    const auto saved = ui->takeBox();
    EXPECT_EQ(saved.prompt, QStringLiteral("Updated Sucessfully"));
    EXPECT_EQ(saved.style, int(Msg::Information));
    EXPECT_EQ(window<frmNoteReminder>("frmNoteReminder"), nullptr);
    EXPECT_EQ(count(QStringLiteral("Notes"), QStringLiteral("Uid = ? AND [Date] = '2026-03-05' AND Type = 'Important' AND Note = ?"),
                    {uid, QStringLiteral("Call O'Brien about the \"deal\"")}),
              1);
    // The ledger shows the note under a fixed heading, separated by a carriage return and line
    // feed.
    EXPECT_EQ(noteText(ledger, 5), QStringLiteral("Note Says:\r\nCall O'Brien about the \"deal\""));
}

TEST_F(NoteDialogTest, ARefusedNoteIsReportedAndTheDialogStays)
{
    frmExpense* ledger = openLedger();
    dayMenu(ledger, 2, QStringLiteral("Add Reminder Notes"));
    auto* dialog = window<frmNoteReminder>("frmNoteReminder");
    // Makes the insert itself fail although the note is filled in, which takes a different path
    // from the empty note.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Notes BEGIN SELECT RAISE(ABORT, 'no'); END"));
    dialog->Text1->setText(QStringLiteral("kept in the box"));
    dialog->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Error in Recording the Note.. Check the Fields"));
    EXPECT_EQ(box.style, int(Msg::Exclamation));
    EXPECT_EQ(window<frmNoteReminder>("frmNoteReminder"), dialog);
    // The typed text must survive the failure, so that the user can try again without retyping it.
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("kept in the box"));
}

} // namespace
