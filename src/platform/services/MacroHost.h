#pragma once
// In place of a spreadsheet application driven by automation: it opens workbooks read-only
// (into memory; the file itself is never written), lets the caller fill their cells, runs
// the macros built into this layer that a workbook binds, and, once made visible, shows the
// workbook a macro has filled in the desktop's spreadsheet application (written to a new
// file beside the one opened, never over it).
//
// The shipped MarketHistory workbook binds "Historical_Prices" (PriceHistoryMacro).
#include "PriceHistoryMacro.h"
#include "Spreadsheet.h"
#include "Workbook.h"

#include <QString>
#include <list>

class MacroHost {
public:
    struct Environment {
        PriceHistoryMacro::Settings priceHistory;
        Spreadsheet::DesktopOpener open;
        QString showFolder; // where shown workbooks are written; empty: beside the workbook opened
    };

    explicit MacroHost(Environment environment) : m_env(std::move(environment)) {}

    // Opens a workbook read-only and makes it the active one.
    Spreadsheet::Result openReadOnly(const QString& path);
    // The active workbook (the last opened), or nullptr.
    Workbook* activeWorkbook();
    // Whether a workbook of that file name ("MarketHistory.xlsx", letter case ignored) is open.
    bool hasWorkbook(const QString& fileName) const;
    int workbookCount() const { return int(m_books.size()); }
    void closeAll() { m_books.clear(); }

    // What a running macro tells the caller's progress dialog, and asks it.
    void setHooks(const PriceHistory::Hooks& hooks) { m_env.priceHistory.hooks = hooks; }

    void setVisible(bool visible) { m_visible = visible; }
    bool visible() const { return m_visible; }

    struct RunResult {
        enum class Status { Ran, Cancelled, NoSuchMacro, Failed, ShowFailed };
        Status status = Status::NoSuchMacro;
        QString message;                 // for the user, when it did not run or show
        PriceHistoryMacro::Result macro; // what the price-history macro did
        QString shownPath;               // the file shown, when one was written
        bool ok() const { return status == Status::Ran; }
    };
    // Runs a macro by its qualified name "Book.xlsx!Macro" (or "Macro" on the active
    // workbook) and returns when it has finished. When the host is visible the filled
    // workbook is shown afterwards.
    RunResult run(const QString& qualifiedName);

private:
    struct OpenBook {
        QString path;
        QString fileName;
        Workbook book;
    };
    OpenBook* find(const QString& fileName);
    Environment m_env;
    std::list<OpenBook> m_books;
    bool m_visible = false;
};
