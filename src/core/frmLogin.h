#pragma once
#include "platform/widgets/Form.h"

class QLineEdit;
class QPushButton;
class QMenuBar;
class QAction;

// The first window: start-up checks, sign-in, and the way to a password reset.
class frmLogin : public FormDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    void Form_Load() override;
    // Whatever closes the sign-in dialog (Cancel, Esc, its close box) ends the program.
    void Form_Unload() override;
    void cmdOk_Click();
    void cmdCancel_Click();
    void mnuNewuser_Click();
    void mnuResetPass_Click();

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QAction* mnuNewuser = nullptr;
    QAction* mnuResetPass = nullptr;

    static constexpr const char* AdminMessage =
        "This program requires admin privileges to execute! Kindly use 'Run as administrator' option.";

protected:
    void reject() override; // Esc acts as Cancel
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void afterFirstPaint();
    // While the user types: the windows that a sign-in opens are made ahead.
    void prepareSignIn();
    bool m_signInPrepared = false;
    void refuseToRun(const QString& failedPath);
    bool m_databaseChecked = false;
    void signIn(qint64 uid, const QString& displayName);
    void showUserDialog();
};
