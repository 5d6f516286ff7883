#include "LedgerSearch.h"

#include "core/modMain.h"

namespace {

// The LIKE pattern of the rows whose text contains `text` as it is: its own "%", "_" and
// escape characters stand for themselves.
QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

} // namespace

// LIKE keeps the comparison that ignores the case of letters (of the Latin letters, as SQLite does).
LedgerSearchResult SearchLedger(const QString& text)
{
    LedgerSearchResult found;
    const QString pattern = containsPattern(text);
    if (QueryRecordset(QStringLiteral("SELECT [Date], SpendOnItem, Amount, Curr FROM ExpCalculator WHERE Uid = ? AND SpendOnItem LIKE ? ESCAPE '\\' "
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
    if (QueryRecordset(QStringLiteral("SELECT [Date], Note FROM Notes WHERE Uid = ? AND Note LIKE ? ESCAPE '\\' ORDER BY rowid"),
                       {qint64(gUserId), pattern}) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext())
            found.notes.push_back({gRecordset(QStringLiteral("Date")).toDate(), gRecordset(QStringLiteral("Note")).text()});
    }
    return found;
}
