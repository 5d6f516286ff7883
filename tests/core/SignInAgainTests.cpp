// The sign-in dialog as a household uses it: the first account made from OK, sign-in with the
// mouse, log-off from the File menu, and the password typed again at once.
#include "CoreWindowFixture.h"

#include "core/frmNewUser.h"
#include "core/modMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCreated = QStringLiteral(
    "Updated Sucessfully.\nKindly select 'File->Simulate Test user' to understand the usage of this app after you Login.");

// The helpers send real mouse and key events, and keys go to whichever widget has the focus. That
// makes the focus itself part of what is tested, so the sign-in window has to be active before
// anything is typed.
class SignInAgainTest : public CoreWindowTest {
protected:
    // The checks here are EXPECT because a fatal ASSERT can be used only in a function that
    // returns void. The result may therefore be null, and callers assert on it.
    frmLogin* startProgram()
    {
        auto* w = qobject_cast<frmLogin*>(windows().show(QStringLiteral("frmLogin")));
        EXPECT_NE(w, nullptr);
        if (w) {
            // Until the window is active, QApplication::focusWidget() may be null, and typing at
            // the focus would fail.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    // Pending events are processed afterwards, so that windows opened or closed by the click have
    // settled before the caller looks at them.
    static void click(QWidget* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        processEvents();
    }
    // Types into whatever has the keyboard focus, as the user's keys go.
    static void typeAtFocus(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClicks(focus, text);
    }
    // A failed ASSERT leaves this helper but not the test that called it, so callers check the
    // outcome of the key themselves.
    static void pressAtFocus(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, key);
        processEvents();
    }
    // Needs a database without users. Text4 and Combo1 are not touched, so the account is made
    // with the currency and the question that the dialog offers when it opens.
    void createFirstUserFromOk(frmLogin* w)
    {
        QTest::keyClicks(w->txtUserName, QStringLiteral("meera"));
        QTest::keyClicks(w->txtPassword, QStringLiteral("Pw1"));
        click(w->cmdOk);
        auto* d = windows().findAs<frmNewUser>(QStringLiteral("frmNewUser"));
        ASSERT_NE(d, nullptr) << "OK on an empty database opens the user dialog";
        QTest::keyClicks(d->Text1, QStringLiteral("meera"));
        QTest::keyClicks(d->Text2, QStringLiteral("Pw1"));
        QTest::keyClicks(d->Text3, QStringLiteral("Meera"));
        QTest::keyClicks(d->Text6, QStringLiteral("Oak"));
        click(d->Command1);
        EXPECT_EQ(ui->takePrompt(), kCreated);
        processEvents();
        ASSERT_FALSE(loaded("frmNewUser"));
    }
    // File > LogOff with the mouse, and Ok on the closing message.
    void logOffFromTheMenu()
    {
        frmMain* m = mainWindow();
        ASSERT_NE(m, nullptr);
        QAction* file = m->menuBar()->actions().value(0);
        ASSERT_NE(file, nullptr);
        // A menu title is an action and not a widget of its own, so the click is aimed at the
        // centre of its rectangle in the menu bar.
        QTest::mouseClick(m->menuBar(), Qt::LeftButton, {}, m->menuBar()->actionGeometry(file).center());
        QMenu* menu = file->menu();
        ASSERT_NE(menu, nullptr);
        // The entry is clicked by position, so the menu has to be on screen before its geometry is
        // used.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(m->mnuLogoff).center());
        processEvents();
        EXPECT_EQ(ui->takePrompt(), kTrayMessage);
        ASSERT_FALSE(loaded("frmMain"));
    }
};

TEST_F(SignInAgainTest, AfterLogOffTheTypedPasswordAndEnterSignInAgain)
{
    frmLogin* w = startProgram();
    ASSERT_NE(w, nullptr);
    createFirstUserFromOk(w);
    // The name and password typed before the account existed are still in the boxes, so a second
    // click on OK signs in with them.
    click(w->cmdOk);
    ASSERT_NE(mainWindow(), nullptr) << "the first user signs in";
    const std::int16_t uid = gUserId;

    // The second round starts from a sign-in made with Enter instead of the mouse, and must find
    // the dialog in the same state: name kept, password empty and focused.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        logOffFromTheMenu();
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->txtUserName->text(), QStringLiteral("meera"));
        EXPECT_TRUE(w->txtPassword->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w->txtPassword);
        EXPECT_FALSE(w->cmdCancel->isDefault());
        // In a Qt dialog, a focused button with autoDefault takes Enter for itself, so checking
        // isDefault() alone would not be enough.
        EXPECT_FALSE(w->cmdCancel->autoDefault()) << "Cancel never takes Enter";

        // The account was made with Pw1; the lower case typed here must sign in as well.
        typeAtFocus(QStringLiteral("pw1"));
        pressAtFocus(Qt::Key_Return);
        ASSERT_TRUE(loaded("frmLogin")) << "Enter must not end the program";
        ASSERT_NE(mainWindow(), nullptr) << "Enter signs in again";
        EXPECT_EQ(gUserId, uid);
        EXPECT_TRUE(w->isHidden());
    }
}

TEST_F(SignInAgainTest, TheWindowsOfASignInAreMadeWhileTheDialogWaits)
{
    addUser(QStringLiteral("ravi"), QStringLiteral("pw"), QStringLiteral("Ravi"));
    addUser(QStringLiteral("sita"), QStringLiteral("pw"), QStringLiteral("Sita"));
    frmLogin* w = startProgram();
    ASSERT_NE(w, nullptr);
    // These windows are built in advance, while the dialog waits. Such a window counts as prepared
    // but not as loaded, and the sign-in then turns it from one into the other.
    const QStringList signInWindows = {"frmSYSTRAYICON", "frmMain", "frmReminder"};
    for (const char* user : {"ravi", "sita"}) {
        SCOPED_TRACE(user);
        // The windows are made ahead from the event loop, so it has to run before they can be
        // expected.
        processEvents();
        for (const QString& name : signInWindows) {
            EXPECT_TRUE(windows().isPrepared(name)) << name.toStdString();
            EXPECT_FALSE(windows().isLoaded(name)) << name.toStdString();
        }
        EXPECT_EQ(shownIcons(), 0) << "a window made ahead shows nothing";

        w->txtUserName->setText(QString::fromLatin1(user));
        w->txtPassword->setFocus();
        typeAtFocus(QStringLiteral("pw"));
        pressAtFocus(Qt::Key_Return);
        ASSERT_NE(mainWindow(), nullptr);
        // A window still marked as prepared here would mean that the sign-in had built a second
        // one instead of using it.
        for (const QString& name : signInWindows)
            EXPECT_FALSE(windows().isPrepared(name)) << name.toStdString();
        EXPECT_TRUE(mainWindow()->isVisible());
        EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : ") + (QLatin1String(user) == QLatin1String("ravi") ? "Ravi" : "Sita"));
        EXPECT_EQ(frontListWindow(), QStringLiteral("frmReminder"));
        EXPECT_EQ(shownIcons(), 1);
        // Logging off returns to the waiting dialog, so the second user's pass proves that the
        // windows are made ahead again.
        logOffFromTheMenu();
    }
}

TEST_F(SignInAgainTest, EnterOnAnyBoxPressesOkAndOnlyEscCancels)
{
    addUser(QStringLiteral("ravi"), QStringLiteral("pw"));
    frmLogin* w = startProgram();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->txtUserName) << "a first start begins with the user name";
    typeAtFocus(QStringLiteral("ravi"));
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtPassword);
    typeAtFocus(QStringLiteral("wrong"));
    // Key_Enter is the key on the number pad and Key_Return the main one; this test sends both,
    // and both must press OK.
    pressAtFocus(Qt::Key_Enter);
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Invalid Password, try again!!"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtPassword);

    // Tabbing onto Cancel and pressing Enter still presses OK.
    w->cmdCancel->setFocus();
    QTest::keyClick(w->cmdCancel, Qt::Key_Return);
    processEvents();
    // The password message proves that OK ran: Cancel would have unloaded the dialog without it.
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Invalid Password, try again!!"));
    ASSERT_TRUE(loaded("frmLogin"));

    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(loaded("frmLogin")) << "Esc cancels, which ends the program";
}

} // namespace
