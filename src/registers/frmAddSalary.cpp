/*
 * Collects one salary payment and stores it as a row of the Salary table. Form_Load fills the bank
 * list from the user's Bank rows, and picking a bank then fills the account list. Saving runs
 * through the required check, the amount, the slip copy and the insert, and a failure at one step
 * returns before the next. The slip is copied before the insert because the row holds the path of
 * the copy. The bank queries read through the global gRecordset, which is released once the list
 * is filled.
 */
#include "frmAddSalary.h"

#include "AttachmentStore.h"
#include "calendar/DateBox.h"
#include "core/modMain.h"
#include "platform/services/Money.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QStringList kCompanies{QStringLiteral("WIPRO"),     QStringLiteral("IBM"),       QStringLiteral("TCS"),
                             QStringLiteral("INFOSYS"),   QStringLiteral("INTEL"),     QStringLiteral("BIRLA SOFT"),
                             QStringLiteral("ACCENTURE"), QStringLiteral("MICROSOFT"), QStringLiteral("CTS"),
                             QStringLiteral("CAPGEMINI")};
const QString kFailure = QStringLiteral("Error in uploading! Kindly check the fields.");

// Adds one column of the user's Bank rows to a list, one entry per row in the order read.
void listBankColumn(QComboBox* list, const QString& column, const QString& condition, const QVariantList& values)
{
    // The column name and the condition become part of the SQL text, so callers pass fixed
    // literals there. Values such as the bank name are bound to the ? marks, in the order of the
    // list.
    if (QueryRecordset(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Bank WHERE ") + condition
                           + QStringLiteral(" ORDER BY rowid"),
                       values) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext())
            list->addItem(gRecordset(column).text());
    }
    gRecordset.release();
    // A combo box selects its first item by itself when items are added to an empty list. Going
    // back to -1 leaves the text empty, so the required check in Command2_Click notices a bank or
    // account that was not picked.
    list->setCurrentIndex(-1);
}

} // namespace

frmAddSalary::frmAddSalary(QWidget* parent)
    : AddDialog(QStringLiteral("Add New Salary Slip"), QStringLiteral("Salary Slip Details"), parent)
{
    Text1 = new DateBox;
    Command3 = addBoxWithButton(QStringLiteral("Month"), Text1, QStringLiteral("Text1"), QStringLiteral("Command3"));
    Combo3 = addListRow(QStringLiteral("Company"), QStringLiteral("Combo3"), kCompanies);
    // A company outside the list can be typed; NoInsert keeps typed text from being added to the
    // list when Enter is pressed.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    LimitText(Combo3, TextMax::Name);
    Combo3->setCurrentText(kCompanies.first());
    Combo1 = addListRow(QStringLiteral("Bank"), QStringLiteral("Combo1"), {});
    Combo2 = addListRow(QStringLiteral("Account No"), QStringLiteral("Combo2"), {});
    Text3 = addAmountRow(QStringLiteral("Amount"), QStringLiteral("Text3"), &cmbCur);
    Text5 = new QLineEdit;
    LimitText(Text5, TextMax::FilePath);
    Command1 = addBoxWithButton(QStringLiteral("Upload Slip"), Text5, QStringLiteral("Text5"), QStringLiteral("Command1"));
    // Unlike the other add dialogs, Enter does not save here.
    Command2 = addOkButton(QStringLiteral("Command2"), false);
    // activated is sent when the user picks an item, not when code changes the index, so filling
    // the bank list does not start an account query.
    connect(Combo1, &QComboBox::activated, this, &frmAddSalary::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAddSalary::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddSalary::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddSalary::Command3_Click);
}

void frmAddSalary::Form_Load()
{
    listBankColumn(Combo1, QStringLiteral("Bank_Name"), QStringLiteral("Uid = ?"), {qint64(gUserId)});
    FillCurrencyBox(cmbCur);
}

void frmAddSalary::Combo1_Click()
{
    // listBankColumn only appends, so without this the accounts of the bank picked before would
    // stay in the list.
    Combo2->clear();
    listBankColumn(Combo2, QStringLiteral("AccNo"), QStringLiteral("Uid = ? AND Bank_Name = ?"),
                   {qint64(gUserId), Combo1->currentText().trimmed()});
}

void frmAddSalary::Command1_Click()
{
    ChooseAttachment(Text5);
}

void frmAddSalary::Command3_Click()
{
    Text1->pick();
}

void frmAddSalary::Command2_Click()
{
    if (!RequireFilled({Text1->hasDate(), !Text3->text().isEmpty(), !Combo1->currentText().isEmpty(),
                        !Combo2->currentText().isEmpty(), !Combo3->currentText().isEmpty()}))
        return;
    // The amount adds up in the figures: one that is no plain number, or that would be rounded
    // or could overflow a sum, is refused before anything is copied or stored. A zero payment
    // is a payment all the same.
    const MoneyEntry amount = Money::parseEntry(Text3->text(), Money::ZeroEntry::Allowed);
    if (!amount.ok()) {
        MsgBox(kFailure + QStringLiteral("\n\nThe amount ") + amount.reason() + QLatin1Char('.'), Msg::Exclamation,
               QStringLiteral("Salary upload"));
        return;
    }
    StoredCopy copy;
    QString refusal;
    // An empty slip box ends the condition early: nothing is copied, and the payment is saved
    // without a slip.
    if (!Text5->text().isEmpty() && !StoreAttachment(AttachmentKind::SalarySlip, gUserId, Text5->text(), &copy, &refusal)) {
        MsgBox(kFailure + WithReason(refusal), Msg::Exclamation, QStringLiteral("Salary Upload"));
        return;
    }
    RowInsert row(QStringLiteral("Salary"));
    row.set(QStringLiteral("Month"), Text1->date())
        .set(QStringLiteral("Company"), Combo3->currentText())
        .set(QStringLiteral("Bank"), Combo1->currentText())
        .set(QStringLiteral("AccNo"), Combo2->currentText())
        .set(QStringLiteral("Amount"), amount.amount.toDouble())
        .set(QStringLiteral("Curr"), cmbCur->currentText());
    // SlipId is part of the insert only when a copy was made.
    if (!copy.path().isEmpty())
        row.set(QStringLiteral("SlipId"), copy.path());
    if (row.execute() != 0) {
        // The insert failed, so no row refers to the copied slip; without this step the copy would
        // be left behind.
        copy.discard();
        MsgBox(kFailure, Msg::Exclamation, QStringLiteral("Salary upload"));
        return;
    }
    // The note carries the amount as it was typed, not the parsed value: 2500 gives "Salary
    // credited:2500".
    finishSave({}, AutomaticNote{Text1->date(), QStringLiteral("Salary credited:") + Text3->text()}, QStringLiteral("frmSalary"));
}
