#include "YearFigures.h"

#include "core/modMain.h"
#include "platform/services/DateText.h"

#include <QDate>
#include <numeric>

namespace YearFigures {

namespace {

// A stored amount as whole ten-thousandths, so that the database sums it exactly.
const QString kUnits = QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)");
// An amount whose ten-thousandths would not fit a 64-bit whole number: the conversion above
// clips it, so a sum with it in is not the sum.
const QString kUnfit = QStringLiteral("ABS(%1) >= 922337203685477.5807");

// The database refuses a whole-number sum that leaves the 64-bit range.
bool sumOverflowed()
{
    return LastDatabaseError().contains(QStringLiteral("integer overflow"));
}

// One sum of the row just read: its value, or a figure that cannot be computed when the sum or
// one of its amounts does not fit.
Money column(const char* sum, const char* unfit)
{
    if (gRecordset(QString::fromLatin1(unfit)).toInt() != 0)
        return Money::invalid();
    return Money::fromUnits(gRecordset(QString::fromLatin1(sum)).toInt());
}

QString sumQuery(const QString& amounts, const QString& fromWhere)
{
    return QStringLiteral("SELECT SUM(%1) AS Total, MAX(%2) AS Unfit %3").arg(kUnits.arg(amounts), kUnfit.arg(amounts), fromWhere);
}

// One sum of one period. A query that fails or finds nothing leaves the figure at 0, as a
// failed query adds nothing; a sum too large to add up is marked as one that cannot be computed.
Money sumOf(const QString& sql, const QVariantList& values)
{
    switch (QueryRecordsetChecked(sql, values)) {
    case QueryResult::Rows: return column("Total", "Unfit");
    case QueryResult::Failed: return sumOverflowed() ? Money::invalid() : Money();
    case QueryResult::Empty: break;
    }
    return {};
}

const QString kLedgerRows = QStringLiteral("FROM ExpCalculator WHERE Uid = ? AND Date >= ? AND Date <= ? AND Curr = ?");
const QString kSpentAmounts = QStringLiteral("CASE WHEN Amount > 0 THEN Amount ELSE 0 END");
const QString kReceivedAmounts = QStringLiteral("CASE WHEN Amount > 0 THEN 0 ELSE Amount END");

// Money spent and received in one query. When one of the two sums overflows the query fails
// as a whole, so each is then asked for alone to tell which figure cannot be computed.
void readLedger(Period& period, const QVariantList& values)
{
    static const QString sql = QStringLiteral("SELECT SUM(%1) AS Spent, SUM(%2) AS Received, MAX(%3) AS SpentUnfit, MAX(%4) AS ReceivedUnfit %5")
                                   .arg(kUnits.arg(kSpentAmounts), kUnits.arg(kReceivedAmounts), kUnfit.arg(kSpentAmounts),
                                        kUnfit.arg(kReceivedAmounts), kLedgerRows);
    switch (QueryRecordsetChecked(sql, values)) {
    case QueryResult::Rows:
        period.spent = column("Spent", "SpentUnfit");
        period.received = column("Received", "ReceivedUnfit");
        break;
    case QueryResult::Failed:
        if (sumOverflowed()) {
            static const QString spent = sumQuery(kSpentAmounts, kLedgerRows);
            static const QString received = sumQuery(kReceivedAmounts, kLedgerRows);
            period.spent = sumOf(spent, values);
            period.received = sumOf(received, values);
        }
        break;
    case QueryResult::Empty:
        break;
    }
}

void readSalary(Period& period, const QVariantList& values)
{
    static const QString sql =
        sumQuery(QStringLiteral("Amount"), QStringLiteral("FROM Salary WHERE Uid = ? AND Month >= ? AND Month <= ? AND Curr = ?"));
    period.salary = sumOf(sql, values);
}

// Share purchases by [Date] and Curr. The add-share dialog writes neither column, so with
// the table as it ships this query fails and the shares stay 0.
void readShares(Period& period, const QVariantList& values)
{
    static const QString sql =
        sumQuery(QStringLiteral("TotalAmt"), QStringLiteral("FROM MarketShare WHERE Uid = ? AND [Date] >= ? AND [Date] <= ? AND Curr = ?"));
    period.shares = sumOf(sql, values);
}

} // namespace

Money Year::totalEarnings() const
{
    return std::accumulate(months.begin(), months.end(), Money(), [](Money sum, const Period& p) { return sum + p.earnings(); });
}

Money Year::totalExpenditure() const
{
    return std::accumulate(months.begin(), months.end(), Money(), [](Money sum, const Period& p) { return sum + p.expenditure(); });
}

Year monthsOf(int year, const QString& currency)
{
    Year figures;
    for (int m = 1; m <= 12; ++m) {
        const QDate first(year, m, 1);
        if (!first.isValid())
            break;
        const QDate last(year, m, DaysInMonth(DateText::toMonthFirst(first)));
        const QVariantList values{qint64(gUserId), first, last, currency};
        Period& month = figures.months[m - 1];
        readLedger(month, values);
        readShares(month, values);
        readSalary(month, values);
    }
    return figures;
}

std::array<Period, 12> yearsFrom(int firstYear, const QString& currency)
{
    std::array<Period, 12> years{};
    for (int k = 0; k < 12; ++k) {
        const QDate first(firstYear + k, 1, 1);
        const QDate last(firstYear + k, 12, 31);
        if (!first.isValid() || !last.isValid())
            continue;
        const QVariantList values{qint64(gUserId), first, last, currency};
        readLedger(years[k], values);
        readSalary(years[k], values);
    }
    return years;
}

std::optional<int> readYear(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999)
        return std::nullopt;
    return year;
}

QStringList monthLabels()
{
    return {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
}

QString chartParameters(const QString& currencyText)
{
    return QStringLiteral("ShowValues=0;caption=Income Vs Expenditure Figure;xAxisName=Month;yAxisName=Amount;numberPrefix=(")
        + currencyText + QLatin1Char(')');
}

QString cutAfterPoint(const QString& value)
{
    const int point = value.indexOf(QLatin1Char('.'));
    return point < 0 ? value : value.left(point + 1);
}

QVector<QStringList> chartSeries(const QStringList& income, const QStringList& expense)
{
    auto one = [](const QString& name, const QStringList& values) {
        QStringList array{name, QString()};
        for (const QString& v : values)
            array << cutAfterPoint(v);
        return array;
    };
    return {one(QStringLiteral("Income"), income), one(QStringLiteral("Expense"), expense)};
}

} // namespace YearFigures
