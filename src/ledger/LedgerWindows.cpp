/*
 * Gives the window registry a name, a kind and a factory for the ledger's windows, so that other
 * code can show them by name.
 */
#include "LedgerWindows.h"

#include "frmExcelUpload.h"
#include "frmExpense.h"
#include "frmExpenseAdd.h"
#include "frmNoteReminder.h"
#include "frmSearchExpense.h"
#include "platform/widgets/WindowRegistry.h"

void registerLedgerWindows()
{
    auto& windows = WindowRegistry::instance();
    // The kind matters: frmExpense::reopen may unload the List windows before it shows this name,
    // which loaded() also looks up.
    windows.registerWindow(QStringLiteral("frmExpense"), WindowKind::List, [] { return new frmExpense; });
    windows.registerWindow(QStringLiteral("frmExpenseAdd"), WindowKind::Dialog, [] { return new frmExpenseAdd; });
    windows.registerWindow(QStringLiteral("frmNoteReminder"), WindowKind::Dialog, [] { return new frmNoteReminder; });
    windows.registerWindow(QStringLiteral("frmSearchExpense"), WindowKind::Dialog, [] { return new frmSearchExpense; });
    windows.registerWindow(QStringLiteral("frmExcelUpload"), WindowKind::Dialog, [] { return new frmExcelUpload; });
}
