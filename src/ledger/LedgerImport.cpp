/*
 * Turns the first sheet of a workbook into stored ledger rows in three stages: reading collects
 * the cells without judging them, checking turns one row into a date and an amount or a refusal
 * text, and uploading runs that check itself and inserts what passes. A bad row is refused on its
 * own and the others go on, while a failed connection, transaction start or commit leaves the
 * whole upload unsaved. The outcome filled on the way is what the report is built from.
 */
#include "LedgerImport.h"

#include "LedgerMonth.h"
#include "core/modMain.h"
#include "platform/services/DateText.h"
#include "platform/services/Spreadsheet.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Accepts a date cell or text; a plain number gives an invalid date, which CheckImportRow turns
// into a refusal. Text is tried in the short form first, and as ISO only when that fails.
QDate dateOf(const CellValue& cell)
{
    if (cell.kind() == CellValue::Kind::DateTime)
        return cell.date();
    if (cell.kind() != CellValue::Kind::Text)
        return {};
    const QString text = cell.text().trimmed();
    QDate date = DateText::fromShort(text);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::ISODate);
    return date;
}

// A number cell as the spreadsheet shows it: fifteen significant digits, so that a sum such as
// 0.1 + 0.2 reads as 0.3, while 12.34567 keeps its fifth decimal and is refused.
QString numberText(double value)
{
    // Zero has no finite logarithm, so it must leave before the digit count.
    if (value == 0)
        return QStringLiteral("0");
    // 12.34567 has a log10 of about 1.09, so 2 whole digits and 13 decimals; 0.05 counts as -1
    // whole digits and gets 16 decimals.
    const int wholeDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    return QString::number(value, 'f', std::clamp(15 - wholeDigits, 0, 20));
}

// The amount of a row, read like an amount typed into the ledger's dialog.
MoneyEntry amountOf(const CellValue& cell)
{
    if (cell.kind() == CellValue::Kind::Number) {
        if (!std::isfinite(cell.number()))
            return {Money(), MoneyEntry::Fault::NotANumber};
        if (std::fabs(cell.number()) >= 1e10)
            return {Money(), MoneyEntry::Fault::TooLarge};
        return Money::parseEntry(numberText(cell.number()));
    }
    if (cell.kind() == CellValue::Kind::Text)
        return Money::parseEntry(cell.text());
    return {Money(), MoneyEntry::Fault::NotANumber};
}

struct DayKind {
    QDate day;
    bool spent;
    friend bool operator==(const DayKind& a, const DayKind& b) { return a.day == b.day && a.spent == b.spent; }
};
// Must hash the same fields that operator== compares, or equal keys could miss each other in the
// QHash.
size_t qHash(const DayKind& k, size_t seed = 0)
{
    return qHashMulti(seed, k.day, k.spent);
}

} // namespace

ImportRead ImportRowsOf(const Workbook& book)
{
    ImportRead read;
    read.ok = true;
    if (book.sheetCount() == 0)
        return read;
    const Sheet& sheet = book.sheet(0);
    int r = kImportFirstRow;
    for (; r <= kImportLastRow; ++r) {
        if (sheet.cell(r, 1).isBlank())
            break;
        read.rows.push_back({r, sheet.cell(r, 1), sheet.cell(r, 2), sheet.cell(r, 3)});
    }
    // r passes the last row only when all 99 rows had a filled column A; row 101 then tells
    // whether the sheet goes on. After an earlier blank, rows further down are not reported.
    read.moreRowsAfterLast = r > kImportLastRow && !sheet.cell(kImportLastRow + 1, 1).isBlank();
    return read;
}

Spreadsheet::ReadOptions ImportReadOptions()
{
    Spreadsheet::ReadOptions options;
    options.firstSheetOnly = true;
    options.maxRows = kImportLastRow + 1; // one more, to tell whether the sheet goes on
    options.maxColumns = 3;
    options.maxPartBytes = kImportPartBytes;
    return options;
}

ImportRead ReadImportRows(const QString& path)
{
    Workbook book;
    const Spreadsheet::Result res = Spreadsheet::read(path, book, ImportReadOptions());
    if (!res.ok()) {
        ImportRead failed;
        failed.message = res.message;
        return failed;
    }
    return ImportRowsOf(book);
}

CheckedRow CheckImportRow(const ImportRow& row)
{
    CheckedRow c;
    c.date = dateOf(row.date);
    if (!c.date.isValid()) {
        c.refusal = QStringLiteral("the date \"%1\" is not a date").arg(row.dateText());
        return c;
    }
    if (row.amount.isBlank()) {
        c.refusal = QStringLiteral("no amount");
        return c;
    }
    const MoneyEntry amount = amountOf(row.amount);
    if (!amount.ok()) {
        c.refusal = QStringLiteral("the amount \"%1\" %2").arg(row.amountText(), amount.reason());
        return c;
    }
    c.amount = amount.amount;
    c.ok = true;
    return c;
}

ImportOutcome UploadImportRows(const QVector<ImportRow>& rows, const QString& currency)
{
    ImportOutcome out;
    if (!EnsureConnection()) {
        out.failure = LastDatabaseError();
        return out;
    }
    const QString curr = LedgerCurrency(currency);
    QHash<DayKind, Money> totals; // day totals of each kind, the rows stored so far included
    DbTransaction tx(gConnection);
    if (!tx.active()) {
        out.failure = LastDatabaseError();
        return out;
    }
    for (const ImportRow& row : rows) {
        const CheckedRow c = CheckImportRow(row);
        if (!c.ok) {
            out.refused.push_back({row.sheetRow, c.refusal});
            continue;
        }
        const DayKind key{c.date, c.amount > Money()};
        if (!totals.contains(key)) {
            // One query fills both kinds, so a day is read once however many rows fall on it; from
            // then on the map carries the running totals.
            const LedgerDay stored = ReadLedgerDayAmounts(c.date, curr);
            totals.insert({c.date, true}, stored.spent);
            totals.insert({c.date, false}, stored.received);
        }
        // Received totals are kept positive while such a row's amount is 0 or below, hence the
        // subtraction: 200 received and a row of -50 give 250.
        const Money total = key.spent ? totals.value(key) + c.amount : totals.value(key) - c.amount;
        if (!LedgerMarkFits(total)) {
            out.refused.push_back({row.sheetRow, QStringLiteral("it would bring the total of %1 on %2 beyond %3")
                                                     .arg(key.spent ? QStringLiteral("amounts spent") : QStringLiteral("amounts received"),
                                                          DateText::toShort(c.date), QString::number(std::numeric_limits<std::int32_t>::max()))});
            continue;
        }
        if (ExecuteSQL(QStringLiteral("INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, Amount, Curr) VALUES (?, ?, ?, ?, ?)"),
                       {qint64(gUserId), c.date, row.descriptionText(), c.amount.toDouble(), curr}) != 0) {
            out.refused.push_back({row.sheetRow, QStringLiteral("the database refused it")});
            continue;
        }
        // Updated only after the insert succeeded, so a refused row does not use up the day's
        // range for later ones.
        totals.insert(key, total);
        ++out.stored;
    }
    if (!tx.commit()) {
        out.failure = LastDatabaseError();
        // The loop has already counted its inserts, but without the commit none of them is stored.
        out.stored = 0;
        return out;
    }
    out.saved = true;
    return out;
}

// UploadImportRows leaves moreRowsAfterLast false, so the closing sentence appears only when the
// caller has carried the flag over from the ImportRead.
QString ImportOutcome::report() const
{
    if (!saved)
        return QStringLiteral("Nothing was stored: %1").arg(failure);
    QString text = QStringLiteral("Sucessfully Updated..\n\n%1 %2 stored.").arg(stored).arg(stored == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    if (!refused.isEmpty()) {
        text += QStringLiteral("\n\nRows not stored:");
        for (const ImportRefusal& r : refused)
            text += QStringLiteral("\nRow %1: %2.").arg(r.sheetRow).arg(r.reason);
    }
    if (moreRowsAfterLast)
        text += QStringLiteral("\n\nOnly rows %1 to %2 are read; the rows after row %2 were left out.").arg(kImportFirstRow).arg(kImportLastRow);
    return text;
}
