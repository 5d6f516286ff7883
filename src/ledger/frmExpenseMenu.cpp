// The ledger's day menu: the commands that act on the selected day.
#include "frmExpense.h"

#include "LedgerMonth.h"
#include "calendar/stCalendar.h"
#include "core/modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"
#include "platform/widgets/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {

const QString kConfirm = QStringLiteral("Are you sure you want to continue?");

// One runner serves all ledgers. It starts empty, which popupAmountMenu takes as the sign to use
// QMenu::exec; the reference lets setMenuRunner replace it in place.
frmExpense::MenuRunner& menuRunner()
{
    static frmExpense::MenuRunner runner;
    return runner;
}

} // namespace

// The runner stays in force until the next call; passing an empty one brings QMenu::exec back.
void frmExpense::setMenuRunner(MenuRunner runner)
{
    menuRunner() = std::move(runner);
}

void frmExpense::buildMenu()
{
    mnuAmount = new QMenu(QStringLiteral("Amount"), this);
    // Handlers hang on QAction::triggered, so an entry triggered by a test's runner takes the same
    // path as one chosen by the user. The menu owns the actions, and the ledger owns the menu.
    auto add = [this](const QString& caption, void (frmExpense::*handler)()) {
        QAction* a = mnuAmount->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuDebit = add(QStringLiteral("Add Amount Spend"), &frmExpense::mnuDebit_Click);
    mnuCredit = add(QStringLiteral("Add Amount Recieved"), &frmExpense::mnuCredit_Click);
    mnuRemNoteAdd = add(QStringLiteral("Add Reminder Notes"), &frmExpense::mnuRemNoteAdd_Click);
    mnuNoteAdd = add(QStringLiteral("Add Notes"), &frmExpense::mnuNoteAdd_Click);
    mnuAmount->addSeparator();
    mnuUploadExcel = add(QStringLiteral("Upload Excel"), &frmExpense::mnuUploadExcel_Click);
    mnuAmount->addSeparator();
    mnuDet = add(QStringLiteral("View Amount Details"), &frmExpense::mnuDet_Click);
    mnuNoteView = add(QStringLiteral("View Notes"), &frmExpense::mnuNoteView_Click);
    mnuAmount->addSeparator();
    mnuDeleteAmt = add(QStringLiteral("Delete Amount"), &frmExpense::mnuDeleteAmt_Click);
    mnuDelNote = add(QStringLiteral("Delete Notes"), &frmExpense::mnuDelNote_Click);
}

void frmExpense::popupAmountMenu(const QPoint& globalPos)
{
    if (const MenuRunner& runner = menuRunner())
        runner(*mnuAmount, globalPos);
    else
        mnuAmount->exec(globalPos);
}

// ---- The day menu ----------------------------------------------------------------------

QString frmExpense::menuCurrency() const
{
    return LedgerCurrency(cmbCur->currentText());
}

// The dialog gets the direction through gDebitFlag, which it reads when Ok is pressed, so the flag
// must keep its value while the dialog is open. With no day selected the loop finds nothing and no
// dialog appears.
void frmExpense::openAmountDialog(const QString& debitFlag)
{
    gDebitFlag = debitFlag;
    for (int d = 1; d <= stCalendar1->DayCount(); ++d)
        if (stCalendar1->IsDaySel(d))
            WindowRegistry::instance().show(QStringLiteral("frmExpenseAdd"));
}

void frmExpense::mnuDebit_Click()
{
    openAmountDialog(QStringLiteral("Y"));
}

void frmExpense::mnuCredit_Click()
{
    // "N" makes the dialog put a minus before the typed amount, so money received is stored below
    // zero.
    openAmountDialog(QStringLiteral("N"));
}

void frmExpense::mnuRemNoteAdd_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmNoteReminder"));
}

void frmExpense::mnuNoteAdd_Click()
{
    const QString note = InputBox(QStringLiteral("Enter Note"), QStringLiteral("Note"), QStringLiteral("0"), TextMax::Note);
    const QDate day = selectedDay();
    // An empty text stores nothing and gives no message; a text without a valid day gives the
    // error, and the insert is not tried.
    if (!note.isEmpty()) {
        if (day.isValid()
            && ExecuteSQL(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note) VALUES (?, ?, ?)"), {qint64(gUserId), day, note}) == 0)
            markSelectedDay(4, true);
        else
            MsgBox(QStringLiteral("Error in Recording the Note.. Check the Fields"), Msg::Exclamation);
    }
    // Reached on each path, also when no note was stored.
    MonthRefresh();
}

void frmExpense::mnuUploadExcel_Click()
{
    WindowRegistry::instance().show(QStringLiteral("frmExcelUpload"));
}

void frmExpense::mnuDet_Click()
{
    // Any result but 1 ends the command without a message. The rows are then read from the shared
    // gRecordset, so no other query may run before the loop below is done.
    if (QueryRecordset(QStringLiteral("SELECT SpendOnItem, Amount, Curr FROM ExpCalculator WHERE Uid = ? AND [Date] = ? AND Curr = ? ORDER BY rowid"),
                       {qint64(gUserId), selectedDay(), menuCurrency()}) != 1)
        return;
    QString text;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const Money amount = Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
        const QString curr = gRecordset(QStringLiteral("Curr")).text();
        const QString item = gRecordset(QStringLiteral("SpendOnItem")).text();
        // The sign tells the direction, and the received branch negates for display: a stored -250
        // is listed as "Amount Received:" with 250. A stored zero would be listed as received too.
        if (amount > Money())
            text += QStringLiteral("Amount Spend:") + LedgerNumberText(amount) + curr + QStringLiteral(" for: ") + item;
        else
            text += QStringLiteral("Amount Received:") + LedgerNumberText(-amount) + curr + QStringLiteral(" as: ") + item;
        text += QStringLiteral("\r\n");
    }
    MsgBox(text, Msg::OKOnly, QStringLiteral("Amount Details"));
}

void frmExpense::mnuNoteView_Click()
{
    // Notes carry no currency, so the day's notes are listed whatever the currency box says.
    // Reminder notes are in the same table and appear here without their type.
    if (QueryRecordset(QStringLiteral("SELECT Note FROM Notes WHERE Uid = ? AND [Date] = ? ORDER BY rowid"),
                       {qint64(gUserId), selectedDay()}) != 1)
        return;
    QString text = QStringLiteral("Note says:");
    for (; !gRecordset.eof(); gRecordset.MoveNext())
        text += QStringLiteral("\r\n") + gRecordset(QStringLiteral("Note")).text();
    MsgBox(text, Msg::OKOnly, QStringLiteral("Notes"));
}

void frmExpense::mnuDeleteAmt_Click()
{
    // The confirmation comes first in the condition, so any answer but Yes skips the delete. Spent
    // and received rows go together, but only those in the menu's currency.
    if (MsgBox(kConfirm, int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2, QStringLiteral("Confirm")) == Msg::Yes
        && ExecuteSQL(QStringLiteral("DELETE FROM ExpCalculator WHERE Uid = ? AND [Date] = ? AND Curr = ?"),
                      {qint64(gUserId), selectedDay(), menuCurrency()}) == 0) {
        MsgBox(QStringLiteral("Amount deleted"), Msg::Information, QStringLiteral("Amount"));
        // Both amount marks go off, because the delete made no difference between spent and
        // received.
        markSelectedDay(2, false);
        markSelectedDay(1, false);
    }
    MonthRefresh();
}

void frmExpense::mnuDelNote_Click()
{
    // The delete does not look at Type, so the day's reminder notes go along with the plain ones.
    if (MsgBox(kConfirm, int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2, QStringLiteral("Confirm")) == Msg::Yes
        && ExecuteSQL(QStringLiteral("DELETE FROM Notes WHERE Uid = ? AND [Date] = ?"), {qint64(gUserId), selectedDay()}) == 0) {
        MsgBox(QStringLiteral("Notes deleted"), Msg::Information, QStringLiteral("Notes"));
        showDate();
        markSelectedDay(4, false);
    }
    // Also runs when the user declined or the delete failed.
    MonthRefresh();
}
