/*
 * Builds the bank account form and saves it as one row of the Bank table. The constructor creates
 * the boxes, Form_Load fills the currency list, and the "Ok" handler validates, inserts and then
 * finishes the save. Optional amount and maturity values decide which columns are written, and the
 * maturity date also decides whether a note is made.
 */
#include "frmAddBank.h"

#include "calendar/DateBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmAddBank::frmAddBank(QWidget* parent) : AddDialog(QStringLiteral("Add New Bank"), QStringLiteral("Enter Bank Details"), parent)
{
    Text1 = addTextRow(QStringLiteral("Bank Name"), QStringLiteral("Text1"), TextMax::Name);
    Text2 = addTextRow(QStringLiteral("Branch Name"), QStringLiteral("Text2"), TextMax::Name);
    Combo1 = addListRow(QStringLiteral("Account Type"), QStringLiteral("Combo1"),
                        {QStringLiteral("Savings"), QStringLiteral("Current"), QStringLiteral("Fixed")});
    Text3 = addTextRow(QStringLiteral("Account No"), QStringLiteral("Text3"), TextMax::Identifier);
    // The call also sets cmbCur through the pointer passed in, so it must come before Form_Load
    // uses that box.
    Text4 = addAmountRow(QStringLiteral("Amount"), QStringLiteral("Text4"), &cmbCur);
    Text5 = new DateBox;
    Command3 = addBoxWithButton(QStringLiteral("Maturity Period"), Text5, QStringLiteral("Text5"), QStringLiteral("Command3"));
    Text6 = addTextRow(QStringLiteral("Website Address"), QStringLiteral("Text6"), TextMax::Website);
    Text7 = addTextRow(QStringLiteral("Phone No"), QStringLiteral("Text7"), TextMax::Phone);
    Text8 = addTextRow(QStringLiteral("ATM PIN No"), QStringLiteral("Text8"), TextMax::Identifier);
    Text9 = addTextRow(QStringLiteral("IPIN ID"), QStringLiteral("Text9"), TextMax::Identifier);
    Text10 = addTextRow(QStringLiteral("IPIN Pass"), QStringLiteral("Text10"), TextMax::Password);
    Text11 = addTextRow(QStringLiteral("TPIN ID"), QStringLiteral("Text11"), TextMax::Identifier);
    // Password echo masks only what is displayed; text() still returns the typed characters for
    // the insert. The IPIN ID in Text9 stays readable.
    for (QLineEdit* secret : {Text8, Text10, Text11})
        secret->setEchoMode(QLineEdit::Password);
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddBank::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddBank::Command3_Click);
}

void frmAddBank::Form_Load()
{
    FillCurrencyBox(cmbCur);
}

void frmAddBank::Command3_Click()
{
    Text5->pick();
}

void frmAddBank::Command1_Click()
{
    // An index of -1 means no account type is chosen, while 0, "Savings", is a valid choice.
    if (!RequireFilled({!Text1->text().isEmpty(), Combo1->currentIndex() >= 0, !Text3->text().isEmpty()}))
        return;
    RowInsert row(QStringLiteral("Bank"));
    row.set(QStringLiteral("Bank_Name"), Text1->text())
        .set(QStringLiteral("Branch_Name"), Text2->text())
        .set(QStringLiteral("TypeAcc"), Combo1->currentText())
        .set(QStringLiteral("AccNo"), Text3->text());
    // An empty amount or maturity leaves its columns out, so they stay empty (NULL).
    if (!Text4->text().isEmpty())
        row.set(QStringLiteral("Amount"), Text4->text()).set(QStringLiteral("Curr"), cmbCur->currentText());
    // The same hasDate check guards the note below, so the Maturity column and the note are either
    // both present or both absent.
    if (Text5->hasDate())
        row.set(QStringLiteral("Maturity"), Text5->date());
    row.set(QStringLiteral("Website"), Text6->text())
        .set(QStringLiteral("PhNo"), Text7->text())
        .set(QStringLiteral("ATM_Pin"), Text8->text())
        .set(QStringLiteral("IPIN_Id"), Text9->text())
        .set(QStringLiteral("IPIN_Pass"), Text10->text())
        .set(QStringLiteral("TPIN_Id"), Text11->text());
    if (row.execute() != 0) {
        MsgBox(QStringLiteral("Error in Adding Bank Details..Try Again"), Msg::Exclamation, {});
        return;
    }
    // The note is built after the insert, so a failed save leaves no note behind. It depends on
    // the date alone and not on the account type. With the name "Alpha" and the amount 5000 it
    // reads "Fixed Deposit Matured:Alpha; Amount:5000"; without an amount it ends after "Amount:".
    std::optional<AutomaticNote> note;
    if (Text5->hasDate())
        note = AutomaticNote{Text5->date(),
                             QStringLiteral("Fixed Deposit Matured:") + Text1->text() + QStringLiteral("; Amount:") + Text4->text()};
    finishSave({}, note, QStringLiteral("frmBank"));
}
