#include "YearFigures.h"

#include "core/modMain.h"
#include "platform/services/DateText.h"

#include <QDate>
#include <numeric>

namespace YearFigures {

namespace {

// A stored amount as whole ten-thousandths, so that the database sums it exactly.
const QString kUnits = QStringLiteral("CAST(ROUND(%1 * 10000) AS INTEGER)");

// One sum query of one period; a query that fails or finds nothing leaves the figures at 0.
Money column(const char* name)
{
    return Money::fromUnits(gRecordset(QString::fromLatin1(name)).toInt());
}

void readLedger(Period& period, const QVariantList& values)
{
    static const QString sql = QStringLiteral(
        "SELECT SUM(CASE WHEN Amount > 0 THEN %1 ELSE 0 END) AS Spent, SUM(CASE WHEN Amount > 0 THEN 0 ELSE %1 END) AS Received "
        "FROM ExpCalculator WHERE Uid = ? AND Date >= ? AND Date <= ? AND Curr = ?").arg(kUnits.arg(QStringLiteral("Amount")));
    if (QueryRecordset(sql, values) == 1) {
        period.spent = column("Spent");
        period.received = column("Received");
    }
}

void readSalary(Period& period, const QVariantList& values)
{
    static const QString sql = QStringLiteral("SELECT SUM(%1) AS Total FROM Salary WHERE Uid = ? AND Month >= ? AND Month <= ? AND Curr = ?")
                                   .arg(kUnits.arg(QStringLiteral("Amount")));
    if (QueryRecordset(sql, values) == 1)
        period.salary = column("Total");
}

// Share purchases by [Date] and Curr. The add-share dialog writes neither column, so with
// the table as it ships this query fails and the shares stay 0.
void readShares(Period& period, const QVariantList& values)
{
    static const QString sql = QStringLiteral("SELECT SUM(%1) AS Total FROM MarketShare WHERE Uid = ? AND [Date] >= ? AND [Date] <= ? AND Curr = ?")
                                   .arg(kUnits.arg(QStringLiteral("TotalAmt")));
    if (QueryRecordset(sql, values) == 1)
        period.shares = column("Total");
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
