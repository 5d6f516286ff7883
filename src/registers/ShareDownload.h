#pragma once
// The rules of the share register's download: whether the dates span enough for the
// frequency, and which cells of the price-history workbook's first sheet get what.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace ShareDownload {

inline constexpr const char* MessageTitle = "MarketShare";
constexpr int SymbolRow = 17;
constexpr int PriceRow = 15;
constexpr int FirstColumn = 2;  // B
constexpr int LastEmptied = 29; // AC

// The message of the span check, or an empty text when the span is long enough for the
// frequency (end minus start in whole days: Monthly 31, Weekly 7, Daily 1). An end before
// the start fails every frequency.
QString spanMessage(const QDate& start, const QDate& end, const QString& frequency);

// The date a settings box holds: the date picked into it while its text still shows that
// date, else its text read in the short date form; invalid when it holds no date.
QDate dateInBox(const QString& text, const QDate& picked);

struct Holding {
    QString symbol;
    QVariant unitPrice; // as stored
};

// One write into the first sheet. The value is a QString (text, kept as plain data even
// when it looks like a formula), a double, a QDate, or null for emptying the cell.
struct CellWrite {
    int row;
    int column;
    QVariant value;
    friend bool operator==(const CellWrite&, const CellWrite&) = default;
};

// The download's writes in their order: each holding's symbol (row 17) and unit price
// (row 15) from column B on; row 17 emptied after the last holding up to column 29; then
// B2 start, B3 end, E2 frequency, E3 data type (defaults for empty values: 365 days before
// today, today, "Monthly", "Adj Close").
QVector<CellWrite> cellPlan(const QVector<Holding>& holdings, const QDate& start, const QDate& end,
                            const QString& frequency, const QString& dataType, const QDate& today);

} // namespace ShareDownload
