/*
 * Turns the salary register's filter texts into a row condition, and payments into label and value
 * rows for the charts. A year text goes through spanOf to a Span, which rowsCondition turns into
 * SQL with bound values. The functions keep no state of their own; the style number lives with the
 * caller of nextStyle.
 */
#include "SalaryChart.h"

#include "platform/services/DateText.h"
#include "platform/services/FigureText.h"

#include <array>
#include <cmath>

namespace SalaryChart {

QStringList yearItems(int currentYear)
{
    QStringList items;
    // A current year before 2000 skips the loop and leaves "All" as the only item.
    for (int year = FirstYear; year <= currentYear; ++year)
        items << QString::number(year);
    items << QString::fromLatin1(AllYears);
    return items;
}

Span yearSpan(int year)
{
    return {QDate(year, 1, 1), QDate(year + 1, 1, 1), false};
}

std::optional<Span> spanOf(const QString& yearText, int currentYear)
{
    const QString text = yearText.trimmed();
    if (text.isEmpty())
        return yearSpan(currentYear);
    if (text == QLatin1String(AllYears))
        return Span{QDate(), QDate(), true};
    bool ok = false;
    const int year = text.toInt(&ok);
    // The top is 9998 because yearSpan also builds the first day of the following year, which then
    // still has four digits. Text such as "all" or "20x4" fails toInt and gives nothing.
    if (!ok || year < 1 || year > 9998)
        return std::nullopt;
    return yearSpan(year);
}

RowCondition rowsCondition(const Span& span, const QString& currency)
{
    RowCondition c;
    c.where = QStringLiteral("Curr = ?");
    c.values = {currency};
    if (!span.allYears) {
        // A half-open range of ISO days: the 31st of December is in, the next New Year's Day out.
        c.where += QStringLiteral(" AND [Month] >= ? AND [Month] < ?");
        // The values must follow the order of the question marks: currency, first day, then the
        // day after the span.
        c.values << DateText::toIso(span.from) << DateText::toIso(span.until);
    }
    return c;
}

namespace {
const std::array<const char*, 12> kMonthLabels{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

Money storedAmount(const QVariant& amount)
{
    // A double such as 0.00001 may rightly read as zero and stays so, while 1e300 reading as zero
    // becomes invalid. The negated comparison also catches NaN.
    const Money money = Money::fromVariant(amount);
    // Money reads a stored number beyond its range as 0: such an amount cannot be added up.
    if (amount.typeId() == QMetaType::Double && money.isZero() && !(std::abs(amount.toDouble()) < 1))
        return Money::invalid();
    return money;
}

QVector<QStringList> monthFigures(const QVector<Payment>& payments)
{
    std::array<Money, 12> sums{};
    // An undated payment is skipped, since its month() of 0 would index -1. March 2019 and March
    // 2021 both add to slot 2.
    for (const Payment& p : payments) {
        if (p.month.isValid())
            sums[p.month.month() - 1] += storedAmount(p.amount);
    }
    QVector<QStringList> rows;
    for (int m = 0; m < 12; ++m)
        rows.append({QString::fromLatin1(kMonthLabels[m]), cutAtPoint(FigureText::of(sums[m]))});
    return rows;
}

QVector<int> chartYears(int baseYear)
{
    QVector<int> years;
    for (int y = baseYear - 6; y <= baseYear + 5; ++y)
        years << y;
    return years;
}

QVector<QStringList> yearFigures(const QVector<int>& years, const QVector<Money>& sums)
{
    QVector<QStringList> rows;
    for (int i = 0; i < years.size(); ++i) {
        // A year without a matching sum gets a default Money, so a short list of sums is never
        // read past its end.
        const Money sum = i < sums.size() ? sums[i] : Money();
        rows.append({QString::number(years[i]), cutAtPoint(FigureText::of(sum))});
    }
    return rows;
}

QString cutAtPoint(const QString& value)
{
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    return point < 0 ? value : value.left(point + 1);
}

QString parameterString(const QString& currency)
{
    return QStringLiteral("ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=(") +
           currency + QLatin1Char(')');
}

int nextStyle(int& held)
{
    // Only the held number wraps: from 8 the click draws 9 and holds 1, so the next draws 2.
    const int drawn = held + 1;
    held = drawn == 9 ? 1 : drawn;
    return drawn;
}

} // namespace SalaryChart
