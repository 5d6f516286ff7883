#pragma once
// Price histories of market symbols from the market-data service: one GET per symbol to the
// address template of the build settings, read strictly as CSV.
//
// The template's placeholders, each value percent-encoded before it goes in:
//   {symbol}     the market symbol as stored (blanks removed at both ends)
//   {start}      the start day as seconds since 1970-01-01 00:00 UTC
//   {end}        the day after the end day, likewise, so that the end day is included
//   {frequency}  "1d", "1wk" or "1mo" for "Daily", "Weekly", "Monthly"
//   {type}       the data type as the user picked it ("Adj Close")
// Only https addresses are requested; plain http is taken for the loopback host alone.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <functional>
#include <optional>

namespace PriceHistory {

// The columns every answer must name besides "Date": the data types a user picks among.
const QStringList& dataTypes();
// "Daily", "Weekly", "Monthly".
const QStringList& frequencies();

struct Query {
    QString symbol;
    QDate start;
    QDate end;
    QString frequency;
    QString dataType;
};

// The address of one symbol's history. Empty, with the reason in `error`, when the query
// or the template cannot give a safe address.
QUrl addressFor(const QString& urlTemplate, const Query& query, QString* error);

// One day of a history; no value where the service marks the day "null".
struct Point {
    QDate date;
    std::optional<double> value;
};

// Strict reading of an answer: a header row naming "Date" and every data type once, then
// rows of as many fields as the header, an ISO date and plain decimal numbers (or "null").
// False, with the reason in `error`, on anything else: HTML, a cut row, a stray field.
bool readCsv(const QByteArray& body, const QString& dataType, QVector<Point>* points, QString* error);

struct Limits {
    int timeoutMs = 30000;              // per answer, from the request to its last byte
    qint64 maxBytes = qint64(4) << 20;  // per answer
};

// What the caller's progress dialog is told, and asked.
struct Hooks {
    // Before each request: `done` of `total` symbols finished, `symbol` the next one.
    std::function<void(int done, int total, const QString& symbol)> progress;
    // Polled while a request runs; true stops the request and every one after it.
    std::function<bool()> cancelled;
};

struct Outcome {
    QString symbol;
    bool ok = false;
    bool cancelled = false;
    QString error; // why it failed, for the user
    QVector<Point> points;
};

// Downloads one symbol's history. Runs to its end (answer, failure, time limit or cancel)
// before it returns; window events keep running meanwhile, so a progress dialog paints.
Outcome fetch(const QString& urlTemplate, const Query& query, const Limits& limits, const Hooks& hooks = {});

// Downloads every query in turn. A failing symbol is reported in its outcome and the others
// still come; after a cancel the remaining ones are marked cancelled without a request.
QVector<Outcome> fetchAll(const QString& urlTemplate, const QVector<Query>& queries, const Limits& limits,
                          const Hooks& hooks = {});

} // namespace PriceHistory
