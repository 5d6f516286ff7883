/*
 * Asks for one amount in a dialog and stores it as a row for the ledger's selected day. Loading
 * copies that day into m_day and shows it; Ok builds a signed amount from the typed text and the
 * shared gDebitFlag, checks it, inserts it and has the ledger recompute its month. The flag has to
 * be right when Ok is pressed, because the sign is chosen then and not at loading. An empty,
 * refused or failed entry closes the dialog just as a stored one does.
 */
#include "frmExpenseAdd.h"

#include "LedgerLayout.h"
#include "LedgerMonth.h"
#include "core/AddDialog.h"
#include "core/modMain.h"
#include "frmExpense.h"
#include "platform/services/DateText.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/BoundedList.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using LedgerLayout::place;
using LedgerLayout::px;

namespace {
const QString kFailed = QStringLiteral("Error in Adding the details.. Check the Fields");
}

frmExpenseAdd::frmExpenseAdd(QWidget* parent) : FormDialog(parent)
{
    // 1335 is also the width given to Label3 below, so k comes from the text that has to fit
    // there. The same k goes into each size and position, which keeps the proportions.
    const double k = LedgerLayout::scaleToFit(font(), QStringLiteral("Date(mm/dd/yyyy)"), 1335);
    setWindowTitle(QStringLiteral("Add Expense"));
    setFixedSize(px(4680 * k), px(2985 * k));
    Frame1 = new QGroupBox(QStringLiteral("Expense"), this);
    place(Frame1, 120, 240, 4335, 2055, k);
    Label3 = new QLabel(QStringLiteral("Date(mm/dd/yyyy)"), Frame1);
    place(Label3, 120, 480, 1335, 255, k);
    Text3 = new QLineEdit(Frame1);
    Text3->setEnabled(false);
    place(Text3, 1560, 480, 1335, 285, k);
    Label1 = new QLabel(QStringLiteral("Amount"), Frame1);
    place(Label1, 120, 960, 1095, 255, k);
    Text1 = new QLineEdit(Frame1);
    LimitText(Text1, TextMax::Amount);
    place(Text1, 1560, 960, 1095, 285, k);
    cmbCur = new QComboBox(Frame1);
    cmbCur->setEditable(true);
    cmbCur->setInsertPolicy(QComboBox::NoInsert);
    cmbCur->addItems({QStringLiteral("INR"), QStringLiteral("GBP"), QStringLiteral("EUR"), QStringLiteral("USD")});
    LimitText(cmbCur, TextMax::CurrencyCode);
    BoundList(cmbCur, 5);
    place(cmbCur, 2880, 960, 735, 315, k);
    Label2 = new QLabel(QStringLiteral("Description"), Frame1);
    place(Label2, 120, 1440, 975, 255, k);
    Text2 = new QLineEdit(Frame1);
    LimitText(Text2, TextMax::Description);
    place(Text2, 1560, 1440, 2535, 375, k);
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setDefault(true);
    place(Command1, 3360, 2520, 1095, 375, k);
    setTabOrder(Text1, cmbCur);
    setTabOrder(cmbCur, Text2);
    setTabOrder(Text2, Command1);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &frmExpenseAdd::Command1_Click);
}

void frmExpenseAdd::Form_Load()
{
    FillCurrencyBox(cmbCur);
    // When open() returns nullptr, m_day stays invalid and Command1_Click refuses the entry.
    if (frmExpense* ledger = frmExpense::open())
        m_day = ledger->selectedDay();
    Text3->setText(DateText::toMonthFirst(m_day));
}

void frmExpenseAdd::Command1_Click()
{
    const QString typed = Text1->text();
    const QString description = Text2->text();
    if (typed.isEmpty()) {
        close();
        return;
    }
    // The sign records the direction: 250 typed under "N" becomes "-250", under "Y" it stays
    // "250".
    const QString amountText = gDebitFlag == QLatin1String("N") ? QLatin1Char('-') + typed : typed;
    const QString currency = LedgerCurrency(cmbCur->currentText());
    // A plain number, neither zero (an invisible row, listed as received) nor rounded, and a day
    // total the calendar can still hold; or nothing is stored.
    const MoneyEntry amount = Money::parseEntry(amountText);
    // The order matters: the day's total is only looked at with a parsed amount and a valid day,
    // and refusalOf tests in the same order to find the reason.
    if (!amount.ok() || !m_day.isValid() || !LedgerDayTotalFits(m_day, currency, amount.amount)) {
        MsgBox(kFailed + refusalOf(amount), Msg::Exclamation);
        close();
        return;
    }
    if (ExecuteSQL(QStringLiteral("INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, Amount, Curr) VALUES (?, ?, ?, ?, ?)"),
                   {qint64(gUserId), m_day, description, amount.amount.toDouble(), currency}) != 0)
        MsgBox(kFailed, Msg::Exclamation);
    if (frmExpense* ledger = frmExpense::open())
        ledger->MonthRefresh();
    close();
}

// Called once a check has failed, so with a parsed amount and a valid day only the day's total is
// left to blame. For -250 the text speaks of amounts received, with 2147483647 as the limit.
QString frmExpenseAdd::refusalOf(const MoneyEntry& amount) const
{
    if (!amount.ok())
        return QStringLiteral("\n\nThe amount ") + amount.reason() + QLatin1Char('.');
    if (!m_day.isValid())
        return {};
    return QStringLiteral("\n\nThe day's total of amounts %1 would be more than %2.")
        .arg(amount.amount.isNegative() ? QStringLiteral("received") : QStringLiteral("spent"))
        .arg(std::numeric_limits<std::int32_t>::max());
}
