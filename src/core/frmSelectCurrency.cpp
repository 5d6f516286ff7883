/*
 * Offers the currencies in a combo box and stores the chosen one as base. Form_Load fills the box
 * and preselects gBaseCurrency; cmdOk_Click writes the choice in one transaction, then updates the
 * shared globals and reloads the main window. A failure on the way returns early, with the dialog
 * still open and the globals untouched.
 */
#include "frmSelectCurrency.h"

#include "CurrencyList.h"
#include "frmMain.h"
#include "modMain.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"
#include "platform/widgets/BoundedList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectCurrency::frmSelectCurrency(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Base Currency"));
    auto* frame = new QGroupBox(QStringLiteral("Select Currency"), this);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(new QLabel(QStringLiteral("Select Base Currency"), frame));
    cmbCur = new QComboBox(frame);
    BoundList(cmbCur);
    cmbCur->setMinimumWidth(200);
    inner->addWidget(cmbCur);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(cmdOk, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOk, &QPushButton::clicked, this, &frmSelectCurrency::cmdOk_Click);
}

void frmSelectCurrency::Form_Load()
{
    ListCurrencySlots(cmbCur);
    // A base currency that is not in the list gives index -1: nothing is selected, and cmdOk_Click
    // does nothing until the user picks one.
    cmbCur->setCurrentIndex(cmbCur->findText(gBaseCurrency, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void frmSelectCurrency::cmdOk_Click()
{
    if (cmbCur->currentIndex() < 0)
        return;
    const QString code = cmbCur->currentText();
    // The flag moves in one step: a failure leaves the old base currency marked.
    if (!EnsureConnection())
        return;
    DbTransaction tx(gConnection);
    // The chain stops at the first step that fails, so commit runs only after both updates.
    // Clearing comes before marking; reversed, it would wipe the new mark as well.
    const bool changed = tx.active()
        && ExecuteSQL(QStringLiteral("UPDATE Preference SET Base = '' WHERE Uid = ?"), {int(gUserId)}) == 0
        && ExecuteSQL(QStringLiteral("UPDATE Preference SET Base = 'X' WHERE Uid = ? AND Currency = ?"), {int(gUserId), code}) == 0
        && tx.commit();
    if (!changed)
        return;
    // Set only after the commit, so memory never runs ahead of the database.
    gBaseCurrency = code;
    gHomeCurrency.clear();
    MsgBox(QStringLiteral("Base Currency changed!"), Msg::Information, QStringLiteral("Carvelle"));
    close();
    if (frmMain* main = frmMain::loaded())
        main->MDIForm_Load();
    WindowRegistry::instance().show(QStringLiteral("frmMain"));
}
