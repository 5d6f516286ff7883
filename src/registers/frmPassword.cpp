#include "frmPassword.h"

#include "RegisterSearch.h"
#include "core/modMain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
RegisterLook passwordLook()
{
    return {QStringLiteral("Password Management"), QStringLiteral("Password Details"), QStringLiteral("Password"), {},
            QStringLiteral("Maintain your passwords here. Includes Bank/System/Security passwords..")};
}
}

frmPassword::frmPassword(QWidget* parent)
    : SecretColumnsRegister(passwordLook(), {QStringLiteral("Upass")}, QStringLiteral("Show Passwords"),
                            QStringLiteral("Hide Passwords"), parent)
{
    // Enter in the search box runs the search; the toggle answers only its own click, so
    // that the passwords are never shown by a key meant for the search.
    addSearchFrame(&Text1, &Command1);
    Command3 = toggleButton();
    Command3->setObjectName(QStringLiteral("Command3"));
    toolRow()->insertWidget(1, Command3, 0, Qt::AlignBottom);
    connect(Command1, &QPushButton::clicked, this, &frmPassword::Command1_Click);
}

void frmPassword::Command1_Click()
{
    SearchPasswords(Text1->text(), gAppPath, *gridMain);
}
