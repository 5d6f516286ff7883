#include "frmLogin.h"

#include "CoreWindows.h"
#include "frmMain.h"
#include "modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/services/PasswordHash.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"
#include "platform/widgets/TextLimit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <limits>

namespace {
const QString kDbUnreadable = QStringLiteral("The database cannot be read:");
}

frmLogin::frmLogin(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Login"));
    auto* menuBar = new QMenuBar(this);
    mnuNewuser = menuBar->addAction(QStringLiteral("New User"));
    mnuResetPass = menuBar->addAction(QStringLiteral("Reset Password"));

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    makePasswordBox(txtPassword);
    LimitText(txtUserName, TextMax::UserName);
    LimitText(txtPassword, TextMax::Password);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter presses OK wherever the focus is, Cancel included: only a click or Esc cancels,
    // since cancelling ends the program.
    cmdCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    auto* userLabel = new QLabel(QStringLiteral("&User Name:"), this);
    userLabel->setBuddy(txtUserName);
    auto* passLabel = new QLabel(QStringLiteral("&Password:"), this);
    passLabel->setBuddy(txtPassword);
    form->addRow(userLabel, txtUserName);
    form->addRow(passLabel, txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    connect(cmdOk, &QPushButton::clicked, this, &frmLogin::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(mnuNewuser, &QAction::triggered, this, &frmLogin::mnuNewuser_Click);
    connect(mnuResetPass, &QAction::triggered, this, &frmLogin::mnuResetPass_Click);
}

void frmLogin::refuseToRun(const QString& failedPath)
{
    hide();
    MsgBox(QString::fromUtf8(AdminMessage) + QLatin1Char('\n') + failedPath, Msg::Information, QStringLiteral("Admin"));
    WindowRegistry::instance().unload(objectName());
}

void frmLogin::afterFirstPaint()
{
    if (!EnsureConnection()) {
        refuseToRun(AppFolder::databasePath(gAppPath));
        return;
    }
    // While the user types, the main window's images and fonts are read, so the first sign-in of
    // the run does not wait for them.
    frmMain::prepare();
    prepareSignIn();
}

void frmLogin::prepareSignIn()
{
    if (!isVisible())
        return;
    auto& windows = WindowRegistry::instance();
    for (const char* name : {"frmSYSTRAYICON", "frmMain", "frmReminder"})
        windows.prepare(QString::fromLatin1(name));
}

void frmLogin::paintEvent(QPaintEvent* event)
{
    FormDialog::paintEvent(event);
    if (m_databaseChecked) {
        if (!m_signInPrepared) {
            // Back after a log-off: made again once the dialog is on the screen.
            m_signInPrepared = true;
            QMetaObject::invokeMethod(this, &frmLogin::prepareSignIn, Qt::QueuedConnection);
        }
        return;
    }
    m_signInPrepared = true;
    // Opening the database (the encryption library starting up) is the slowest part of the start-up
    // checks: it runs once the window is on the screen, and a database that does not open still ends
    // the program before anyone can sign in.
    m_databaseChecked = true;
    QMetaObject::invokeMethod(this, &frmLogin::afterFirstPaint, Qt::QueuedConnection);
}

void frmLogin::Form_Load()
{
    // In place of an administrator check: the folders must be usable, and the database must open.
    const QStringList failed = AppFolder::unwritablePaths(gAppPath);
    if (!failed.isEmpty()) {
        refuseToRun(failed.first());
        return;
    }
    gEditUserMode = 0;
    txtUserName->clear();
    txtPassword->clear();
}

void frmLogin::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_signInPrepared = false;
    // Each time the dialog comes back (at start, after log-off) the keys go where the next one is typed:
    // the password, or the user name while there is none. The focus left on a button by a click
    // would take the typed password nowhere.
    (txtUserName->text().isEmpty() ? txtUserName : txtPassword)->setFocus(Qt::OtherFocusReason);
}

void frmLogin::signIn(qint64 uid, const QString& displayName)
{
    gUserId = std::int16_t(uid);
    gDisplayName = displayName;
    hide();
    auto& windows = WindowRegistry::instance();
    windows.unload(QStringLiteral("frmSYSTRAYICON"));
    windows.load(QStringLiteral("frmSYSTRAYICON"));
}

void frmLogin::showUserDialog()
{
    WindowRegistry::instance().show(QStringLiteral("frmNewUser"));
}

void frmLogin::cmdOk_Click()
{
    const QueryResult found = QueryRecordsetChecked(
        QStringLiteral("SELECT Uid, Display_Name, Upass FROM UserMaster WHERE Uname = ? ORDER BY Uid"), {txtUserName->text()});
    if (found == QueryResult::Failed) {
        MsgBox(kDbUnreadable + QLatin1Char('\n') + LastDatabaseError(), Msg::Exclamation, QStringLiteral("Login"));
        return;
    }
    if (found == QueryResult::Rows) {
        const qint64 uid = gRecordset(QStringLiteral("Uid")).toInt();
        const QString displayName = gRecordset(QStringLiteral("Display_Name")).text();
        const bool matches = PasswordHash::verify(gRecordset(QStringLiteral("Upass")).text(),
                                                  PasswordHash::foldPassword(txtPassword->text()));
        gRecordset.release();
        if (matches) {
            if (uid > std::numeric_limits<std::int16_t>::max()) {
                MsgBox(QStringLiteral("This user's id is beyond the range the program can hold; the user cannot sign in."),
                       Msg::Exclamation, QStringLiteral("Login"));
                return;
            }
            signIn(uid, displayName);
            return;
        }
    }
    const QueryResult any = QueryRecordsetChecked(QStringLiteral("SELECT Uid FROM UserMaster LIMIT 1"));
    gRecordset.release();
    if (any == QueryResult::Failed) {
        MsgBox(kDbUnreadable + QLatin1Char('\n') + LastDatabaseError(), Msg::Exclamation, QStringLiteral("Login"));
        return;
    }
    if (any == QueryResult::Empty) {
        showUserDialog();
        return;
    }
    MsgBox(QStringLiteral("Invalid Password, try again!!"), Msg::OKOnly, QStringLiteral("Login"));
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmLogin::cmdCancel_Click()
{
    unloadEveryWindow(objectName());
}

void frmLogin::Form_Unload()
{
    // The close box reaches the registry before the dialog itself: the other windows go too.
    unloadEveryWindow(objectName());
}

void frmLogin::reject()
{
    cmdCancel_Click();
}

void frmLogin::mnuNewuser_Click()
{
    showUserDialog();
}

void frmLogin::mnuResetPass_Click()
{
    if (txtUserName->text().isEmpty()) {
        MsgBox(QStringLiteral("Kindly specify the user name!"), Msg::Information, QStringLiteral("User Name"));
        return;
    }
    const QueryResult found = QueryRecordsetChecked(
        QStringLiteral("SELECT Uid, Security_Qn, Answer FROM UserMaster WHERE Uname = ?"), {txtUserName->text()});
    if (found == QueryResult::Failed) {
        MsgBox(kDbUnreadable + QLatin1Char('\n') + LastDatabaseError(), Msg::Exclamation, QStringLiteral("Login"));
        return;
    }
    if (found == QueryResult::Empty)
        return;
    const qint64 uid = gRecordset(QStringLiteral("Uid")).toInt();
    const QString question = gRecordset(QStringLiteral("Security_Qn")).text();
    const QString answerHash = gRecordset(QStringLiteral("Answer")).text();
    if (question.isEmpty() || answerHash.isEmpty()) {
        MsgBox(QStringLiteral("No security question is set for this user."), Msg::Information,
               QStringLiteral("Security Question"));
        return;
    }
    bool cancelled = false;
    gNoteText = InputBox(question, QStringLiteral("Security Question"), QStringLiteral("0"), TextMax::Description, &cancelled);
    const bool verified = !cancelled && !gNoteText.isEmpty() && PasswordHash::verify(answerHash, gNoteText);
    gNoteText.clear();
    if (!verified)
        return;
    // An open create-mode dialog would otherwise keep its mode: start it afresh in edit mode.
    WindowRegistry::instance().unload(QStringLiteral("frmNewUser"));
    gEditUserMode = 1;
    gEditUserUid = uid;
    showUserDialog();
}
