#include "LedgerSearch.h"

#include "core/modMain.h"

LedgerSearchResult SearchLedger(const QString& text)
{
    LedgerSearchResult found;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (QueryRecordset(QStringLiteral("SELECT [Date], SpendOnItem, Amount, Curr FROM ExpCalculator WHERE Uid = ? AND SpendOnItem LIKE ? "
                                      "ORDER BY rowid"),
                       {qint64(gUserId), pattern}) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext()) {
            const Money amount = Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
            FoundAmount row{gRecordset(QStringLiteral("Date")).toDate(), gRecordset(QStringLiteral("SpendOnItem")).text(), amount,
                            gRecordset(QStringLiteral("Curr")).text()};
            if (amount > Money()) {
                found.spent.push_back(row);
            } else {
                row.amount = -amount;
                found.received.push_back(row);
            }
        }
    }
    if (QueryRecordset(QStringLiteral("SELECT [Date], Note FROM Notes WHERE Uid = ? AND Note LIKE ? ORDER BY rowid"),
                       {qint64(gUserId), pattern}) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext())
            found.notes.push_back({gRecordset(QStringLiteral("Date")).toDate(), gRecordset(QStringLiteral("Note")).text()});
    }
    return found;
}
