#include "LedgerImport.h"

#include "LedgerMonth.h"
#include "core/modMain.h"
#include "platform/services/DateText.h"
#include "platform/services/Spreadsheet.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <optional>

namespace {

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

std::optional<Money> amountOf(const CellValue& cell)
{
    if (cell.kind() == CellValue::Kind::Number) {
        // Beyond what an amount can be (and what Money can hold) is no amount.
        if (!std::isfinite(cell.number()) || std::fabs(cell.number()) >= 1e14)
            return std::nullopt;
        return Money::fromDouble(cell.number());
    }
    if (cell.kind() == CellValue::Kind::Text)
        return Money::parse(cell.text());
    return std::nullopt;
}

struct DayKind {
    QDate day;
    bool spent;
    friend bool operator==(const DayKind& a, const DayKind& b) { return a.day == b.day && a.spent == b.spent; }
};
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
    const std::optional<Money> amount = amountOf(row.amount);
    if (!amount) {
        c.refusal = QStringLiteral("the amount \"%1\" is not a number").arg(row.amountText());
        return c;
    }
    c.amount = *amount;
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
            const LedgerDay stored = ReadLedgerDayAmounts(c.date, curr);
            totals.insert({c.date, true}, stored.spent);
            totals.insert({c.date, false}, stored.received);
        }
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
        totals.insert(key, total);
        ++out.stored;
    }
    if (!tx.commit()) {
        out.failure = LastDatabaseError();
        out.stored = 0;
        return out;
    }
    out.saved = true;
    return out;
}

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
