#pragma once
// The figures of the salary register: which rows the year and currency filters list, and
// what its month chart and twelve-year chart are handed.
#include "platform/services/Money.h"
#include "platform/widgets/DataGridModel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace SalaryChart {

constexpr int FirstYear = 2000;
constexpr int FirstStyle = 5;
inline constexpr const char* AllYears = "All";

// The year box's list: 2000 up to the current year as plain digits, then "All".
QStringList yearItems(int currentYear);

// The days a filter year covers, half-open [from, until); no bound under "All".
struct Span {
    QDate from;
    QDate until;
    bool allYears = false;
};
// The year box's text: a year, "All", or empty for the current year. Nothing for other text.
std::optional<Span> spanOf(const QString& yearText, int currentYear);
Span yearSpan(int year);

// What narrows the user's Salary rows to the filters, every value bound.
RowCondition rowsCondition(const Span& span, const QString& currency);

// One listed payment as the chart reads it.
struct Payment {
    QDate month;
    QVariant amount;
};

// A stored amount as a sum takes it: an amount too large to count exactly in ten-thousandths
// is not valid (it cannot be added up), never read as 0 or clipped.
Money storedAmount(const QVariant& amount);

// Twelve rows of (label, value): "Jan" to "Dec" ("Jul", not "July"), each month's value the
// sum of its payments, whatever their year. A sum that cannot be computed reads "too large
// to add up".
QVector<QStringList> monthFigures(const QVector<Payment>& payments);
// The twelve years of the yearly chart around the base year: base - 6 to base + 5.
QVector<int> chartYears(int baseYear);
// Twelve rows of (year, sum), a sum that cannot be computed reading as the month view's does.
QVector<QStringList> yearFigures(const QVector<int>& years, const QVector<Money>& sums);

// A value as the chart takes it: cut after its first "." (250.5 gives "250."), else whole.
QString cutAtPoint(const QString& value);

// "ShowValues=0;caption=Income Summary;...;numberPrefix=(" + currency + ")".
QString parameterString(const QString& currency);

// The style button: the number the click draws with, and the number held afterwards
// (from 5: 6, 7, 8, 9, then 2, 3, ... with 1 held right after 9 was drawn).
int nextStyle(int& held);

} // namespace SalaryChart
