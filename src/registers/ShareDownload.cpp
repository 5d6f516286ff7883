/*
 * Checks the dates of a share price download and lists the cell writes for its workbook. The
 * functions only compute: cellPlan returns the writes as data and touches no workbook itself.
 */
#include "ShareDownload.h"

#include "platform/services/DateText.h"
#include "platform/services/Money.h"

namespace ShareDownload {

QString spanMessage(const QDate& start, const QDate& end, const QString& frequency)
{
    // From 1 January to 31 January is 30 days and too short for Monthly; to 1 February is 31 and
    // passes. An invalid date makes daysTo return 0, which fails all three frequencies. Any other
    // frequency text passes unchecked.
    const qint64 span = start.daysTo(end);
    if (frequency == QLatin1String("Monthly") && span < 31)
        return QStringLiteral("Date difference is less than a month. Kindly change the selection.");
    if (frequency == QLatin1String("Weekly") && span < 7)
        return QStringLiteral("Date difference is less than a week. Kindly change the selection.");
    if (frequency == QLatin1String("Daily") && span < 1)
        return QStringLiteral("Date difference is less than a day. Kindly change the selection.");
    return {};
}

QDate dateInBox(const QString& text, const QDate& picked)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // Editing the text after a pick breaks this match, so the typed text then wins over the picked
    // date.
    if (picked.isValid() && typed == DateText::toShort(picked))
        return picked;
    return DateText::fromShort(typed);
}

namespace {

// A unit price goes in as a number when it is one, as its text otherwise.
QVariant priceCell(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    const auto amount = Money::parse(stored.toString());
    if (amount)
        return amount->toDouble();
    return stored.toString();
}

} // namespace

QVector<CellWrite> cellPlan(const QVector<Holding>& holdings, const QDate& start, const QDate& end,
                            const QString& frequency, const QString& dataType, const QDate& today)
{
    QVector<CellWrite> plan;
    int column = FirstColumn;
    for (const Holding& h : holdings) {
        plan.append({SymbolRow, column, h.symbol});
        plan.append({PriceRow, column, priceCell(h.unitPrice)});
        ++column;
    }
    // Two holdings fill columns 2 and 3, so 4 to 29 are emptied here. From 28 holdings on there is
    // nothing left to empty and the loop does not run.
    for (; column < LastEmptied + 1; ++column)
        plan.append({SymbolRow, column, QVariant()});
    plan.append({2, 2, start.isValid() ? start : today.addDays(-365)});
    plan.append({3, 2, end.isValid() ? end : today});
    const QString freq = frequency.trimmed();
    const QString type = dataType.trimmed();
    plan.append({2, 5, freq.isEmpty() ? QStringLiteral("Monthly") : freq});
    plan.append({3, 5, type.isEmpty() ? QStringLiteral("Adj Close") : type});
    return plan;
}

} // namespace ShareDownload
