/*
 * Drives the sign-in dialog through its text fields and click handlers, then checks the shared
 * user state, the boxes it raises and the windows left loaded. The fixture registers the real
 * dialog next to placeholders, so a test can ask the window registry by name what a sign-in or
 * reset opened. Replies to input boxes are queued in `ui` before the click that asks for them, and
 * prompts are taken from it afterwards. Database trouble is staged by closing the shared
 * connection and replacing the file.
 */
#include "support/AppFixture.h"

#include "core/frmLogin.h"
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/services/PasswordHash.h"
#include "platform/widgets/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the windows a sign-in opens, so that the dialog is tested alone.
class LoginTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        auto& windows = WindowRegistry::instance();
        windows.registerWindow(QStringLiteral("frmLogin"), WindowKind::TopLevel, [] { return new frmLogin; });
        windows.registerPlaceholder(QStringLiteral("frmSYSTRAYICON"), WindowKind::TopLevel, QStringLiteral("tray"));
        windows.registerPlaceholder(QStringLiteral("frmNewUser"), WindowKind::Dialog, QStringLiteral("Add New User"));
    }
    frmLogin* login()
    {
        // EXPECT_NE is used because ASSERT_NE returns without a value and does not compile in a
        // function that returns a pointer. A missing dialog is recorded as a failure and the null
        // goes on to the caller.
        auto* w = WindowRegistry::instance().get<frmLogin>(QStringLiteral("frmLogin"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    bool loaded(const char* name) { return WindowRegistry::instance().isLoaded(QString::fromLatin1(name)); }
};

TEST_F(LoginTest, SignInIgnoresLetterCaseOfNameAndPassword)
{
    const auto uid = addUser(QStringLiteral("Asha"), QStringLiteral("Pa'ss"), QStringLiteral("Asha K"));
    struct Case { const char* name; const char* password; bool signsIn; };
    // The first two rows differ from the stored "Asha" and "Pa'ss" only in case. The third drops
    // the quote, so folding case must not fold punctuation. The fourth would match a row if the
    // typed text became part of the SQL, and the fifth pairs an unknown name with a real password.
    const Case cases[] = {{"asha", "PA'SS", true}, {"ASHA", "pa'ss", true}, {"Asha", "pass", false},
                          {"Asha' OR '1'='1", "x' OR '1'='1", false}, {"Nobody", "Pa'ss", false}};
    for (const Case& c : cases) {
        // The id outlives a round. Without the reset, the failing third row would still see the id
        // set by the second.
        gUserId = 0;
        frmLogin* w = login();
        w->show();
        w->txtUserName->setText(QString::fromUtf8(c.name));
        w->txtPassword->setText(QString::fromUtf8(c.password));
        w->cmdOk_Click();
        if (c.signsIn) {
            EXPECT_EQ(gUserId, uid) << c.name;
            EXPECT_EQ(gDisplayName, QStringLiteral("Asha K"));
            EXPECT_TRUE(w->isHidden());
            EXPECT_TRUE(loaded("frmSYSTRAYICON"));
        } else {
            EXPECT_EQ(gUserId, 0) << c.name;
            EXPECT_EQ(ui->takePrompt(), QStringLiteral("Invalid Password, try again!!"));
            EXPECT_EQ(w->txtUserName->text(), QString::fromUtf8(c.name)) << "the user name stays";
            EXPECT_TRUE(w->txtPassword->text().isEmpty());
        }
    }
}

TEST_F(LoginTest, UserStoredWithAQuoteSignsIn)
{
    // The quote is in the stored name here, so the lookup has to carry it as data and fold case at
    // the same time: "o'neil" finds "O'Neil".
    const auto uid = addUser(QStringLiteral("O'Neil"), QStringLiteral("x"));
    frmLogin* w = login();
    w->txtUserName->setText(QStringLiteral("o'neil"));
    w->txtPassword->setText(QStringLiteral("X"));
    w->cmdOk_Click();
    EXPECT_EQ(gUserId, uid);
}

TEST_F(LoginTest, EmptyDatabaseOpensTheUserDialogOnce)
{
    // No user has been added, so the first click cannot sign in and leads to the dialog for a new
    // user instead.
    frmLogin* w = login();
    w->txtUserName->setText(QStringLiteral("first"));
    w->txtPassword->setText(QStringLiteral("pw"));
    w->cmdOk_Click();
    QWidget* dialog = WindowRegistry::instance().find(QStringLiteral("frmNewUser"));
    ASSERT_NE(dialog, nullptr);
    // Comparing the pointers shows that a second click finds the dialog already open and does not
    // replace it. The typed text must survive both clicks.
    w->cmdOk_Click();
    EXPECT_EQ(WindowRegistry::instance().find(QStringLiteral("frmNewUser")), dialog);
    EXPECT_EQ(w->txtUserName->text(), QStringLiteral("first"));
    EXPECT_EQ(w->txtPassword->text(), QStringLiteral("pw"));
}

TEST_F(LoginTest, UnreadableDatabaseIsReportedNotTakenForEmpty)
{
    frmLogin* w = login();
    // The connection is closed before the file is overwritten, so that the next query has to open
    // the damaged file.
    gConnection.close();
    QFile db(AppFolder::databasePath(appPath()));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write(QByteArray(8192, 'z'));
    db.close();
    w->txtUserName->setText(QStringLiteral("a"));
    w->cmdOk_Click();
    EXPECT_TRUE(ui->takePrompt().startsWith(QStringLiteral("The database cannot be read:")));
    // Taking a failed read for a table without users would load this dialog.
    EXPECT_FALSE(loaded("frmNewUser"));
}

TEST_F(LoginTest, StartupCheckEndsTheProgramWhenTheFolderIsNotUsable)
{
    // The fixture's folder has a Document directory. Without it the check fails during load, which
    // returns null, and the box names the path on its second line.
    ASSERT_TRUE(QDir(appPath() + QStringLiteral("/Document")).removeRecursively());
    EXPECT_EQ(WindowRegistry::instance().load(QStringLiteral("frmLogin")), nullptr);
    const auto box = ui->takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Admin"));
    EXPECT_EQ(box.prompt, QString::fromUtf8(frmLogin::AdminMessage) + QStringLiteral("\n") + appPath() + QStringLiteral("/Document"));
    EXPECT_FALSE(loaded("frmLogin"));
}

TEST_F(LoginTest, TheDatabaseOpensOnceTheWindowIsOnTheScreen)
{
    auto& windows = WindowRegistry::instance();
    frmLogin* w = qobject_cast<frmLogin*>(windows.show(QStringLiteral("frmLogin")));
    ASSERT_NE(w, nullptr);
    // Checked before any event is processed, so opening the database while loading or showing the
    // window would fail here.
    EXPECT_FALSE(gConnection.isOpen()) << "nothing slow before the first paint";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    processEvents();
    EXPECT_TRUE(gConnection.isOpen());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LoginTest, ADatabaseThatDoesNotOpenEndsTheProgramWithTheAdminMessage)
{
    const QString dbPath = AppFolder::databasePath(appPath());
    struct Case { const char* what; QByteArray content; };
    // Empty content marks the second case. It does not stand for an empty file: the branch below
    // creates a real database under a different key.
    const Case cases[] = {{"not a database", QByteArray(8192, 'z')}, {"no key fits", QByteArray()}};
    for (const Case& c : cases) {
        gConnection.close();
        QFile::remove(dbPath);
        if (c.content.isEmpty()) {
            const DatabaseKey other{QByteArray(32, '\x11'), QStringLiteral("another key")};
            ASSERT_TRUE(CreateTestDatabase(dbPath, other));
        } else {
            QFile db(dbPath);
            ASSERT_TRUE(db.open(QIODevice::WriteOnly));
            db.write(c.content);
        }
        auto& windows = WindowRegistry::instance();
        QWidget* w = windows.show(QStringLiteral("frmLogin"));
        // The window does come up, because the folder itself is usable. The failure appears only
        // once the database is opened.
        ASSERT_NE(w, nullptr) << c.what;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        processEvents();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.title, QStringLiteral("Admin")) << c.what;
        EXPECT_EQ(box.prompt, QString::fromUtf8(frmLogin::AdminMessage) + QStringLiteral("\n") + dbPath) << c.what;
        // Another round of events lets the unload finish before the dialog is looked up.
        processEvents();
        EXPECT_FALSE(loaded("frmLogin")) << c.what;
    }
}

TEST_F(LoginTest, ResetPasswordNeedsTheExactAnswer)
{
    const auto uid = addUser(QStringLiteral("Ravi"), QStringLiteral("pw"), QStringLiteral("R"), QStringLiteral("Pets Name?"),
                             QStringLiteral("Tommy"));
    frmLogin* w = login();

    w->mnuResetPass_Click();
    auto box = ui->takeBox();
    EXPECT_EQ(box.prompt, QStringLiteral("Kindly specify the user name!"));
    EXPECT_EQ(box.title, QStringLiteral("User Name"));

    w->txtUserName->setText(QStringLiteral("nobody"));
    w->mnuResetPass_Click(); // no such user: nothing at all

    w->txtUserName->setText(QStringLiteral("ravi"));
    // Unlike the name and the password, the answer is compared with its case: "tommy" fails
    // although the name "ravi" finds "Ravi". "Tomm" rules out a prefix match, and the empty string
    // an answer left blank.
    for (const char* wrong : {"tommy", "TOMMY", "Tomm", ""}) {
        ui->answerInput(QString::fromUtf8(wrong));
        w->mnuResetPass_Click();
        box = ui->takeBox();
        EXPECT_EQ(box.prompt, QStringLiteral("Pets Name?"));
        EXPECT_EQ(box.title, QStringLiteral("Security Question"));
        EXPECT_EQ(box.defaultText, QStringLiteral("0"));
        EXPECT_EQ(box.maxLength, 255) << "the box holds an answer to its stated maximum";
        EXPECT_FALSE(loaded("frmNewUser")) << wrong;
        EXPECT_EQ(gEditUserMode, 0);
    }
    // Cancelling is a separate path from answering with an empty text. Its box is still recorded
    // and has to be taken, or the next takeBox would return it.
    ui->cancelInput();
    w->mnuResetPass_Click();
    ui->takeBox();
    EXPECT_FALSE(loaded("frmNewUser"));

    ui->answerInput(QStringLiteral("Tommy"));
    w->mnuResetPass_Click();
    ui->takeBox();
    EXPECT_TRUE(loaded("frmNewUser"));
    EXPECT_EQ(gEditUserMode, 1);
    EXPECT_EQ(gEditUserUid, uid);
    EXPECT_TRUE(gNoteText.isEmpty()) << "the typed answer is not kept";
}

TEST_F(LoginTest, UserWithoutSecurityQuestionIsToldSo)
{
    // The row is inserted directly so that the question and answer columns are left out. The
    // password value does not matter, as the reset never asks for it.
    exec(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name) VALUES ('demo', 'h', 0, 'Demo')"));
    frmLogin* w = login();
    w->txtUserName->setText(QStringLiteral("demo"));
    w->mnuResetPass_Click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("No security question is set for this user."));
    EXPECT_FALSE(loaded("frmNewUser"));
}

TEST_F(LoginTest, CancelUnloadsEveryWindow)
{
    frmLogin* w = login();
    // A second window is opened so that an empty list proves more than the dialog unloading
    // itself.
    WindowRegistry::instance().show(QStringLiteral("frmNewUser"));
    w->cmdCancel_Click();
    EXPECT_TRUE(WindowRegistry::instance().loadedNames().isEmpty());
}

TEST_F(LoginTest, TheCloseBoxEndsTheProgramLikeCancel)
{
    frmLogin* w = login();
    w->show();
    WindowRegistry::instance().show(QStringLiteral("frmNewUser"));
    w->close();
    EXPECT_TRUE(WindowRegistry::instance().loadedNames().isEmpty());
}

} // namespace
