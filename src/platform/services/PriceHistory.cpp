/*
 * Downloads price histories as CSV and reads one column from each. fetchAll() runs the queries one
 * after another through fetch(), which builds the address with addressFor(), waits in a local
 * event loop while its handlers collect the body, and hands a complete answer to readCsv().
 * Handlers that stop a download record why before calling abort(), and those records decide the
 * error text afterwards. isSafeAddress() judges both the first address and redirect targets.
 * dataTypes() serves twice, as the accepted types and as the header expected in the answer.
 */
#include "PriceHistory.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <cmath>

namespace PriceHistory {

const QStringList& dataTypes()
{
    static const QStringList types{QStringLiteral("Open"),  QStringLiteral("High"),   QStringLiteral("Low"),
                                   QStringLiteral("Close"), QStringLiteral("Volume"), QStringLiteral("Adj Close")};
    return types;
}

const QStringList& frequencies()
{
    static const QStringList names{QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly")};
    return names;
}

namespace {

QString intervalCode(const QString& frequency)
{
    // Paired with frequencies() by position, so both lists must keep the same order and length.
    static const QStringList codes{QStringLiteral("1d"), QStringLiteral("1wk"), QStringLiteral("1mo")};
    const int index = frequencies().indexOf(frequency);
    return index < 0 ? QString() : codes[index];
}

QString secondsAt(const QDate& day)
{
    // Midnight in UTC, whatever the local zone: 2 January 1970 gives "86400".
    return QString::number(QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

// What every address of a download must be, the first and each one it is sent on to:
// https, or plain http to this machine (a test's local server).
bool isSafeAddress(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

// Checks the query before building anything; a refusal returns an empty QUrl, which fetch() tests
// for, with the reason in `error` when that is given.
QUrl addressFor(const QString& urlTemplate, const Query& query, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QUrl();
    };
    const QString symbol = query.symbol.trimmed();
    // Dots alone would read as a path step once in the address.
    if (symbol.isEmpty())
        return fail(QStringLiteral("no market symbol"));
    if (symbol == QLatin1String(".") || symbol == QLatin1String(".."))
        return fail(QStringLiteral("\"%1\" is not a market symbol").arg(symbol));
    if (!query.start.isValid() || !query.end.isValid())
        return fail(QStringLiteral("the start or end date is not a date"));
    if (query.end < query.start)
        return fail(QStringLiteral("the end date lies before the start date"));
    const QString interval = intervalCode(query.frequency);
    if (interval.isEmpty())
        return fail(QStringLiteral("\"%1\" is not a frequency").arg(query.frequency));
    if (!dataTypes().contains(query.dataType))
        return fail(QStringLiteral("\"%1\" is not a data type").arg(query.dataType));

    QString text = urlTemplate;
    // Encoding turns braces into %7B and %7D, so a symbol such as "{end}" cannot be taken for a
    // placeholder by the later replacements. "A&B" goes in as "A%26B".
    text.replace(QStringLiteral("{symbol}"), encoded(symbol));
    text.replace(QStringLiteral("{start}"), encoded(secondsAt(query.start)));
    // The range runs up to midnight after the last day, so that day is covered: for 2 January 1970
    // alone it is 86400 to 172800.
    text.replace(QStringLiteral("{end}"), encoded(secondsAt(query.end.addDays(1))));
    text.replace(QStringLiteral("{frequency}"), encoded(interval));
    text.replace(QStringLiteral("{type}"), encoded(query.dataType));
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(QStringLiteral("the price-history address is not valid"));
    if (!isSafeAddress(url))
        return fail(QStringLiteral("the price-history address is not an https address"));
    return url;
}

namespace {

QString unquoted(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    return field;
}

QStringList fieldsOf(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    for (QString& f : fields)
        f = unquoted(f);
    return fields;
}

bool readNumber(const QString& text, std::optional<double>* value)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,3})?$"));
    // "null" is a good reading with no value, unlike text that is not a number.
    if (text == QLatin1String("null")) {
        value->reset();
        return true;
    }
    if (!plain.match(text).hasMatch())
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "1e999" has the right form but is beyond a double, so it is refused here.
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

} // namespace

bool readCsv(const QByteArray& body, const QString& dataType, QVector<Point>* points, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Emptied first and filled only at the end, so a failure at any row leaves no partial history.
    points->clear();
    QVector<Point> read;
    if (!dataTypes().contains(dataType))
        return fail(QStringLiteral("\"%1\" is not a data type").arg(dataType));
    // Stateless makes a character cut off at the end of the body an error; hasError() is
    // meaningful only once the text has been decoded.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError() || text.contains(QChar(0)))
        return fail(QStringLiteral("the answer is not text"));
    if (text.trimmed().startsWith(QLatin1Char('<')))
        return fail(QStringLiteral("the answer is a web page, not a price history"));

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Only blank lines at the end are dropped; one between rows has a single field and fails as
    // cut short.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return fail(QStringLiteral("the answer is empty"));

    QStringList header = fieldsOf(lines.first());
    // A byte order mark is not trimmed as a blank and would keep the first name from matching
    // "Date".
    if (!header.isEmpty() && header.first().startsWith(QChar(0xFEFF)))
        header.first().remove(0, 1);
    QStringList expected = dataTypes();
    expected.prepend(QStringLiteral("Date"));
    if (header.size() != expected.size())
        return fail(QStringLiteral("the answer has no price-history header"));
    // Equal size and each name exactly once: columns may stand in any order, but none may be
    // missing, doubled or foreign.
    for (const QString& name : expected) {
        if (header.count(name) != 1)
            return fail(QStringLiteral("the answer has no price-history header"));
    }
    const int dateColumn = int(header.indexOf(QStringLiteral("Date")));
    const int valueColumn = int(header.indexOf(dataType));

    for (int n = 1; n < lines.size(); ++n) {
        const QStringList fields = fieldsOf(lines[n]);
        const QString where = QStringLiteral("line %1 of the answer").arg(n + 1);
        if (fields.size() < header.size())
            return fail(where + QStringLiteral(" is cut short"));
        if (fields.size() > header.size())
            return fail(where + QStringLiteral(" has more fields than its header"));
        Point point;
        point.date = QDate::fromString(fields[dateColumn], QStringLiteral("yyyy-MM-dd"));
        if (!point.date.isValid())
            return fail(where + QStringLiteral(" has no date"));
        // Every number is checked, also in columns that are not kept, so a damaged row is not
        // accepted for its one good field.
        for (int c = 0; c < fields.size(); ++c) {
            if (c == dateColumn)
                continue;
            std::optional<double> value;
            if (!readNumber(fields[c], &value))
                return fail(where + QStringLiteral(" holds \"%1\", which is not a number").arg(fields[c].left(40)));
            // A "null" here leaves the point in the list, dated but without a value.
            if (c == valueColumn)
                point.value = value;
        }
        read.append(point);
    }
    *points = std::move(read);
    return true;
}

Outcome fetch(const QString& urlTemplate, const Query& query, const Limits& limits, const Hooks& hooks)
{
    Outcome out;
    out.symbol = query.symbol;
    QString error;
    const QUrl url = addressFor(urlTemplate, query, &error);
    if (url.isEmpty()) {
        out.error = error;
        return out;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(limits.timeoutMs);
    // Under this policy a redirect waits until redirectAllowed() is emitted; the handler below
    // does that or aborts.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setRawHeader("Accept", "text/csv");
    QNetworkReply* reply = manager.get(request);

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    bool stopped = false;
    QUrl refusedRedirect;
    // A redirect is followed only to an address that the first one would have had to be.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& target) {
        // The target may be relative, so it is resolved before its scheme and host are judged.
        const QUrl next = reply->url().resolved(target);
        if (isSafeAddress(next)) {
            emit reply->redirectAllowed();
            return;
        }
        refusedRedirect = next;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // An announced length over the limit stops the download early; the readyRead handler
        // covers answers that announce none or a wrong one.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Asks for at most one byte over the limit, enough to tell "too large" from "exactly
        // full": with a limit of 1000 and 900 held, up to 101 are read.
        body += reply->read(limits.maxBytes + 1 - body.size());
        if (body.size() > limits.maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // Bounds the whole download; the transfer timeout above starts again as bytes arrive.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QTimer poll;
    // Cancellation is asked for every 50 ms, since a stalled download gives no other occasion to
    // ask.
    QObject::connect(&poll, &QTimer::timeout, reply, [&] {
        if (hooks.cancelled && hooks.cancelled()) {
            stopped = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    // abort() finishes the reply too, so each handler that stops the download also ends the loop.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(limits.timeoutMs);
    poll.start(50);
    // Window events run on (the progress dialog paints and its Cancel works); a modal
    // progress dialog keeps the user's input away from the other windows.
    if (!reply->isFinished())
        loop.exec();
    limit.stop();
    poll.stop();
    // Takes bytes still waiting in the reply; not needed once a limit or a cancel has stopped the
    // download, as the body is then unused.
    if (!tooLarge && !timedOut && !stopped && reply->bytesAvailable() > 0)
        body += reply->read(limits.maxBytes + 1 - body.size());
    if (body.size() > limits.maxBytes)
        tooLarge = true;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect that the network layer does not follow at all (to file: or ftp:) ends here.
    if (const QUrl target = QUrl::fromEncoded(reply->rawHeader("Location"));
        refusedRedirect.isEmpty() && !target.isEmpty() && status.toInt() / 100 == 3)
        refusedRedirect = reply->url().resolved(target);
    const QNetworkReply::NetworkError failure = reply->error();
    const QString failureText = reply->errorString();
    reply->deleteLater();

    // Own reasons come first: after abort() the reply reports OperationCanceledError, which would
    // otherwise read as a timeout.
    if (!refusedRedirect.isEmpty()) {
        out.error = QStringLiteral("the service sent the download on to an address that is not an https address (%1)")
                        .arg(refusedRedirect.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    } else if (stopped) {
        out.cancelled = true;
        out.error = QStringLiteral("cancelled");
    } else if (tooLarge) {
        out.error = QStringLiteral("the answer is larger than %1 KB").arg(limits.maxBytes / 1024);
    } else if (timedOut || failure == QNetworkReply::OperationCanceledError || failure == QNetworkReply::TimeoutError) {
        out.error = QStringLiteral("no answer within %1 seconds").arg(limits.timeoutMs / 1000.0);
    } else if (status.isValid() && status.toInt() != 200) {
        // A 404 also sets a network error, so the status is looked at first to name the real
        // answer.
        out.error = QStringLiteral("the service answered %1").arg(status.toInt());
    } else if (failure != QNetworkReply::NoError && !status.isValid()) {
        out.error = QStringLiteral("the service could not be reached (%1)").arg(failureText);
    } else if (failure != QNetworkReply::NoError) {
        out.error = QStringLiteral("the answer did not arrive whole (%1)").arg(failureText);
    } else if (!readCsv(body, query.dataType, &out.points, &error)) {
        out.error = error;
    } else {
        out.ok = true;
    }
    return out;
}

// Gives one outcome per query, in the same order. A failed download does not stop the rest; a
// cancelled one marks all that follow as cancelled without a request.
QVector<Outcome> fetchAll(const QString& urlTemplate, const QVector<Query>& queries, const Limits& limits,
                          const Hooks& hooks)
{
    QVector<Outcome> outcomes;
    bool cancelled = false;
    for (int i = 0; i < queries.size(); ++i) {
        if (!cancelled && hooks.cancelled && hooks.cancelled())
            cancelled = true;
        if (cancelled) {
            Outcome skipped;
            skipped.symbol = queries[i].symbol;
            skipped.cancelled = true;
            skipped.error = QStringLiteral("cancelled");
            outcomes.append(skipped);
            continue;
        }
        if (hooks.progress)
            hooks.progress(i, int(queries.size()), queries[i].symbol);
        outcomes.append(fetch(urlTemplate, queries[i], limits, hooks));
        cancelled = outcomes.last().cancelled;
    }
    // Reported after a cancellation too, with the count at its end and no symbol, so the caller
    // sees the run is over.
    if (hooks.progress)
        hooks.progress(int(queries.size()), int(queries.size()), QString());
    return outcomes;
}

} // namespace PriceHistory
