/*
 * Drives the dialog that creates and edits user accounts through its real widgets, then checks the
 * result in three places: the message it leaves, the database rows and the folders on disk. Tests
 * that create an account open the dialog by name, while the edit tests depend on the shared
 * globals gEditUserMode and gEditUserUid, which must be set before the dialog opens. A click on
 * Command1 queues a box in the scripted dialogs, and the test takes it before going on. A refused
 * or failed attempt must leave the dialog open and the tables as they were.
 */
#include "CoreWindowFixture.h"

#include "core/frmNewUser.h"
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/services/PasswordHash.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shown after a creation. An edit ends with the shorter "Updated Sucessfully", so the exact
// comparison also tells which of the two paths ran, and the spelling has to match the dialog's
// letter for letter.
const QString kCreated = QStringLiteral(
    "Updated Sucessfully.\nKindly select 'File->Simulate Test user' to understand the usage of this app after you Login.");

class NewUserTest : public CoreWindowTest {
protected:
    // Gives null when the window could not be shown or is of another class, so a caller that
    // cannot go on without it asserts first.
    frmNewUser* open()
    {
        return qobject_cast<frmNewUser*>(windows().show(QStringLiteral("frmNewUser")));
    }
    // Finds a dialog that something else opened, such as the password reset in the sign-in window,
    // without showing one itself.
    static frmNewUser* dialog() { return windows().findAs<frmNewUser>(QStringLiteral("frmNewUser")); }
    // The defaults make a complete, valid form from a name alone, so a test states just the value
    // it is about. Combo1 is editable, which lets a question that is not in its list be set as
    // text.
    static void fill(frmNewUser* d, const QString& name, const QString& password = QStringLiteral("Pw1"),
                     const QString& display = QStringLiteral("Shown"), const QString& base = QStringLiteral("INR"),
                     const QString& question = QStringLiteral("Pets Name?"), const QString& answer = QStringLiteral("Rex"))
    {
        d->Text1->setText(name);
        d->Text2->setText(password);
        d->Text3->setText(display);
        d->Text4->setText(base);
        d->Combo1->setCurrentText(question);
        d->Text6->setText(answer);
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text and must
    // be a literal from the test. The user name is bound, which is why O'Hara needs no escaping.
    QVariant userValue(const QString& name, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM UserMaster WHERE Uname = ?").arg(QLatin1String(column)), {name});
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }
    // The three folders that belong to one account, named from its Uid and not from its user name.
    QStringList userFolders(qint64 uid) const { return {BillFolder(uid), DocumentFolder(uid), SalaryFolder(uid)}; }
};

TEST_F(NewUserTest, CreatesTheAccountWithItsFoldersAndBaseCurrency)
{
    frmNewUser* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Add New User"));
    EXPECT_EQ(d->Text4->text(), QStringLiteral("INR"));
    EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("My first School?"));
    EXPECT_EQ(d->Combo1->count(), 5);
    // Quotes of both kinds go through the name, password, display name and question, so a
    // statement built by joining strings would break here. The trailing blank of the display name
    // must survive too, as the comparison below includes it.
    fill(d, QStringLiteral("O'Hara"), QStringLiteral("Se'cret"), QStringLiteral("Mary \"M\" O'Hara "), QStringLiteral("usd"),
         QStringLiteral("Where's home?"), QStringLiteral("Cork"));
    d->Command1->click();
    auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, kCreated);
    EXPECT_EQ(box.title, QStringLiteral("User creation"));
    EXPECT_EQ(box.style, Msg::Information);
    EXPECT_FALSE(loaded("frmNewUser"));

    // The Uid is read back because the currency row and the folder paths are looked up by it;
    // without a real one the checks below would mean nothing.
    const qint64 uid = userValue(QStringLiteral("O'Hara"), "Uid").toLongLong();
    ASSERT_GT(uid, 0);
    EXPECT_EQ(userValue(QStringLiteral("O'Hara"), "Admin").toInt(), 1) << "the first account";
    EXPECT_EQ(userValue(QStringLiteral("O'Hara"), "Display_Name").toString(), QStringLiteral("Mary \"M\" O'Hara "));
    EXPECT_EQ(userValue(QStringLiteral("O'Hara"), "Security_Qn").toString(), QStringLiteral("Where's home?"));
    const QString storedPassword = userValue(QStringLiteral("O'Hara"), "Upass").toString();
    EXPECT_NE(storedPassword, QStringLiteral("Se'cret")) << "never stored in the clear";
    // The password is typed as Se'cret and verified from SE'CRET after folding, so its letter case
    // does not count. The answer below is verified just as it was typed, without folding.
    EXPECT_TRUE(PasswordHash::verify(storedPassword, PasswordHash::foldPassword(QStringLiteral("SE'CRET"))));
    EXPECT_TRUE(PasswordHash::verify(userValue(QStringLiteral("O'Hara"), "Answer").toString(), QStringLiteral("Cork")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference WHERE Uid = ? AND Currency = 'usd' AND Base = 'X'"), {uid}), 1);
    for (const QString& folder : userFolders(uid))
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    // A later account is not the first one; folders that are already there count as made.
    ASSERT_TRUE(QDir().mkpath(BillFolder(uid + 1)));
    // The first dialog unloaded itself after its success, so the old pointer must not be used
    // again.
    d = open();
    fill(d, QStringLiteral("second"));
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), kCreated);
    EXPECT_EQ(userValue(QStringLiteral("second"), "Admin").toInt(), 0);
    // Confirms that the folder made in advance was indeed this account's own, so the case of an
    // existing folder was really met.
    EXPECT_EQ(userValue(QStringLiteral("second"), "Uid").toLongLong(), uid + 1);
}

TEST_F(NewUserTest, EveryFieldIsRequired)
{
    frmNewUser* d = open();
    // The form is filled afresh on each pass and then one field is emptied, so that field alone
    // can be the cause of the refusal.
    for (int empty = 0; empty < 6; ++empty) {
        fill(d, QStringLiteral("x"));
        switch (empty) {
        case 0: d->Text1->clear(); break;
        case 1: d->Text2->clear(); break;
        case 2: d->Text3->clear(); break;
        case 3: d->Text4->clear(); break;
        // The text is set to empty because clear() on a combo box would remove its list of
        // questions as well.
        case 4: d->Combo1->setCurrentText(QString()); break;
        case 5: d->Text6->clear(); break;
        }
        d->Command1->click();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.prompt, QStringLiteral("kindly fill in all the fields..")) << empty;
        EXPECT_EQ(box.style, Msg::Exclamation);
        EXPECT_TRUE(box.title.isEmpty());
        // The loop depends on this: the dialog stays open after a refusal, so the same pointer
        // serves the next pass.
        EXPECT_TRUE(loaded("frmNewUser"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster")), 0);
}

TEST_F(NewUserTest, NameInUseInAnyLetterCaseIsRefused)
{
    addUser(QStringLiteral("Ravi"), QStringLiteral("pw"));
    frmNewUser* d = open();
    // Two spellings differ from the stored one in letter case and the third equals it; all three
    // must meet the same refusal.
    for (const char* name : {"ravi", "RAVI", "Ravi"}) {
        fill(d, QString::fromLatin1(name));
        d->Command1->click();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.prompt, QStringLiteral("User already exists!"));
        EXPECT_EQ(box.title, QStringLiteral("User Exists"));
    }
    // The one row is the account added at the start. No currency row may exist either, so a
    // refusal must come before anything is written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference")), 0);
}

TEST_F(NewUserTest, FolderThatCannotBeMadeLeavesNoAccount)
{
    // The document store is a regular file here, so the user's document folder cannot be made.
    const QString store = appPath() + QStringLiteral("/Document");
    // The folder has to go first, because a file cannot be created under a name that a directory
    // holds.
    ASSERT_TRUE(QDir(store).removeRecursively());
    QFile blocker(store);
    // Opening for writing creates the file; it stays empty, as its presence under that name is
    // enough to block the folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    frmNewUser* d = open();
    fill(d, QStringLiteral("asha"));
    d->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QString::fromUtf8(frmNewUser::CreationFailed));
    EXPECT_EQ(box.title, QStringLiteral("User creation"));
    EXPECT_EQ(box.style, Msg::Exclamation);
    EXPECT_TRUE(loaded("frmNewUser")) << "the dialog stays open with its contents";
    EXPECT_EQ(d->Text1->text(), QStringLiteral("asha"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference")), 0);
    // Takes 1 to be the Uid that the attempt used, the first one in an empty table.
    EXPECT_FALSE(QFileInfo::exists(BillFolder(1))) << "the folder this attempt made is taken away again";

    // Once the store is usable, the same Ok makes the account.
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QDir().mkdir(store));
    // Nothing is filled in again: the retry uses the contents that the failed attempt left in the
    // dialog.
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), kCreated);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster WHERE Uname = 'asha'")), 1);
}

TEST_F(NewUserTest, UnreadableDatabaseIsNotTakenForAFreeName)
{
    frmNewUser* d = open();
    // The dialog is opened while the database still works, and the connection is closed before its
    // file is overwritten, so the trouble first shows when Ok looks up the name.
    gConnection.close();
    QFile db(AppFolder::databasePath(appPath()));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A block of one repeated letter is no database, so the lookup fails instead of finding no
    // row. Taking that failure for "no such user" would go on to create an account.
    db.write(QByteArray(8192, 'z'));
    db.close();
    fill(d, QStringLiteral("asha"));
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), QString::fromUtf8(frmNewUser::CreationFailed));
    EXPECT_TRUE(loaded("frmNewUser"));
    EXPECT_FALSE(QFileInfo::exists(BillFolder(1)));
}

TEST_F(NewUserTest, EnterPressesCancel)
{
    // Enter closes the dialog, so each pass opens a new one. The form is complete each time: had
    // Enter pressed Ok instead, an account would have been made and the count at the end would not
    // be 0.
    for (int box = 0; box < 3; ++box) {
        frmNewUser* d = open();
        fill(d, QStringLiteral("asha"));
        // The casts give the branches of the conditional one common pointer type. For the combo
        // box the key goes to its inner line edit, which is where a user types.
        QWidget* target = box == 0 ? static_cast<QWidget*>(d->Text1) : box == 1 ? static_cast<QWidget*>(d->Text6)
                                                                                  : static_cast<QWidget*>(d->Combo1->lineEdit());
        QTest::keyClick(target, Qt::Key_Return);
        processEvents();
        EXPECT_FALSE(loaded("frmNewUser")) << box;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster")), 0);
}

TEST_F(NewUserTest, EditAfterAVerifiedResetChangesOnlyThatAccount)
{
    const auto ravi = addUser(QStringLiteral("Ravi"), QStringLiteral("old"), QStringLiteral("Ravi R"), QStringLiteral("Pets Name?"),
                              QStringLiteral("Tommy"));
    const auto other = addUser(QStringLiteral("Meena"), QStringLiteral("hers"), QStringLiteral("Meena M"));
    // Kept to compare as a string later: an untouched row still has the very same hash.
    const QString othersHash = userValue(QStringLiteral("Meena"), "Upass").toString();

    frmLogin* w = login();
    w->txtUserName->setText(QStringLiteral("ravi"));
    // The answer is queued before the reset is called, because the reset asks for it while it runs
    // and nobody could supply it then.
    ui->answerInput(QStringLiteral("Tommy"));
    w->mnuResetPass_Click();
    // Takes the message of the reset off the queue, so that the later checks see the boxes of the
    // dialog.
    ui->takeBox();
    frmNewUser* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text1->text(), QStringLiteral("Ravi"));
    EXPECT_FALSE(d->Text1->isEnabled()) << "the name cannot be changed";
    EXPECT_TRUE(d->Text2->text().isEmpty()) << "the stored password is never shown";
    EXPECT_TRUE(d->Text6->text().isEmpty()) << "nor the stored answer";
    EXPECT_EQ(d->Text3->text(), QStringLiteral("Ravi R"));
    EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("Pets Name?"));

    // The password and the answer start empty in edit mode, so pressing Ok at once is refused;
    // both have to be typed again for any edit.
    d->Command1->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("kindly fill in all the fields.."));

    // Whatever the sign-in box says by now, the account whose answer was verified is the one edited.
    w->txtUserName->setText(QStringLiteral("Meena"));
    d->Text2->setText(QStringLiteral("NewPass"));
    d->Text3->setText(QStringLiteral("Ravi Kumar"));
    d->Combo1->setCurrentText(QStringLiteral("Nick Name?"));
    d->Text6->setText(QStringLiteral("Chotu"));
    d->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Updated Sucessfully"));
    EXPECT_EQ(box.title, QStringLiteral("User updation"));
    EXPECT_FALSE(loaded("frmNewUser"));
    EXPECT_EQ(gEditUserMode, 0);

    // NewPass was typed and newpass verifies, so an edit folds the password to lower case before
    // hashing, as the creation does.
    EXPECT_TRUE(PasswordHash::verify(userValue(QStringLiteral("Ravi"), "Upass").toString(), QStringLiteral("newpass")));
    EXPECT_TRUE(PasswordHash::verify(userValue(QStringLiteral("Ravi"), "Answer").toString(), QStringLiteral("Chotu")));
    EXPECT_EQ(userValue(QStringLiteral("Ravi"), "Display_Name").toString(), QStringLiteral("Ravi Kumar"));
    EXPECT_EQ(userValue(QStringLiteral("Ravi"), "Security_Qn").toString(), QStringLiteral("Nick Name?"));
    EXPECT_EQ(userValue(QStringLiteral("Ravi"), "Uid").toLongLong(), ravi);
    EXPECT_EQ(userValue(QStringLiteral("Meena"), "Upass").toString(), othersHash);
    EXPECT_EQ(userValue(QStringLiteral("Meena"), "Display_Name").toString(), QStringLiteral("Meena M"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserMaster")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference")), 0) << "an edit makes no currency row";

    // The new password signs in.
    w->txtUserName->setText(QStringLiteral("ravi"));
    // Typed in capitals, so the sign-in has to fold what it is given in the same way for the hash
    // to match.
    w->txtPassword->setText(QStringLiteral("NEWPASS"));
    w->cmdOk_Click();
    EXPECT_EQ(gUserId, ravi);
    EXPECT_NE(gUserId, other);
}

TEST_F(NewUserTest, ClosingEndsEditMode)
{
    const auto uid = addUser(QStringLiteral("Ravi"), QStringLiteral("pw"));
    // Sets by hand what a verified reset would set. Both values must be in place before open(),
    // since the dialog takes its mode from them as it opens.
    gEditUserMode = 1;
    gEditUserUid = uid;
    frmNewUser* d = open();
    EXPECT_FALSE(d->Text1->isEnabled());
    d->Command2->click();
    processEvents();
    // If the mode outlived the dialog, the next opening would edit Ravi's account again instead of
    // offering an empty form.
    EXPECT_EQ(gEditUserMode, 0);
    d = open();
    EXPECT_TRUE(d->Text1->isEnabled());
    EXPECT_TRUE(d->Text1->text().isEmpty()) << "the next opening creates a user";
}

TEST_F(NewUserTest, EditOfAnAccountRemovedSinceTheResetMakesItAgainWhole)
{
    const auto uid = addUser(QStringLiteral("Ravi"), QStringLiteral("pw"));
    gEditUserMode = 1;
    gEditUserUid = uid;
    frmNewUser* d = open();
    // The row is deleted after the dialog has opened, so it still holds the old Uid and is in edit
    // mode when Ok is clicked.
    exec(QStringLiteral("DELETE FROM UserMaster WHERE Uid = ?"), {uid});
    fill(d, QStringLiteral("Ravi"));
    d->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Updated Sucessfully"));
    EXPECT_EQ(box.title, QStringLiteral("User updation"));
    const qint64 again = userValue(QStringLiteral("Ravi"), "Uid").toLongLong();
    // The deleted Uid is not used again, so the new account gets folders of its own rather than
    // those of the old number.
    EXPECT_GT(again, uid);
    // An ordinary edit adds no currency row, but here the account is made anew and needs its base
    // currency and folders like any other.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Preference WHERE Uid = ? AND Base = 'X'"), {again}), 1);
    for (const QString& folder : userFolders(again))
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
}

} // namespace
