#pragma once
// The macro "Historical_Prices" of the price-history workbook, built into the spreadsheet
// layer (no code is ever loaded from a workbook).
//
// It reads its parameters from the workbook's first sheet:
//   B2 start date, B3 end date, E2 frequency, E3 data type,
//   row 17 from column B on: the market symbols (row 15 beneath them: unit prices, not read);
// downloads each symbol's history once (PriceHistory), and writes one sheet per symbol with
// the chosen column day by day. A symbol that fails gets a sheet saying why, and row 18 of
// the first sheet tells under each symbol how its download went.
#include "PriceHistory.h"
#include "Workbook.h"

#include <QString>
#include <QStringList>

namespace PriceHistoryMacro {

inline constexpr const char* Name = "Historical_Prices";

// Rows of the first sheet.
constexpr int SymbolRow = 17;
constexpr int PriceRow = 15;
constexpr int StatusRow = 18;

// The labels of the first sheet's parameter cells, as the shipped workbook has them.
void writeLabels(Sheet& first);

struct Settings {
    QString urlTemplate;
    PriceHistory::Limits limits;
    PriceHistory::Hooks hooks;
};

struct Result {
    bool ok = false;         // the macro ran to its end (some symbols may have failed)
    bool cancelled = false;  // the user stopped it: the workbook is left as it was
    QString error;           // why it could not run (bad parameters)
    QStringList downloaded;  // symbols whose history arrived
    QStringList failed;      // symbols that did not, each named in the workbook
};

Result Historical_Prices(Workbook& book, const Settings& settings);

// A sheet name for a symbol: usable (SheetName::usable, "Symbol" when nothing of it is left),
// never "History", and unlike every name in `taken` (compared ignoring case).
QString sheetNameFor(const QString& symbol, const QStringList& taken);

} // namespace PriceHistoryMacro
