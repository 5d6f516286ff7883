#pragma once
// The rules of the spreadsheet import, apart from its window: which rows of a workbook are
// read, how each is checked, and what an upload stores and reports.
#include "platform/services/Money.h"
#include "platform/services/Spreadsheet.h"
#include "platform/services/Workbook.h"

#include <QDate>
#include <QString>
#include <QVector>

// The sheet rows that hold ledger amounts (row 1 holds the headers).
inline constexpr int kImportFirstRow = 2;
inline constexpr int kImportLastRow = 100;
// The import uses three columns of 99 rows: a part of the workbook that unpacks beyond this is
// no ledger sheet the import could take in, whatever else the file holds.
inline constexpr qint64 kImportPartBytes = qint64(4) << 20;

// One sheet row as read: the three cells and their texts as the preview shows them.
struct ImportRow {
    int sheetRow = 0;
    CellValue date;        // column A
    CellValue description; // column B
    CellValue amount;      // column C
    QString dateText() const { return date.text(); }
    QString descriptionText() const { return description.text(); }
    QString amountText() const { return amount.text(); }
};

struct ImportRead {
    bool ok = false;
    QString message;           // why the file could not be read
    QVector<ImportRow> rows;   // rows 2 to 100 of the first sheet, up to the first empty column A
    bool moreRowsAfterLast = false; // the sheet goes on after row 100
};

// How the import reads a workbook: the first sheet, as far as the rows and columns it uses,
// within the import's limits.
Spreadsheet::ReadOptions ImportReadOptions();
// Reads the first sheet of an .xlsx or .xls file.
ImportRead ReadImportRows(const QString& path);
// The same, from a workbook already read.
ImportRead ImportRowsOf(const Workbook& book);

// A row as it would be stored, or why it is not.
struct CheckedRow {
    bool ok = false;
    QDate date;
    Money amount;
    QString refusal; // "the date ... is not a date", "no amount", ...
};
// Date and amount of one row; the 32-bit day rule is checked by the upload, which knows the day totals.
CheckedRow CheckImportRow(const ImportRow& row);

struct ImportRefusal {
    int sheetRow = 0;
    QString reason;
};

struct ImportOutcome {
    bool saved = false;          // the stored rows were written (false: nothing was stored)
    int stored = 0;
    QVector<ImportRefusal> refused;
    QString failure;             // why nothing could be stored, when saved is false
    bool moreRowsAfterLast = false;
    // The text shown to the user after an upload.
    QString report() const;
};

// Stores every sound row in one transaction, for the signed-in user in `currency`. A row whose
// amount would bring its day's total of that kind beyond the 32-bit range is refused; the
// totals count the rows already stored and the rows of this upload stored before it.
ImportOutcome UploadImportRows(const QVector<ImportRow>& rows, const QString& currency);
