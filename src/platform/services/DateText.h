#pragma once
#include <QDate>
#include <QString>

// Date texts. The short form is the locale's short date format with a four-digit year;
// the ledger's "d/m/yyyy" and the dialogs' month-first "m/d/yyyy" are fixed formats.
namespace DateText {
QString shortFormat();                 // e.g. "dd/MM/yyyy" or "M/d/yyyy"
QString toShort(const QDate& date);
QDate fromShort(const QString& text);  // invalid date when the text does not read
QString toDayFirst(const QDate& date);   // "d/m/yyyy"
QString toMonthFirst(const QDate& date); // "m/d/yyyy"
QDate fromMonthFirst(const QString& text);
QString toIso(const QDate& date);        // as stored
}
