#pragma once
#include "platform/widgets/Form.h"

#include <QSystemTrayIcon>
#include <QWidget>

class QAction;
class QMenu;

// The hidden window that owns the notification-area icon while a user is signed in.
// Its Load starts the main window; its menu brings the main window back or ends the program.
class frmSYSTRAYICON : public QWidget, public Form {
    Q_OBJECT
public:
    explicit frmSYSTRAYICON(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override { Form_QueryUnload(); }
    void Form_QueryUnload();

    // The icon's mouse: a left double-click shows the about box, the right button the menu.
    void picHook_MouseMove(QSystemTrayIcon::ActivationReason reason);
    void mnuCarvelle_Click();
    void mnuclose_Click();

    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* mnuPopupMenu = nullptr;
    QAction* mnuCarvelle = nullptr;
    QAction* mnuclose = nullptr;

    static constexpr const char* AboutLine = "Keeps a household's money and records: expenses, reminders, accounts, bills and documents.";

private:
    bool mTrayBusy = false; // a box or menu of the icon is open
    QSystemTrayIcon::ActivationReason mTrayMessage = QSystemTrayIcon::Unknown;
};
