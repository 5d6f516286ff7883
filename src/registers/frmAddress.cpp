/*
 * Shows the Address table in a register window and lets a search refill its grid.
 */
#include "frmAddress.h"

#include "RegisterSearch.h"
#include "core/modMain.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
RegisterLook addressLook()
{
    return {QStringLiteral("Address Details"), QStringLiteral("Address Book"), QStringLiteral("Address"), {},
            QStringLiteral("Maintain all Office/Personal addresses here..")};
}
}

frmAddress::frmAddress(QWidget* parent) : RegisterWindow(addressLook(), parent)
{
    // This call sets both pointers through their addresses, so it has to come before the connect
    // that uses Command1.
    addSearchFrame(&Text1, &Command1);
    connect(Command1, &QPushButton::clicked, this, &frmAddress::Command1_Click);
}

void frmAddress::Command1_Click()
{
    SearchAddresses(Text1->text(), gAppPath, *gridMain);
}
