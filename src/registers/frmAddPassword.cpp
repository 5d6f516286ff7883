/*
 * Takes an identity, a name and a password and stores them as one row of the Password table when
 * the button is pressed. The handler runs in a fixed order of required check, insert and
 * finishSave, and a failure in either of the first two returns before finishSave is reached.
 */
#include "frmAddPassword.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QLineEdit>
#include <QPushButton>

frmAddPassword::frmAddPassword(QWidget* parent)
    : AddDialog(QStringLiteral("Add Password"), QStringLiteral("Password"), parent)
{
    Text1 = addTextRow(QStringLiteral("Identity"), QStringLiteral("Text1"), TextMax::Name);
    Text2 = addTextRow(QStringLiteral("Name"), QStringLiteral("Text2"), TextMax::UserName);
    Text3 = addTextRow(QStringLiteral("Password"), QStringLiteral("Text3"), TextMax::Password);
    // The echo mode changes only what is drawn; text() still returns the characters typed, and
    // those go to the insert.
    Text3->setEchoMode(QLineEdit::Password);
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddPassword::Command1_Click);
}

void frmAddPassword::Command1_Click()
{
    if (!RequireFilled({!Text1->text().isEmpty(), !Text2->text().isEmpty(), !Text3->text().isEmpty()}))
        return;
    RowInsert row(QStringLiteral("Password"));
    row.set(QStringLiteral("Identity"), Text1->text()).set(QStringLiteral("Uname"), Text2->text()).set(QStringLiteral("Upass"), Text3->text());
    // Any result other than 0 counts as a failed insert.
    if (row.execute() != 0) {
        MsgBox(QStringLiteral("Error in adding the details.."), Msg::Exclamation, {});
        return;
    }
    finishSave(QStringLiteral("Saved"), std::nullopt, QStringLiteral("frmPassword"));
}
