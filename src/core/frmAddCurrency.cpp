/*
 * Takes a currency code and an optional rate, checks them, and stores them for the signed-in user.
 * Form_Load() fills the list of existing currencies, and the Ok button leads to Command1_Click(),
 * which does the checking and writing. Every refusal or failure shows a message and returns with
 * the dialog still open, so the entries can be corrected; only a committed save closes it.
 */
#include "frmAddCurrency.h"

#include "CurrencyList.h"
#include "modMain.h"
#include "platform/services/Clock.h"
#include "platform/services/Money.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/BoundedList.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAddFailed = QStringLiteral("Error in Adding Details..Try Again");
}

// Text that does not parse yields no value, and that test must come first because the others
// dereference it. "0" and "-2" parse but are refused.
bool IsExchangeRate(const QString& text)
{
    const std::optional<Money> rate = Money::parse(text);
    return rate && !rate->isNegative() && !rate->isZero();
}

frmAddCurrency::frmAddCurrency(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Add Currency"));
    auto* frame = new QGroupBox(QStringLiteral("New Currency"), this);
    auto* form = new QFormLayout(frame);
    Text1 = new QLineEdit(frame);
    cmbCur = new QComboBox(frame);
    Text4 = new QLineEdit(frame);
    LimitText(Text1, TextMax::CurrencyCode);
    BoundList(cmbCur);
    LimitText(Text4, TextMax::Amount);
    // The casts give the list a single element type; the three pointers differ, so it could not be
    // deduced without them.
    for (QWidget* box : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(cmbCur), static_cast<QWidget*>(Text4)})
        box->setMinimumWidth(160);
    form->addRow(QStringLiteral("New Currency Name"), Text1);
    form->addRow(QStringLiteral("Select an existing currency (optional for Exch Rate)"), cmbCur);
    form->addRow(QStringLiteral("Exchange Rate(optional)"), Text4);
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    // Ties the dialog to its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Command1, &QPushButton::clicked, this, &frmAddCurrency::Command1_Click);
}

void frmAddCurrency::Form_Load()
{
    ListCurrencySlots(cmbCur);
}

void frmAddCurrency::Command1_Click()
{
    const QString code = Text1->text();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("kindly fill the fields.."), Msg::Exclamation);
        return;
    }
    // Looks only at this user's rows, so two users may each hold the same code. The checked query
    // tells a failure from an empty result; otherwise a failed lookup would pass for "no
    // duplicate".
    const QueryResult found = QueryRecordsetChecked(
        QStringLiteral("SELECT Currency FROM Preference WHERE Uid = ? AND Currency = ?"), {int(gUserId), code});
    if (found == QueryResult::Failed) {
        MsgBox(kAddFailed, Msg::Exclamation);
        return;
    }
    if (found == QueryResult::Rows) {
        MsgBox(QStringLiteral("Currency already exists!"), Msg::OKOnly);
        return;
    }
    const QString existing = cmbCur->currentIndex() >= 0 ? cmbCur->currentText() : QString();
    const QString rate = Text4->text();
    // A rate needs both a chosen currency and a typed value. With either one absent, the code is
    // saved alone and the rate is neither checked nor stored.
    const bool withRate = !existing.isEmpty() && !rate.isEmpty();
    if (withRate && !IsExchangeRate(rate)) {
        MsgBox(QStringLiteral("Kindly enter the exchange rate as a number greater than zero."), Msg::Exclamation);
        return;
    }
    // The code and its rate are stored together or not at all.
    DbTransaction tx(gConnection);
    // Each step runs only if the one before it succeeded, with commit() last. Adding "USD" against
    // "INR" at "83" stores Currency1 USD, Currency2 INR and the rate as typed, dated today.
    // Without a rate, !withRate is true and the second insert is skipped.
    const bool saved = tx.active()
        && ExecuteSQL(QStringLiteral("INSERT INTO Preference (Uid, Currency) VALUES (?, ?)"), {int(gUserId), code}) == 0
        && (!withRate
            || ExecuteSQL(QStringLiteral("INSERT INTO ExchangeRate (Uid, [Date], Currency1, Currency2, Rate) VALUES (?, ?, ?, ?, ?)"),
                          {int(gUserId), Clock::today(), code, existing, rate}) == 0)
        && tx.commit();
    if (!saved) {
        MsgBox(kAddFailed, Msg::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("Updated Sucessfully"), Msg::Information);
    // Reread only after the commit, so that the currency list takes in the new code before the
    // dialog closes.
    ReadCurrencySlots();
    close();
}
