/*
 * Tells the window registry how to create the seven register lists and their seven add dialogs,
 * each under a text key with a kind and a factory. Nothing is constructed here: a factory creates
 * its window only when it is called, and passes no parent. The entries exist only once
 * registerRegisterWindows has run.
 */
#include "RegisterWindows.h"

#include "frmAddAddress.h"
#include "frmAddBank.h"
#include "frmAddBill.h"
#include "frmAddDocument.h"
#include "frmAddNewMarketShare.h"
#include "frmAddPassword.h"
#include "frmAddSalary.h"
#include "frmAddress.h"
#include "frmBank.h"
#include "frmBill.h"
#include "frmDocument.h"
#include "frmMarketShare.h"
#include "frmPassword.h"
#include "frmSalary.h"
#include "platform/widgets/WindowRegistry.h"

void registerRegisterWindows()
{
    auto& windows = WindowRegistry::instance();
    // The add dialogs hand these list keys to finishSave, as frmAddBank does with "frmBank", so a
    // key renamed here must be renamed there too.
    windows.registerWindow(QStringLiteral("frmBank"), WindowKind::List, [] { return new frmBank; });
    windows.registerWindow(QStringLiteral("frmBill"), WindowKind::List, [] { return new frmBill; });
    windows.registerWindow(QStringLiteral("frmPassword"), WindowKind::List, [] { return new frmPassword; });
    windows.registerWindow(QStringLiteral("frmAddress"), WindowKind::List, [] { return new frmAddress; });
    windows.registerWindow(QStringLiteral("frmDocument"), WindowKind::List, [] { return new frmDocument; });
    windows.registerWindow(QStringLiteral("frmSalary"), WindowKind::List, [] { return new frmSalary; });
    windows.registerWindow(QStringLiteral("frmMarketShare"), WindowKind::List, [] { return new frmMarketShare; });
    windows.registerWindow(QStringLiteral("frmAddBank"), WindowKind::Dialog, [] { return new frmAddBank; });
    windows.registerWindow(QStringLiteral("frmAddBill"), WindowKind::Dialog, [] { return new frmAddBill; });
    windows.registerWindow(QStringLiteral("frmAddPassword"), WindowKind::Dialog, [] { return new frmAddPassword; });
    windows.registerWindow(QStringLiteral("frmAddAddress"), WindowKind::Dialog, [] { return new frmAddAddress; });
    windows.registerWindow(QStringLiteral("frmAddDocument"), WindowKind::Dialog, [] { return new frmAddDocument; });
    windows.registerWindow(QStringLiteral("frmAddSalary"), WindowKind::Dialog, [] { return new frmAddSalary; });
    // The key contains "New", so it cannot be formed by putting "frmAdd" before the register's
    // name as with the other dialogs.
    windows.registerWindow(QStringLiteral("frmAddNewMarketShare"), WindowKind::Dialog, [] { return new frmAddNewMarketShare; });
}
