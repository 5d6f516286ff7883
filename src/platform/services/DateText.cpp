/*
 * Turns dates into text and back through one shared short format or fixed ones. An invalid date
 * becomes an empty text, and unreadable text becomes an invalid date.
 */
#include "DateText.h"

#include <QLocale>
#include <QRegularExpression>

QString DateText::shortFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // Qt reads a two-digit year as 19xx: always use four digits.
    static const QRegularExpression years(QStringLiteral("y+"));
    // The run is replaced as a whole, so "dd/MM/yy" gives "dd/MM/yyyy" and "yyyy" stays as it is.
    f.replace(years, QStringLiteral("yyyy"));
    return f;
}

QString DateText::toShort(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortFormat()) : QString();
}

QDate DateText::fromShort(const QString& text)
{
    return QLocale().toDate(text.trimmed(), shortFormat());
}

QString DateText::toDayFirst(const QDate& date)
{
    // No padding: 5 March 2024 gives "5/3/2024".
    return date.isValid() ? date.toString(QStringLiteral("d/M/yyyy")) : QString();
}

QString DateText::toMonthFirst(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

QDate DateText::fromMonthFirst(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
}

QString DateText::toIso(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}
