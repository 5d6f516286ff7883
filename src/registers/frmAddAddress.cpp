/*
 * Builds the address form and, on "Ok", writes its four texts as one row of the Address table. The
 * click handler checks the name, inserts the row and calls finishSave only after the insert
 * succeeded.
 */
#include "frmAddAddress.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QLineEdit>
#include <QPushButton>

frmAddAddress::frmAddAddress(QWidget* parent) : AddDialog(QStringLiteral("Add Address"), QStringLiteral("Address"), parent)
{
    Text1 = addTextRow(QStringLiteral("Name"), QStringLiteral("Text1"), TextMax::Name);
    Text2 = addTextRow(QStringLiteral("Address"), QStringLiteral("Text2"), TextMax::Address);
    Text3 = addTextRow(QStringLiteral("City"), QStringLiteral("Text3"), TextMax::Name);
    Text4 = addTextRow(QStringLiteral("Phone"), QStringLiteral("Text4"), TextMax::Phone);
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddAddress::Command1_Click);
}

void frmAddAddress::Command1_Click()
{
    if (!RequireFilled({!Text1->text().isEmpty()}))
        return;
    // Address, city and phone are set even when their boxes are empty, so these columns get the
    // box's text rather than being left out.
    RowInsert row(QStringLiteral("Address"));
    row.set(QStringLiteral("Name"), Text1->text())
        .set(QStringLiteral("Address"), Text2->text())
        .set(QStringLiteral("City"), Text3->text())
        .set(QStringLiteral("PhNo"), Text4->text());
    // A result other than 0 means failure; returning here leaves the typed text in the boxes for
    // another try.
    if (row.execute() != 0) {
        MsgBox(QStringLiteral("Error in adding the details.."), Msg::Exclamation, {});
        return;
    }
    finishSave(QStringLiteral("Saved"), std::nullopt, QStringLiteral("frmAddress"));
}
