/*
 * Sets up a register over the Bank table and names the three columns that the base class keeps
 * behind a show/hide toggle.
 */
#include "frmBank.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
RegisterLook bankLook()
{
    return {QStringLiteral("Bank Details"), QStringLiteral("Bank Details"), QStringLiteral("Bank"),
            {QStringLiteral("Maturity")},
            QStringLiteral("Maintain your Bank details here. You can also add your Saving accounts/Fixed Deposits here.")};
}
}

frmBank::frmBank(QWidget* parent)
    : SecretColumnsRegister(bankLook(), {QStringLiteral("ATM_Pin"), QStringLiteral("IPIN_Pass"), QStringLiteral("TPIN_Id")},
                            QStringLiteral("Show PIN/Passwords"), QStringLiteral("Hide PIN/Passwords"), parent)
{
    // The base class supplies the button; here it is only named and placed, with the stretch
    // taking up the rest of the row.
    Command3 = toggleButton();
    Command3->setObjectName(QStringLiteral("Command3"));
    toolRow()->addWidget(Command3);
    toolRow()->addStretch();
}
