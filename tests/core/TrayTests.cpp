/*
 * Tests the tray icon from sign-in to the end of the program: its tip and menu, the about box, and
 * its removal on log-off, Close and Cancel. Clicks on the icon are imitated by emitting its
 * activated signal, so no real tray is needed for them. Message boxes normally go to the fixture's
 * scripted dialogs; one test installs a service of its own and must put a scripted one back,
 * because the clean-up takes its closing message there.
 */
#include "CoreWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Message boxes that, like a real modal box, let the icon's next clicks arrive while they are open.
class ReentrantBoxes final : public DialogService {
public:
    // Runs once, inside the next message box, to imitate clicks that arrive while that box is
    // open.
    std::function<void()> whileOpen;
    QStringList shown;
    int messageBox(const QString& prompt, int, const QString&) override
    {
        shown << prompt;
        if (whileOpen) {
            // The callback is emptied before it runs, so a second box opened from inside it is
            // recorded but does not start the callback again without end.
            auto again = std::exchange(whileOpen, nullptr);
            again();
        }
        return Msg::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&, bool* cancelled) override
    {
        // Answers as if the user had cancelled, so a caller does not take the empty text for an
        // entry.
        if (cancelled)
            *cancelled = true;
        return {};
    }
    QString pickOpenFile(const QString&, const QString&) override { return {}; }
    bool openWithDesktop(const QString&) override { return false; }
};

using TrayTest = CoreWindowTest;

TEST_F(TrayTest, IconWithItsTipAndMenuAfterSignIn)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    ASSERT_NE(tray(), nullptr);
    EXPECT_FALSE(tray()->isVisible()) << "the tray window itself is never shown";
    EXPECT_TRUE(tray()->trayIcon->isVisible());
    EXPECT_EQ(tray()->trayIcon->toolTip(), QStringLiteral("Carvelle"));
    ASSERT_NE(tray()->trayIcon->contextMenu(), nullptr);
    QStringList items;
    for (QAction* a : tray()->trayIcon->contextMenu()->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({QStringLiteral("&Carvelle"), QStringLiteral("&Close")}));
}

TEST_F(TrayTest, OneIconAfterAnyNumberOfSignIns)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    addUser(QStringLiteral("v"), QStringLiteral("q"));
    for (int round = 0; round < 3; ++round) {
        // Rounds 0, 1 and 2 sign in u, v and u, so both a change of user and a return to an
        // earlier one are covered.
        signIn(round % 2 ? QStringLiteral("v") : QStringLiteral("u"), round % 2 ? QStringLiteral("q") : QStringLiteral("p"));
        processEvents();
        EXPECT_EQ(shownIcons(), 1) << "round " << round;
        logOff();
        EXPECT_EQ(shownIcons(), 0) << "round " << round;
    }
}

TEST_F(TrayTest, DoubleClickShowsTheAboutBoxOnceAndSingleClicksNothing)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    frmSYSTRAYICON* t = tray();
    ASSERT_NE(t, nullptr);

    auto owned = std::make_unique<ReentrantBoxes>();
    // The service is handed over to Dialogs, so this plain pointer is kept to read what was shown.
    ReentrantBoxes* boxes = owned.get();
    Dialogs::install(std::move(owned));
    // The double-click sent from inside the open box must be ignored; if it opened another, the
    // list below would hold two entries instead of one.
    boxes->whileOpen = [t] {
        emit t->trayIcon->activated(QSystemTrayIcon::DoubleClick);
        emit t->trayIcon->activated(QSystemTrayIcon::Context);
    };
    emit t->trayIcon->activated(QSystemTrayIcon::Trigger);
    emit t->trayIcon->activated(QSystemTrayIcon::MiddleClick);
    EXPECT_TRUE(boxes->shown.isEmpty());
    emit t->trayIcon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(boxes->shown, QStringList(QStringLiteral("Carvelle\n") + QString::fromUtf8(frmSYSTRAYICON::AboutLine)));
    // Once closed, the next double-click opens it again.
    emit t->trayIcon->activated(QSystemTrayIcon::DoubleClick);
    // The callback was used up by the first box, so this double-click adds exactly one more entry.
    EXPECT_EQ(boxes->shown.size(), 2);

    // Back to the fixture's boxes, so that the clean-up's closing message is taken there.
    ui = &ScriptedDialogs::install();
}

TEST_F(TrayTest, CloseFromTheIconEndsTheProgram)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    // Opens further windows, so that Close has more to unload than those of the sign-in.
    mainWindow()->Toolbar1_ButtonClick(mainWindow()->toolbarButton(3));
    windows().show(QStringLiteral("frmAddCurrency"));

    tray()->mnuclose->trigger();
    processEvents();
    EXPECT_EQ(ui->takePrompt(), kTrayMessage);
    EXPECT_EQ(ui->pending(), 0u) << "the closing message is shown once";
    EXPECT_TRUE(windows().loadedNames().isEmpty());
    EXPECT_EQ(shownIcons(), 0);
}

TEST_F(TrayTest, CancelOnTheSignInDialogRemovesTheIcon)
{
    addUser(QStringLiteral("u"), QStringLiteral("p"));
    signIn(QStringLiteral("u"), QStringLiteral("p"));
    // Makes the main window believe that a tray is present, whatever the test platform has, so
    // closing it leaves the program running with its icon.
    mainWindow()->setTrayCheck([] { return true; });
    mainWindow()->close(); // the program runs on with its icon and the hidden sign-in dialog
    EXPECT_EQ(ui->takePrompt(), kTrayMessage);
    login()->cmdCancel_Click();
    processEvents();
    EXPECT_TRUE(windows().loadedNames().isEmpty());
    EXPECT_EQ(shownIcons(), 0);
}

} // namespace
