#pragma once
#include "support/AppFixture.h"

#include "core/CoreWindows.h"
#include "core/frmLogin.h"
#include "core/frmMain.h"
#include "core/frmSYSTRAYICON.h"
#include "platform/widgets/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>

inline const QString kTrayMessage = QStringLiteral("The Application will be minimized in the Tray");

// The core's windows registered as the program registers them, with the other parts' windows
// still placeholders; sign-in goes through the real sign-in dialog.
class CoreWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        registerCoreWindows();
    }

    static WindowRegistry& windows() { return WindowRegistry::instance(); }
    static bool loaded(const char* name) { return windows().isLoaded(QString::fromLatin1(name)); }
    frmLogin* login() { return windows().get<frmLogin>(QStringLiteral("frmLogin")); }
    static frmMain* mainWindow() { return frmMain::loaded(); }
    static frmSYSTRAYICON* tray() { return windows().findAs<frmSYSTRAYICON>(QStringLiteral("frmSYSTRAYICON")); }

    void signIn(const QString& name, const QString& password)
    {
        frmLogin* w = login();
        ASSERT_NE(w, nullptr);
        w->show();
        w->txtUserName->setText(name);
        w->txtPassword->setText(password);
        w->cmdOk_Click();
        ASSERT_NE(mainWindow(), nullptr) << "sign-in of " << name.toStdString();
    }
    void logOff()
    {
        mainWindow()->mnuLogoff_Click();
        EXPECT_EQ(ui->takePrompt(), kTrayMessage);
        processEvents();
    }
    // Icons in the notification area: every shown icon of every window.
    static int shownIcons()
    {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QSystemTrayIcon* icon : top->findChildren<QSystemTrayIcon*>())
                count += icon->isVisible() ? 1 : 0;
        return count;
    }
    // The list window on top in the main window, by name.
    static QString frontListWindow()
    {
        frmMain* m = mainWindow();
        if (!m || !m->mdiArea->currentSubWindow() || !m->mdiArea->currentSubWindow()->widget())
            return {};
        return m->mdiArea->currentSubWindow()->widget()->objectName();
    }
};
