#include "LedgerMonth.h"

#include "BuildSettings.h"
#include "core/modMain.h"

#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QVariant uid()
{
    return QVariant(qint64(gUserId));
}

// The amounts of `Amount` above 0 and those of 0 or below, over the rows of gRecordset.
void addAmounts(Money& spent, Money& received)
{
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const Money amount = Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
        if (amount > Money())
            spent += amount;
        else
            received += amount;
    }
}

// The month's queries read one snapshot of the database, under one read lock instead of one
// per query. Inside a transaction already begun nothing changes.
class ReadSnapshot {
public:
    ReadSnapshot() : m_active(EnsureConnection() && gConnection.execute(QStringLiteral("BEGIN"), {}) == DbStatus::Ok) {}
    ~ReadSnapshot()
    {
        if (m_active)
            gConnection.execute(QStringLiteral("COMMIT"), {});
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    bool m_active;
};

} // namespace

QString LedgerNumberText(Money amount)
{
    QString text = amount.toString();
    const QString point = QLocale().decimalPoint();
    if (!point.isEmpty() && point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

QString LedgerCurrency(const QString& currency)
{
    return currency.isEmpty() ? QString::fromUtf8(BuildSettings::DefaultCurrency) : currency;
}

LedgerDay ReadLedgerDayAmounts(const QDate& day, const QString& currency)
{
    LedgerDay d;
    // Dates are stored without a time of day, so "from the day to the same day" is the day
    // itself; on the equality the index hands the rows over in the order they were stored.
    if (QueryRecordset(QStringLiteral("SELECT SpendOnItem, Amount FROM ExpCalculator WHERE Uid = ? AND [Date] = ? AND Curr = ? ORDER BY rowid"),
                       {uid(), day, currency}) != 1)
        return d;
    d.hasAmounts = true;
    for (; !gRecordset.eof(); gRecordset.MoveNext()) {
        const Money amount = Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
        const QString item = gRecordset(QStringLiteral("SpendOnItem")).text();
        if (amount > Money()) {
            d.spent += amount;
            d.spentText += LedgerNumberText(amount) + QStringLiteral(" spend for:") + item + kCrLf;
        } else {
            d.received -= amount;
            d.receivedText += LedgerNumberText(-amount) + QStringLiteral(" received as:") + item + kCrLf;
        }
    }
    return d;
}

void ReadLedgerDayNotes(const QDate& day, LedgerDay& into)
{
    if (QueryRecordset(QStringLiteral("SELECT Note FROM Notes WHERE Uid = ? AND [Date] = ? ORDER BY rowid"), {uid(), day}) != 1)
        return;
    into.hasNotes = true;
    into.noteText = QStringLiteral("Note Says:");
    for (; !gRecordset.eof(); gRecordset.MoveNext())
        into.noteText += kCrLf + gRecordset(QStringLiteral("Note")).text();
}

LedgerMonth ComputeLedgerMonth(const QDate& dt, const QString& currency, int shownYear, int shownMonth, int dayCount)
{
    const ReadSnapshot snapshot;
    LedgerMonth m;
    m.currency = LedgerCurrency(currency);
    m.firstDay = QDate(dt.year(), dt.month(), 1);
    m.lastDay = QDate(dt.year(), dt.month(), dt.daysInMonth());
    m.days.resize(std::size_t(std::max(dayCount, 0)));

    for (int d = 1; d <= dayCount; ++d)
        m.days[std::size_t(d - 1)] = ReadLedgerDayAmounts(QDate(shownYear, shownMonth, d), m.currency);

    if (QueryRecordset(QStringLiteral("SELECT Amount FROM ExpCalculator WHERE Uid = ? AND [Date] >= ? AND [Date] <= ? AND Curr = ?"),
                       {uid(), m.firstDay, m.lastDay, m.currency}) == 1)
        addAmounts(m.expenditure, m.monthReceived);

    for (int d = 1; d <= dayCount; ++d)
        ReadLedgerDayNotes(QDate(shownYear, shownMonth, d), m.days[std::size_t(d - 1)]);

    if (QueryRecordset(QStringLiteral("SELECT Amount FROM Salary WHERE Uid = ? AND [Month] >= ? AND [Month] <= ? AND Curr = ?"),
                       {uid(), m.firstDay, m.lastDay, m.currency}) == 1) {
        for (; !gRecordset.eof(); gRecordset.MoveNext())
            m.salary += Money::fromVariant(gRecordset(QStringLiteral("Amount")).value());
    }
    return m;
}

bool LedgerMarkFits(Money dayTotal)
{
    return dayTotal.fitsInt32Whole();
}

bool LedgerDayTotalFits(const QDate& day, const QString& currency, Money amount)
{
    const LedgerDay d = ReadLedgerDayAmounts(day, currency);
    const Money total = amount > Money() ? d.spent + amount : d.received - amount;
    return LedgerMarkFits(total);
}
