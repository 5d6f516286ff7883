/*
 * Builds the document form and saves a document's details along with a stored copy of its file.
 * The "Ok" handler checks the fields, stores the file, inserts the row with the copy's path and
 * then finishes the save. Storing comes first because the row needs that path.
 */
#include "frmAddDocument.h"

#include "AttachmentStore.h"
#include "calendar/DateBox.h"
#include "core/modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QLineEdit>
#include <QPushButton>

frmAddDocument::frmAddDocument(QWidget* parent)
    : AddDialog(QStringLiteral("Add Document"), QStringLiteral("Add Document"), parent)
{
    Text1 = addTextRow(QStringLiteral("Doc Name"), QStringLiteral("Text1"), TextMax::Name);
    Text2 = addTextRow(QStringLiteral("Description"), QStringLiteral("Text2"), TextMax::Description);
    Text3 = new DateBox;
    Command3 = addBoxWithButton(QStringLiteral("Date"), Text3, QStringLiteral("Text3"), QStringLiteral("Command3"));
    Text4 = new QLineEdit;
    LimitText(Text4, TextMax::FilePath);
    Command2 = addBoxWithButton(QStringLiteral("Upload Doc"), Text4, QStringLiteral("Text4"), QStringLiteral("Command2"));
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddDocument::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddDocument::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddDocument::Command3_Click);
}

void frmAddDocument::Command2_Click()
{
    ChooseAttachment(Text4);
}

void frmAddDocument::Command3_Click()
{
    Text3->pick();
}

void frmAddDocument::Command1_Click()
{
    const auto failed = [](const QString& reason = {}) {
        MsgBox(QStringLiteral("Error in uploading! Kindly check the fields.") + WithReason(reason), Msg::Exclamation,
               QStringLiteral("Document Upload"));
    };
    // The description may stay empty. The file is required, so the storing step below needs no
    // test for an empty box.
    if (!RequireFilled({!Text1->text().isEmpty(), Text3->hasDate(), !Text4->text().isEmpty()}))
        return;
    StoredCopy copy;
    QString refusal;
    // On refusal no row has been written yet, so showing the reason and returning is enough.
    if (!StoreAttachment(AttachmentKind::Document, gUserId, Text4->text(), &copy, &refusal))
        return failed(refusal);
    RowInsert row(QStringLiteral("DocHeader"));
    row.set(QStringLiteral("Doc_Name"), Text1->text())
        .set(QStringLiteral("Description"), Text2->text())
        .set(QStringLiteral("Date"), Text3->date())
        .set(QStringLiteral("DocId"), copy.path());
    if (row.execute() != 0) {
        // Takes back the copy made above, since no row refers to it after a failed insert.
        copy.discard();
        return failed();
    }
    // No note is passed: the document's date is only stored in its row.
    finishSave({}, std::nullopt, QStringLiteral("frmDocument"));
}
