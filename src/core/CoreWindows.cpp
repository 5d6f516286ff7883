#include "CoreWindows.h"

#include "frmAddCurrency.h"
#include "frmLogin.h"
#include "modMain.h"
#include "frmMain.h"
#include "frmNewUser.h"
#include "frmSYSTRAYICON.h"
#include "frmSelectCurrency.h"
#include "platform/widgets/WindowRegistry.h"

#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

struct Pending {
    const char* name;
    const char* caption;
};

// Windows of the other parts of the program, shown empty with their captions until those parts register them.
constexpr Pending kListWindows[] = {
    {"frmReminder", "Reminder Settings"},   {"frmBank", "Bank Details"},         {"frmSalary", "Salary Details"},
    {"frmExpense", "Expense Details"},      {"frmMarketShare", "Market Share"}, {"frmReminderSettings", "Reminder Details"},
    {"frmBill", "Bill Details"},            {"frmPassword", "Password Management"}, {"frmAddress", "Address Details"},
    {"frmDocument", "Documents"},
};
constexpr Pending kAddDialogs[] = {
    {"frmAddSalary", "Add New Salary Slip"}, {"frmAddReminder", "Add new Reminder"}, {"frmAddBank", "Add New Bank"},
    {"frmAddPassword", "Add Password"},      {"frmAddAddress", "Add Address"},       {"frmAddBill", "Add Bill"},
    {"frmAddDocument", "Add Document"},      {"frmAddNewMarketShare", "Market Share"},
};

} // namespace

void registerCoreWindows()
{
    auto& windows = WindowRegistry::instance();
    windows.registerWindow(QStringLiteral("frmLogin"), WindowKind::TopLevel, [] { return new frmLogin; });
    windows.registerWindow(QStringLiteral("frmMain"), WindowKind::TopLevel, [] { return new frmMain; });
    // A list window opened while the main window is closed (its close box, with the tray keeping the
    // program alive) brings the main window back first. Its Load lands on the home page; the window
    // asked for is shown over it and keeps its tab, so Add New still works there.
    windows.setListHostLoader([] {
        const QString tab = gCurrentTab;
        WindowRegistry::instance().show(QStringLiteral("frmMain"));
        gCurrentTab = tab;
    });
    windows.registerWindow(QStringLiteral("frmSYSTRAYICON"), WindowKind::TopLevel, [] { return new frmSYSTRAYICON; });
    windows.registerWindow(QStringLiteral("frmNewUser"), WindowKind::Dialog, [] { return new frmNewUser; });
    windows.registerWindow(QStringLiteral("frmSelectCurrency"), WindowKind::Dialog, [] { return new frmSelectCurrency; });
    windows.registerWindow(QStringLiteral("frmAddCurrency"), WindowKind::Dialog, [] { return new frmAddCurrency; });
    for (const Pending& p : kListWindows)
        windows.registerPlaceholder(QString::fromUtf8(p.name), WindowKind::List, QString::fromUtf8(p.caption));
    for (const Pending& p : kAddDialogs)
        windows.registerPlaceholder(QString::fromUtf8(p.name), WindowKind::Dialog, QString::fromUtf8(p.caption));
}

void unloadEveryWindow(const QString& last)
{
    auto& windows = WindowRegistry::instance();
    // A window's unload may unload others, so the list is read again after each one.
    for (;;) {
        QStringList names = windows.loadedNames();
        names.removeAll(last);
        if (names.isEmpty())
            break;
        windows.unload(names.last());
    }
    windows.unload(last);
}

void makePasswordBox(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

QIcon carvelleIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 110, 80));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("C"));
    painter.end();
    return QIcon(pixmap);
}
