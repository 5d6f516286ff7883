/*
 * Starts the program: it resolves the application folder into gAppPath, registers the windows,
 * shows the login window and runs the event loop. Registration has to precede show, which asks for
 * the window by name. Without a folder, or when the login window does not show, the program ends
 * with 1.
 */
#include "app/AllWindows.h"
#include "core/frmLogin.h"
#include "core/modMain.h"
#include "platform/services/AppFolder.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowRegistry.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carvelle"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

    QString failedPath;
    gAppPath = AppFolder::resolve(QApplication::applicationDirPath(), &failedPath);
    if (gAppPath.isEmpty()) {
        MsgBox(QString::fromUtf8(frmLogin::AdminMessage) + QLatin1Char('\n') + failedPath, Msg::Information,
               QStringLiteral("Admin"));
        return 1;
    }

    registerProgramWindows();

    auto& windows = WindowRegistry::instance();
    // Takes the place of Qt's own quitting on the last closed window, turned off above.
    windows.setQuitWhenEmpty(true);
    if (!windows.show(QStringLiteral("frmLogin")))
        return 1;
    return app.exec();
}
