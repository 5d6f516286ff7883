#pragma once
// The home page's income and expenditure figures: the sums of one period in one currency,
// read from the ledger (ExpCalculator), Salary and MarketShare, and what the chart is handed.
#include "platform/services/Money.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace YearFigures {

// The sums of one period (a month, or a year for the twelve-year chart).
struct Period {
    Money spent;    // ledger amounts above 0
    Money received; // the other ledger amounts (0 or less)
    Money shares;   // share purchases (month figures only)
    Money salary;

    Money earnings() const { return salary - received; } // money received counts positive
    Money expenditure() const { return spent + shares; }
};

struct Year {
    std::array<Period, 12> months; // January to December
    Money totalEarnings() const;
    Money totalExpenditure() const;
};

// The twelve months of `year` for the signed-in user in `currency`: three sums a month
// (ledger, shares, salary), each month running from its first to its last day. A query
// that fails (the share query finds no [Date] or Curr column in MarketShare as the add-share
// dialog writes it) adds nothing. A sum that does not fit, or that takes in an amount too
// large to count exactly, is an amount that is not valid, and so is every figure built on it.
Year monthsOf(int year, const QString& currency);

// The twelve years from `firstYear` on: spent, received and salary of each (no shares),
// two sums a year.
std::array<Period, 12> yearsFrom(int firstYear, const QString& currency);

// The twelve-year chart spans the current year minus 6 to plus 5.
inline int firstChartYear(int currentYear) { return currentYear - 6; }

// A year box's text as a year (blanks around allowed): a whole number from 1 to 9999.
std::optional<int> readYear(const QString& text);

// The table's and the chart's month names ("Jul", unlike GetMonthName's "July").
QStringList monthLabels();

// "ShowValues=0;caption=Income Vs Expenditure Figure;xAxisName=Month;yAxisName=Amount;numberPrefix=(" + currency + ")".
QString chartParameters(const QString& currencyText);

// A chart value is cut right after its first ".": "1500.75" -> "1500."; "1500" stays.
QString cutAfterPoint(const QString& value);

// The chart's two series: {"Income", "", v1..v12} and {"Expense", "", v1..v12}, values cut.
QVector<QStringList> chartSeries(const QStringList& income, const QStringList& expense);

} // namespace YearFigures
