#include "CoreWindows.h"

#include "frmLogin.h"
#include "frmMain.h"
#include "platform/widgets/WindowRegistry.h"

namespace {

// Until the main window lands: the tray window only brings up an empty main window.
class PendingTrayWindow final : public FormDialog {
public:
    void Form_Load() override
    {
        auto& windows = WindowRegistry::instance();
        windows.unload(QStringLiteral("frmMain"));
        if (QWidget* main = windows.load(QStringLiteral("frmMain")))
            main->showMaximized();
    }
};

} // namespace

void registerCoreWindows()
{
    auto& windows = WindowRegistry::instance();
    windows.registerWindow(QStringLiteral("frmLogin"), WindowKind::TopLevel, [] { return new frmLogin; });
    windows.registerWindow(QStringLiteral("frmMain"), WindowKind::TopLevel, [] { return new frmMain; });
    windows.registerWindow(QStringLiteral("frmSYSTRAYICON"), WindowKind::TopLevel, [] { return new PendingTrayWindow; });
}
