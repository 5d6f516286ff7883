#include "frmMain.h"

#include "DemoUser.h"
#include "modMain.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"

#include <limits>

// The demonstration user's commands of the File menu.

namespace {

QString confirmationText()
{
    return QStringLiteral("Are you sure you want to Logoff the existing user and load the test user automatically?\n"
                          "Credentials: username:%1; password:%2 for future login.\n\n"
                          "Test user comes with a preconfigured set of data which helps you in understanding the features. "
                          "Please delete this user once you are familiar with this.")
        .arg(DemoUser::name(), DemoUser::password());
}

// Makes the three attachment folders, each only after the one before exists.
bool makeFolders(qint64 uid)
{
    for (const QString& folder : {BillFolder(uid), DocumentFolder(uid), SalaryFolder(uid)})
        if (!EnsureFolder(folder))
            return false;
    return true;
}

} // namespace

void frmMain::mnuTestuser_Click()
{
    const int answer = MsgBox(confirmationText(), int(Msg::OKCancel) | Msg::Information | Msg::DefaultButton2, QStringLiteral("User Log off"));
    if (answer != Msg::OK)
        return;

    mInteractive = 0;
    mnudeleteuser_Click();
    mInteractive = 1;

    const qint64 uid = DemoUser::createAccount();
    if (uid == 0)
        return;
    if (uid > std::numeric_limits<std::int16_t>::max()) {
        // A cut-down id would name another account: the test user is taken away again.
        DemoUser::remove();
        MsgBox(QStringLiteral("The test user's id is beyond the range the program can hold; the test user cannot be loaded."),
               Msg::Exclamation, QStringLiteral("User creation"));
        return;
    }
    // The existing user is logged off: a dialog left open must not save under, or show to, the test user.
    WindowRegistry::instance().unloadKind(WindowKind::Dialog);
    gUserId = std::int16_t(uid);
    gDisplayName = QStringLiteral("Test User");
    gBaseCurrency = QStringLiteral("INR");

    if (makeFolders(uid))
        ExecuteSQL(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, ?, ?)"),
                   {uid, QStringLiteral("INR"), QStringLiteral("X")});
    else
        MsgBox(QStringLiteral("User creation failed! Kindly execute this pgm as an Admin."), Msg::Exclamation,
               QStringLiteral("User creation"));

    const QDate today = Clock::today();
    DemoUser::writeAccountsAndReminders(uid, today);
    MDIForm_Load();
    DemoUser::writeHistory(uid, today);
    // The currency slots stay as the main window's Load filled them, so the dialogs list "INR".
    Toolbar1_ButtonClick(nullptr);
}

void frmMain::mnudeleteuser_Click()
{
    const DemoUser::Removal removal = DemoUser::remove();
    if (removal == DemoUser::Removal::NoneFound || mInteractive == 0)
        return;
    if (removal == DemoUser::Removal::Failed) {
        MsgBox(QStringLiteral("The test user could not be deleted; nothing was changed."), Msg::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("Sucessfully deleted test user"), Msg::Information);
    mnuLogoff_Click();
}
