/*
 * Puts the program's icon in the notification area and answers its clicks and menu. The
 * constructor only builds and connects the icon and menu; the icon appears in Form_Load, which
 * also starts frmMain afresh, and goes in Form_QueryUnload. Other windows are reached by name
 * through WindowRegistry.
 */
#include "frmSYSTRAYICON.h"

#include "CoreWindows.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

frmSYSTRAYICON::frmSYSTRAYICON(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Carvelle"));
    setWindowIcon(carvelleIcon());
    mnuPopupMenu = new QMenu(QStringLiteral("popupMenu"), this);
    mnuCarvelle = mnuPopupMenu->addAction(QStringLiteral("&Carvelle"), this, &frmSYSTRAYICON::mnuCarvelle_Click);
    mnuclose = mnuPopupMenu->addAction(QStringLiteral("&Close"), this, &frmSYSTRAYICON::mnuclose_Click);
    trayIcon = new QSystemTrayIcon(windowIcon(), this);
    trayIcon->setToolTip(QStringLiteral("Carvelle"));
    trayIcon->setContextMenu(mnuPopupMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &frmSYSTRAYICON::picHook_MouseMove);
}

void frmSYSTRAYICON::Form_Load()
{
    trayIcon->show();
    auto& windows = WindowRegistry::instance();
    // Unload has to come first: the other way round, the window just shown would be unloaded
    // again.
    windows.unload(QStringLiteral("frmMain"));
    windows.show(QStringLiteral("frmMain"));
}

void frmSYSTRAYICON::Form_QueryUnload()
{
    trayIcon->hide();
}

void frmSYSTRAYICON::picHook_MouseMove(QSystemTrayIcon::ActivationReason reason)
{
    // Stored ahead of the busy test, so it changes even for a click that is then ignored.
    mTrayMessage = reason;
    // The about box runs its own event loop, in which the icon's next clicks arrive here again.
    if (mTrayBusy)
        return;
    mTrayBusy = true;
    if (reason == QSystemTrayIcon::DoubleClick)
        MsgBox(Dialogs::applicationTitle() + QLatin1Char('\n') + QString::fromUtf8(AboutLine), Msg::Information,
               Dialogs::applicationTitle());
    mTrayBusy = false;
}

void frmSYSTRAYICON::mnuCarvelle_Click()
{
    QWidget* main = WindowRegistry::instance().show(QStringLiteral("frmMain"));
    // Clears just the minimized bit, so a window that was maximized before comes back maximized.
    if (main && main->isMinimized())
        main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void frmSYSTRAYICON::mnuclose_Click()
{
    unloadEveryWindow(objectName());
}
