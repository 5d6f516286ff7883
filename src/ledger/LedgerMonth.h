#pragma once
// The rules of one ledger month, apart from the window: what each day is marked with,
// and the month's expenditure, income and net figures.
#include "platform/services/Money.h"

#include <QDate>
#include <QString>
#include <vector>

// The plain number text of an amount: no grouping, no trailing zeros, the locale's decimal separator.
QString LedgerNumberText(Money amount);
// A figure of the month: its number text, or, for a sum of stored amounts too large to be
// added up, kLedgerSumTooLarge.
QString LedgerFigureText(Money figure);
inline const char* const kLedgerSumTooLarge = "too large to add up";
// The ledger's currency: the given code, or the default currency when it is empty.
QString LedgerCurrency(const QString& currency);

// What one day of the month is marked with.
struct LedgerDay {
    bool hasAmounts = false; // the day has rows in the currency
    Money spent;             // sum of the amounts above 0
    Money received;          // sum of the amounts of 0 or below, as a positive amount
    QString spentText;       // one line per amount spent: "150 spend for:Groceries\r\n"
    QString receivedText;    // one line per amount received: "200 received as:Bonus\r\n"
    bool hasNotes = false;
    QString noteText;        // "Note Says:" and the notes, each on a line of its own
};

struct LedgerMonth {
    QString currency;
    QDate firstDay;
    QDate lastDay;
    std::vector<LedgerDay> days; // days[0] is day 1 of the calendar's month
    Money expenditure;           // the month's amounts above 0
    Money monthReceived;         // the month's amounts of 0 or below (so 0 or negative)
    Money salary;                // the month's salary payments in the currency
    Money income() const { return salary - monthReceived; }
    Money net() const { return income() - expenditure; }
};

// One day's amounts in a currency (one query; a failed query counts as no rows).
LedgerDay ReadLedgerDayAmounts(const QDate& day, const QString& currency);

// The whole month: the day marks follow the calendar's month (`shownYear`, `shownMonth`,
// `dayCount` days), the figures follow `dt`'s month, as the ledger hands them in.
// Every query is limited to the signed-in user; a failed query counts as no rows.
LedgerMonth ComputeLedgerMonth(const QDate& dt, const QString& currency, int shownYear, int shownMonth, int dayCount);

// Whether a new amount may be added to a day: the day's total of the amount's kind (above 0
// spent, else received, taken as positive) in the currency, rounded to a whole number, must
// stay within the range of a signed 32-bit whole number, as the calendar keeps day amounts.
bool LedgerDayTotalFits(const QDate& day, const QString& currency, Money amount);
// The same rule for a day total already computed.
bool LedgerMarkFits(Money dayTotal);
