/*
 * Builds the bill form and saves a bill together with an optional attached file. On "Ok" the
 * required fields are checked first, then the file is stored, then the row that points to it is
 * inserted, and finally the save is finished with a note for the due date. A failure at any of
 * these steps before the finish returns early.
 */
#include "frmAddBill.h"

#include "AttachmentStore.h"
#include "calendar/DateBox.h"
#include "core/modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmAddBill::frmAddBill(QWidget* parent) : AddDialog(QStringLiteral("Add Bill"), QStringLiteral("Add Bill"), parent)
{
    Text1 = addTextRow(QStringLiteral("Agent"), QStringLiteral("Text1"), TextMax::Name);
    Text2 = addTextRow(QStringLiteral("Bill No"), QStringLiteral("Text2"), TextMax::Identifier);
    Text3 = addAmountRow(QStringLiteral("Amount"), QStringLiteral("Text3"), &cmbCur);
    Text4 = new DateBox;
    Command3 = addBoxWithButton(QStringLiteral("Due On"), Text4, QStringLiteral("Text4"), QStringLiteral("Command3"));
    Text5 = addTextRow(QStringLiteral("Paid Amount"), QStringLiteral("Text5"), TextMax::Amount);
    Text6 = new QLineEdit;
    LimitText(Text6, TextMax::FilePath);
    Command2 = addBoxWithButton(QStringLiteral("Upload Bill"), Text6, QStringLiteral("Text6"), QStringLiteral("Command2"));
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddBill::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddBill::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddBill::Command3_Click);
}

void frmAddBill::Form_Load()
{
    FillCurrencyBox(cmbCur);
}

void frmAddBill::Command2_Click()
{
    ChooseAttachment(Text6);
}

void frmAddBill::Command3_Click()
{
    Text4->pick();
}

void frmAddBill::Command1_Click()
{
    // The reason is the refusal text from storing the file; a failed insert calls this without
    // one.
    const auto failed = [](const QString& reason = {}) {
        MsgBox(QStringLiteral("Error in uploading! Kindly check the fields..") + WithReason(reason), Msg::Exclamation,
               QStringLiteral("Add Bill"));
    };
    if (!RequireFilled({!Text1->text().isEmpty(), !Text3->text().isEmpty(), Text4->hasDate()}))
        return;
    StoredCopy copy;
    QString refusal;
    // With an empty upload box the first test stops the condition, so nothing is stored and the
    // path of copy stays empty.
    if (!Text6->text().isEmpty() && !StoreAttachment(AttachmentKind::Bill, gUserId, Text6->text(), &copy, &refusal))
        return failed(refusal);
    RowInsert row(QStringLiteral("Bill"));
    row.set(QStringLiteral("Agent"), Text1->text())
        .set(QStringLiteral("BillNo"), Text2->text())
        .set(QStringLiteral("Amount"), Text3->text())
        .set(QStringLiteral("Curr"), cmbCur->currentText())
        .set(QStringLiteral("DueOn"), Text4->date());
    // An empty paid box or upload box leaves its column out, so it stays empty (NULL).
    if (!Text5->text().isEmpty())
        row.set(QStringLiteral("Paid"), Text5->text());
    // The column takes the path of the stored copy, not the path typed into the box.
    if (!copy.path().isEmpty())
        row.set(QStringLiteral("BillId"), copy.path());
    if (row.execute() != 0) {
        // The file was stored before the insert, so it has to be discarded here, or a copy would
        // remain with no bill row pointing to it.
        copy.discard();
        return failed();
    }
    // The due date is required above, so the note has a date to stand on. It reads, for example,
    // "Bill due:Alpha; Amount:250".
    finishSave({}, AutomaticNote{Text4->date(), QStringLiteral("Bill due:") + Text1->text() + QStringLiteral("; Amount:") + Text3->text()},
               QStringLiteral("frmBill"));
}
