/*
 * Creates a user account, or changes the one in gEditUserUid when gEditUserMode is 1. Form_Load
 * fills the boxes for a change, and Command1_Click refuses empty boxes before it chooses between
 * updating and creating. Both write inside a DbTransaction whose commit comes last, and the dialog
 * closes itself after Ok only on success. Query results are read through the shared gRecordset, so
 * a value is taken from it before another query runs.
 */
#include "frmNewUser.h"

#include "BuildSettings.h"
#include "CoreWindows.h"
#include "DemoUser.h"
#include "modMain.h"
#include "platform/services/PasswordHash.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/BoundedList.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Suggestions only: the box is editable, and the question is stored as text, so changing this list
// leaves existing accounts as they are.
const char* const kQuestions[] = {"My first School?", "My Birth place?", "Nick Name?", "Pets Name?", "Favourite Place?"};

// The folders made by one attempt at creating a user, taken away again when the attempt fails.
class FolderAttempt {
public:
    // Goes backwards through the folders, so one made inside another would be removed before its
    // parent. rmdir removes only empty folders, so one that has received a file stays.
    ~FolderAttempt()
    {
        if (m_keep)
            return;
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            QDir().rmdir(*it);
    }
    bool ensure(const QString& path)
    {
        // Must be asked before EnsureFolder, after which the folder exists either way. Only
        // folders new to this attempt are recorded, so one that was there before is never removed.
        const bool existed = QFileInfo(path).isDir();
        if (!EnsureFolder(path))
            return false;
        if (!existed)
            m_made << path;
        return true;
    }
    void keep() { m_keep = true; }
private:
    QStringList m_made;
    bool m_keep = false;
};

} // namespace

frmNewUser::frmNewUser(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Add New User"));
    auto* frame = new QGroupBox(QStringLiteral("Add New User Details"), this);
    auto* form = new QFormLayout(frame);
    Text1 = new QLineEdit(frame);
    Text2 = new QLineEdit(frame);
    makePasswordBox(Text2);
    Text3 = new QLineEdit(frame);
    Text4 = new QLineEdit(QString::fromUtf8(BuildSettings::DefaultCurrency), frame);
    Combo1 = new QComboBox(frame);
    Combo1->setEditable(true);
    // Pressing Enter on a typed question does not add it to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const char* q : kQuestions)
        Combo1->addItem(QString::fromUtf8(q));
    Text6 = new QLineEdit(frame);
    LimitText(Text1, TextMax::UserName);
    LimitText(Text2, TextMax::Password);
    LimitText(Text3, TextMax::Name);
    LimitText(Text4, TextMax::CurrencyCode);
    LimitText(Combo1, TextMax::Description);
    BoundList(Combo1);
    LimitText(Text6, TextMax::Description);
    form->addRow(QStringLiteral("Name"), Text1);
    form->addRow(QStringLiteral("Password"), Text2);
    form->addRow(QStringLiteral("Display Name"), Text3);
    form->addRow(QStringLiteral("Base Currency"), Text4);
    form->addRow(QStringLiteral("Security Question"), Combo1);
    form->addRow(QStringLiteral("Security Answer"), Text6);

    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter in any box presses Cancel, never Ok.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    // Both buttons have autoDefault off because such a button becomes the default on gaining
    // focus, which would let Ok take over the Enter key.
    Command2->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for and cannot be resized; the minimum box width
    // below therefore sets how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* box : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                         static_cast<QWidget*>(Text4), static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Text6)})
        box->setMinimumWidth(220);

    connect(Command1, &QPushButton::clicked, this, &frmNewUser::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNewUser::Command2_Click);
}

// The mode is a global set before this form opens, and gEditUserUid must name the account by then.
bool frmNewUser::editMode() const
{
    return gEditUserMode == 1;
}

void frmNewUser::Form_Load()
{
    if (editMode())
        loadForEdit();
}

// If no row is read, the boxes stay as built and the name stays editable; Command1_Click looks the
// account up again. Text4 is not loaded: it keeps the default currency, which counts only if the
// account has to be made anew.
void frmNewUser::loadForEdit()
{
    // Bound to the account whose security answer was verified. The password and the answer are
    // stored only as hashes, so both boxes stay empty and new ones must be typed.
    if (QueryRecordsetChecked(QStringLiteral("SELECT Uname, Display_Name, Security_Qn FROM UserMaster WHERE Uid = ?"),
                              {gEditUserUid}) != QueryResult::Rows)
        return;
    const QString name = gRecordset(QStringLiteral("Uname")).text();
    const QString display = gRecordset(QStringLiteral("Display_Name")).text();
    const QString question = gRecordset(QStringLiteral("Security_Qn")).text();
    // What is stored is shown whole, even from before the boxes had their maxima.
    AdmitStoredText(Text1, name);
    AdmitStoredText(Text3, display);
    AdmitStoredText(Combo1->lineEdit(), question);
    Text1->setText(name);
    // The name is only shown: updateAccount does not write it, and an account made again takes it
    // from this box.
    Text1->setEnabled(false);
    Text3->setText(display);
    Combo1->setCurrentText(question);
}

void frmNewUser::Form_Unload()
{
    // Also runs after Cancel, so the next opening starts as a new account.
    gEditUserMode = 0;
}

void frmNewUser::Command2_Click()
{
    close();
}

void frmNewUser::creationFailed()
{
    MsgBox(QString::fromUtf8(CreationFailed), Msg::Exclamation, QStringLiteral("User creation"));
}

void frmNewUser::Command1_Click()
{
    // The texts are tested as typed, without trimming, so a single space passes. The first empty
    // box ends the attempt with one message. When editing, this also forces a new password and
    // answer.
    for (const QString& text : {Text1->text(), Text2->text(), Text3->text(), Text4->text(), Combo1->currentText(), Text6->text()}) {
        if (text.isEmpty()) {
            MsgBox(QStringLiteral("kindly fill in all the fields.."), Msg::Exclamation);
            return;
        }
    }
    if (editMode()) {
        const QueryResult account =
            QueryRecordsetChecked(QStringLiteral("SELECT Uid FROM UserMaster WHERE Uid = ?"), {gEditUserUid});
        if (account == QueryResult::Failed) {
            creationFailed();
            return;
        }
        // An account removed since the reset is made again, whole, under the name shown.
        const bool saved = account == QueryResult::Rows ? updateAccount(gEditUserUid) : (nameIsFree() && createAccount());
        if (!saved)
            return;
        gEditUserMode = 0;
        MsgBox(QStringLiteral("Updated Sucessfully"), Msg::Information, QStringLiteral("User updation"));
        close();
        return;
    }
    // Whichever step returns false has already told the user why; the dialog stays open with the
    // texts kept.
    if (!nameIsFree() || !createAccount())
        return;
    MsgBox(QStringLiteral("Updated Sucessfully.\nKindly select 'File->Simulate Test user' to understand the usage of this "
                          "app after you Login."),
           Msg::Information, QStringLiteral("User creation"));
    close();
}

// Returns true only when the query ran and found no row. The reserved name is tested first,
// without touching the database.
bool frmNewUser::nameIsFree()
{
    // The demonstration user is removed by name: a real account must never carry it.
    if (DemoUser::isDemoName(Text1->text())) {
        MsgBox(QStringLiteral("This name is kept for the test user. Kindly choose another name."), Msg::Information,
               QStringLiteral("User Exists"));
        return false;
    }
    // The name is compared ignoring letter case; a query that fails is not taken for "no such user".
    const QueryResult found =
        QueryRecordsetChecked(QStringLiteral("SELECT Uid FROM UserMaster WHERE Uname = ?"), {Text1->text()});
    if (found == QueryResult::Failed) {
        creationFailed();
        return false;
    }
    if (found == QueryResult::Rows) {
        MsgBox(QStringLiteral("User already exists!"), Msg::Information, QStringLiteral("User Exists"));
        return false;
    }
    return true;
}

bool frmNewUser::updateAccount(qint64 uid)
{
    DbTransaction tx(gConnection);
    // ExecuteSQL returns 0 on success, and commit is reached only after that. The password is
    // folded before hashing, the answer is hashed as typed; createAccount does the same, and the
    // two must stay alike. Name, admin flag and currency are not changed.
    const bool ok = tx.active()
        && ExecuteSQL(QStringLiteral("UPDATE UserMaster SET Upass = ?, Display_Name = ?, Security_Qn = ?, Answer = ? WHERE Uid = ?"),
                      {PasswordHash::hash(PasswordHash::foldPassword(Text2->text())), Text3->text(), Combo1->currentText(),
                       PasswordHash::hash(Text6->text()), uid}) == 0
        && tx.commit();
    if (!ok)
        creationFailed();
    return ok;
}

bool frmNewUser::createAccount()
{
    // The account, its folders and its base currency are made together or not at all.
    if (!EnsureConnection()) {
        creationFailed();
        return false;
    }
    // Declared before the transaction and so destroyed after it: on failure the transaction object
    // ends first, then the new folders are removed.
    FolderAttempt folders;
    DbTransaction tx(gConnection);
    bool ok = tx.active();
    // One row is enough to tell whether the table is empty. Empty means this is the first account,
    // which is stored with Admin 1; later ones get 0. An inactive transaction counts as Failed.
    const QueryResult any = ok ? QueryRecordsetChecked(QStringLiteral("SELECT Uid FROM UserMaster LIMIT 1")) : QueryResult::Failed;
    ok = any != QueryResult::Failed;
    ok = ok
        && ExecuteSQL(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name, Security_Qn, Answer) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {Text1->text(), PasswordHash::hash(PasswordHash::foldPassword(Text2->text())),
                       any == QueryResult::Empty ? 1 : 0, Text3->text(), Combo1->currentText(), PasswordHash::hash(Text6->text())})
            == 0;
    // The new Uid is read back by name, since the folders and the preference row need it.
    ok = ok && QueryRecordsetChecked(QStringLiteral("SELECT Uid FROM UserMaster WHERE Uname = ?"), {Text1->text()}) == QueryResult::Rows;
    const qint64 uid = ok ? gRecordset(QStringLiteral("Uid")).toInt() : 0;
    // Stops at the first folder that fails: if the second cannot be made, the third is not tried
    // and the first is removed again, provided this attempt made it.
    ok = ok && folders.ensure(BillFolder(uid)) && folders.ensure(DocumentFolder(uid)) && folders.ensure(SalaryFolder(uid));
    // The typed currency becomes the account's first Preference row, with "X" in Base as for the
    // demonstration user.
    ok = ok
        && ExecuteSQL(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, ?, ?)"),
                      {uid, Text4->text(), QStringLiteral("X")}) == 0;
    ok = ok && tx.commit();
    if (!ok) {
        creationFailed();
        return false;
    }
    // Only after the commit: called earlier, it would leave folders behind for an account whose
    // commit failed.
    folders.keep();
    return true;
}
