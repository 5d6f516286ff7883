/*
 * Checks the price download in the order the data takes: an address is made from a template and a
 * query, the CSV answer is read into points, and fetch and fetchAll join both over HTTP. The
 * address and CSV tests call their functions directly. The fetch tests talk to a local server,
 * whose record of requests and targets shows what was really sent. Failures come back as a text,
 * in which the tests look for a telling phrase.
 */
#include "platform/services/PriceHistory.h"
#include "support/LoopbackHttpServer.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace PriceHistory;

namespace {

// The lines end in CR LF here and in a plain LF in other cases, so both must be read. Some fetch
// cases cut this text at a byte count, so a change to it moves where they break off.
const QByteArray kGoodCsv =
    "Date,Open,High,Low,Close,Adj Close,Volume\r\n"
    "2025-01-01,10.5,11,10,10.75,10.7,1200\r\n"
    "2025-02-01,10.8,12.25,10.1,12,11.9,900\r\n"
    "2025-03-01,null,null,null,null,null,null\r\n";

Query queryFor(const QString& symbol, const QString& type = QStringLiteral("Adj Close"))
{
    // The end date is the last day wanted. The addresses below carry the midnight after it, so
    // that this day is still inside the range.
    return {symbol, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("Monthly"), type};
}

QString templateOn(const LoopbackHttpServer& server)
{
    return server.url(QStringLiteral("/history/{symbol}?from={start}&to={end}&every={frequency}&pick={type}"));
}

TEST(PriceHistoryAddressTest, FillsEveryPlaceholderPercentEncoded)
{
    // The template uses all five placeholders, so one left unfilled or filled with the wrong field
    // shows in the result.
    const QString tmpl = QStringLiteral("https://prices.example/h/{symbol}?a={start}&b={end}&f={frequency}&t={type}");
    struct Case { const char* symbol; const char* frequency; const char* type; const char* expected; };
    // The times are UTC seconds: 1735689600 is 2025-01-01 00:00 and 1767225600 is 2026-01-01
    // 00:00, one day after the end date. Blanks around a symbol are dropped. A slash becomes %2F
    // and an ampersand %26, so a symbol can neither add a path step nor start a parameter of its
    // own.
    const Case cases[] = {
        {"INFY", "Monthly", "Adj Close",
         "https://prices.example/h/INFY?a=1735689600&b=1767225600&f=1mo&t=Adj%20Close"},
        {" =1+1 ", "Weekly", "Open", "https://prices.example/h/%3D1%2B1?a=1735689600&b=1767225600&f=1wk&t=Open"},
        {"../x", "Daily", "Volume", "https://prices.example/h/..%2Fx?a=1735689600&b=1767225600&f=1d&t=Volume"},
        {"TATA STEEL&co", "Daily", "Close",
         "https://prices.example/h/TATA%20STEEL%26co?a=1735689600&b=1767225600&f=1d&t=Close"},
        {"RELIANCE.NS", "Monthly", "High", "https://prices.example/h/RELIANCE.NS?a=1735689600&b=1767225600&f=1mo&t=High"},
    };
    for (const Case& c : cases) {
        Query q = queryFor(QString::fromUtf8(c.symbol), QString::fromUtf8(c.type));
        q.frequency = QString::fromUtf8(c.frequency);
        QString error;
        const QUrl url = addressFor(tmpl, q, &error);
        // toEncoded is compared because toString would by default show %20 as a blank again.
        EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromUtf8(c.expected)) << c.symbol << " " << error.toStdString();
    }
}

TEST(PriceHistoryAddressTest, RefusesWhatCannotGiveASafeAddress)
{
    const QString https = QStringLiteral("https://prices.example/h/{symbol}?f={frequency}");
    struct Case { QString tmpl; Query query; const char* why; };
    Query badFrequency = queryFor(QStringLiteral("INFY"));
    badFrequency.frequency = QStringLiteral("Hourly");
    Query backwards = queryFor(QStringLiteral("INFY"));
    // One day before the start, the smallest range that runs backwards.
    backwards.end = backwards.start.addDays(-1);
    Query noDate = queryFor(QStringLiteral("INFY"));
    noDate.start = QDate();
    // "." and ".." need a rule of their own: percent encoding leaves dots as they are, and as a
    // path step they would change the folder that is asked. The ftp case shows that a local
    // address does not excuse a scheme other than http or https.
    const Case cases[] = {
        {https, queryFor(QStringLiteral("  ")), "no market symbol"},
        {https, queryFor(QStringLiteral("..")), "not a market symbol"},
        {https, queryFor(QStringLiteral(".")), "not a market symbol"},
        {https, queryFor(QStringLiteral("INFY"), QStringLiteral("Price")), "not a data type"},
        {https, badFrequency, "not a frequency"},
        {https, backwards, "before the start date"},
        {https, noDate, "not a date"},
        {QStringLiteral("http://prices.example/{symbol}"), queryFor(QStringLiteral("INFY")), "not an https address"},
        {QStringLiteral("ftp://127.0.0.1/{symbol}"), queryFor(QStringLiteral("INFY")), "not an https address"},
        {QStringLiteral("https:///{symbol}"), queryFor(QStringLiteral("INFY")), "not valid"},
    };
    for (const Case& c : cases) {
        QString error;
        // A refusal is an empty address together with a reason, so a caller can test either.
        EXPECT_TRUE(addressFor(c.tmpl, c.query, &error).isEmpty()) << c.why;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << error.toStdString();
    }
    QString error;
    // Plain http is accepted for this machine's own address; the fetch tests below depend on it,
    // as their server speaks plain http.
    EXPECT_FALSE(addressFor(QStringLiteral("http://127.0.0.1:9/{symbol}"), queryFor(QStringLiteral("INFY")), &error).isEmpty());
}

TEST(PriceHistoryCsvTest, ReadsTheChosenColumnOfAGoodAnswer)
{
    // The expected values are optionals like those in the points, so the two compare directly and
    // a missing value does not equal any number.
    struct Case { const char* type; std::optional<double> first; std::optional<double> second; };
    const Case cases[] = {{"Adj Close", 10.7, 11.9}, {"Open", 10.5, 10.8}, {"Volume", 1200, 900}, {"High", 11, 12.25}};
    for (const Case& c : cases) {
        QVector<Point> points;
        QString error;
        ASSERT_TRUE(readCsv(kGoodCsv, QString::fromUtf8(c.type), &points, &error)) << error.toStdString();
        ASSERT_EQ(points.size(), 3);
        EXPECT_EQ(points[0].date, QDate(2025, 1, 1));
        EXPECT_EQ(points[0].value, c.first) << c.type;
        EXPECT_EQ(points[1].value, c.second) << c.type;
        EXPECT_FALSE(points[2].value.has_value()) << "null is a missing value";
    }
    // Another column order, a byte-order mark, quoted names and no final line end.
    QVector<Point> points;
    QString error;
    ASSERT_TRUE(readCsv("\xEF\xBB\xBF\"Date\",Volume,Adj Close,Close,Low,High,Open\n2024-12-31,5,1.5,2,3,4,6", QStringLiteral("Open"),
                        &points, &error))
        << error.toStdString();
    ASSERT_EQ(points.size(), 1);
    // Open is the last column here and holds 6, which shows that the column is found by its header
    // and not by its usual place.
    EXPECT_EQ(points[0].value, 6.0);
    // A header alone is a history without days.
    EXPECT_TRUE(readCsv("Date,Open,High,Low,Close,Adj Close,Volume\n", QStringLiteral("Open"), &points, &error));
    // points still held the row of the call before, so an empty list shows that readCsv clears
    // what it is given.
    EXPECT_TRUE(points.isEmpty());
}

TEST(PriceHistoryCsvTest, RefusesAnythingButAPriceHistory)
{
    const QByteArray header = "Date,Open,High,Low,Close,Adj Close,Volume\n";
    struct Case { QByteArray body; const char* why; };
    const Case cases[] = {
        {"<!DOCTYPE html><html><body>Not found</body></html>", "web page"},
        {"  <html>", "web page"},
        {"", "empty"},
        {"\n\n", "empty"},
        {"Date,Open,High,Low,Close,Volume\n2025-01-01,1,2,3,4,5\n", "no price-history header"},
        {"Date,Open,High,Low,Close,Adj Close,Volume,Dividends\n", "no price-history header"},
        {"Date,Open,Open,Low,Close,Adj Close,Volume\n", "no price-history header"},
        {"date,open,high,low,close,adj close,volume\n", "no price-history header"},
        {header + "2025-01-01,1,2,3,4,5,6\n2025-02-01,1,2,3", "line 3 of the answer is cut short"},
        {header + "2025-01-01,1,2,3,4,5,6,7\n", "more fields"},
        {header + "01/02/2025,1,2,3,4,5,6\n", "has no date"},
        {header + "2025-02-30,1,2,3,4,5,6\n", "has no date"},
        {header + "2025-01-01,1,2,abc,4,5,6\n", "\"abc\", which is not a number"},
        {header + "2025-01-01,1,2,3,4,5,1e999\n", "not a number"},
        {header + "2025-01-01,=1+1,2,3,4,5,6\n", "not a number"},
        {header + "\n2025-01-01,1,2,3,4,5,6\n", "cut short"},
        {QByteArray("Date,Open,High,Low,Close,Adj Close,Volume\n2025-01-01,1,2,3,4,\xff,6\n"), "not text"},
    };
    for (const Case& c : cases) {
        QVector<Point> points;
        QString error;
        // Close is asked for while "abc" stands under Low, "=1+1" under Open and 1e999 under
        // Volume: a bad field spoils the answer even in a column nobody chose.
        EXPECT_FALSE(readCsv(c.body, QStringLiteral("Close"), &points, &error)) << c.why;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << c.why << " / " << error.toStdString();
        EXPECT_TRUE(points.isEmpty());
    }
}

TEST(PriceHistoryFetchTest, AskedForOneSymbolGetsItsHistory)
{
    LoopbackHttpServer server(200, kGoodCsv);
    server.setContentType("text/csv");
    const Outcome out = fetch(templateOn(server), queryFor(QStringLiteral("A B/C")), Limits{5000, 1 << 20});
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.points.size(), 3);
    EXPECT_EQ(out.points[1].value, 11.9);
    ASSERT_EQ(server.targets().size(), 1);
    // The target as it reached the server: the slash in the symbol is still %2F, so nothing on the
    // way decoded it into a path step.
    EXPECT_EQ(server.targets()[0], QByteArray("/history/A%20B%2FC?from=1735689600&to=1767225600&every=1mo&pick=Adj%20Close"));
}

TEST(PriceHistoryFetchTest, NamesWhyAnAnswerIsRefused)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        int delayMs;
        // Bytes that the answer announces but does not send.
        int missingBytes;
        Limits limits;
        const char* why;
    };
    // The 500 case carries a good CSV, so the status must decide before the body is read. The two
    // cut cases differ: the first falls short of its announced length, the second arrives whole
    // but its text ends after "10.75", the fifth of seven fields in the first row.
    const Case cases[] = {
        {"not found", 404, "no such symbol", 0, 0, {5000, 1 << 20}, "the service answered 404"},
        {"server error", 500, kGoodCsv, 0, 0, {5000, 1 << 20}, "the service answered 500"},
        {"web page", 200, "<html><body>Sign in</body></html>", 0, 0, {5000, 1 << 20}, "web page"},
        {"slow", 200, kGoodCsv, 3000, 0, {150, 1 << 20}, "no answer within 0.15 seconds"},
        {"huge body", 200, QByteArray(64 * 1024, 'x'), 0, 0, {5000, 4096}, "larger than 4 KB"},
        {"cut answer", 200, kGoodCsv.left(60), 0, 200, {5000, 1 << 20}, "did not arrive whole"},
        {"cut csv", 200, kGoodCsv.left(70), 0, 0, {5000, 1 << 20}, "cut short"},
    };
    for (const Case& c : cases) {
        // A new server for each case keeps one case's delay or missing bytes out of the next.
        LoopbackHttpServer server(c.status, c.body);
        server.setDelayMs(c.delayMs);
        server.setMissingBytes(c.missingBytes);
        const Outcome out = fetch(templateOn(server), queryFor(QStringLiteral("INFY")), c.limits);
        EXPECT_FALSE(out.ok) << c.name;
        EXPECT_TRUE(out.points.isEmpty()) << c.name;
        EXPECT_TRUE(out.error.contains(QString::fromUtf8(c.why))) << c.name << ": " << out.error.toStdString();
    }
}

// Every address a download is sent on to passes the rule of the first one.
TEST(PriceHistoryFetchTest, ARedirectIsFollowedOnlyToASafeAddress)
{
    struct Case {
        const char* name;
        const char* location; // "{server}" stands for the server's own address
        bool arrives;
    };
    const Case cases[] = {
        {"same server", "{server}/final", true},
        {"relative", "/final", true},
        {"plain http elsewhere", "http://prices.example/final", false},
        {"file", "file:///etc/passwd", false},
        {"ftp", "ftp://prices.example/final", false},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(200, kGoodCsv);
        server.setContentType("text/csv");
        QByteArray location(c.location);
        // The port is known only once the server runs, so its address is put in here.
        location.replace("{server}", server.url(QString()).toUtf8());
        server.redirect("/history/", location);
        const Outcome out = fetch(templateOn(server), queryFor(QStringLiteral("INFY")), Limits{5000, 1 << 20});
        EXPECT_EQ(out.ok, c.arrives) << c.name << ": " << out.error.toStdString();
        if (c.arrives) {
            EXPECT_EQ(out.points.size(), 3) << c.name;
            // One target is the first request and the other the address it was sent on to. A
            // refused redirect leaves the first alone.
            EXPECT_EQ(server.targets().size(), 2) << c.name;
        } else {
            EXPECT_TRUE(out.error.contains(QStringLiteral("not an https address"))) << c.name << ": " << out.error.toStdString();
            EXPECT_TRUE(out.points.isEmpty()) << c.name;
            EXPECT_EQ(server.targets().size(), 1) << c.name;
        }
    }
}

TEST(PriceHistoryFetchTest, ABodyThatOnlyDeclaresAHugeLengthIsRefusedAtOnce)
{
    LoopbackHttpServer server(200, "Date");
    // Four bytes come while over 50 MB are announced. The reason must be the size and not "did not
    // arrive whole", so the announced length is what gets the answer refused.
    server.setMissingBytes(50 << 20);
    const Outcome out = fetch(templateOn(server), queryFor(QStringLiteral("INFY")), Limits{5000, 1 << 20});
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(QStringLiteral("larger than 1024 KB"))) << out.error.toStdString();
}

TEST(PriceHistoryFetchTest, AServiceThatIsDownIsNamed)
{
    quint16 port = 0;
    {
        // The server is started just to obtain a port and is gone at the end of this block, so the
        // test no longer listens there when fetch asks.
        LoopbackHttpServer gone;
        port = gone.serverPort();
    }
    const QString tmpl = QStringLiteral("http://127.0.0.1:%1/{symbol}").arg(port);
    const Outcome out = fetch(tmpl, queryFor(QStringLiteral("INFY")), Limits{5000, 1 << 20});
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(QStringLiteral("could not be reached"))) << out.error.toStdString();
}

TEST(PriceHistoryFetchTest, AFailingSymbolLeavesTheOthersToArrive)
{
    LoopbackHttpServer server(200, kGoodCsv);
    // BAD fails by its status and PAGE by its content, while ".." is refused before anything is
    // sent; each has a good symbol somewhere before and after it.
    server.route("/history/BAD?", 404, "nope");
    server.route("/history/PAGE?", 200, "<html></html>");
    const QVector<Query> queries{queryFor(QStringLiteral("INFY")), queryFor(QStringLiteral("BAD")),
                                 queryFor(QStringLiteral("PAGE")), queryFor(QStringLiteral("..")),
                                 queryFor(QStringLiteral("TCS"))};
    QStringList told;
    Hooks hooks;
    hooks.progress = [&](int done, int total, const QString& symbol) {
        told << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(symbol);
    };
    const QVector<Outcome> outs = fetchAll(templateOn(server), queries, Limits{5000, 1 << 20}, hooks);
    // There is one outcome per query, in the order of the queries, so the index tells which symbol
    // it belongs to.
    ASSERT_EQ(outs.size(), 5);
    EXPECT_TRUE(outs[0].ok);
    EXPECT_EQ(outs[1].error, QStringLiteral("the service answered 404"));
    EXPECT_TRUE(outs[2].error.contains(QStringLiteral("web page")));
    EXPECT_TRUE(outs[3].error.contains(QStringLiteral("not a market symbol")));
    EXPECT_TRUE(outs[4].ok);
    EXPECT_EQ(outs[4].points.size(), 3);
    EXPECT_EQ(server.requests(), 4) << "the refused symbol is never sent";
    // progress is called before each query with the number already done, refused ones included,
    // and once more at the end with no symbol, hence the blank after "5/5".
    EXPECT_EQ(told, (QStringList{"0/5 INFY", "1/5 BAD", "2/5 PAGE", "3/5 ..", "4/5 TCS", "5/5 "}));
}

TEST(PriceHistoryFetchTest, CancelStopsTheRunningRequestAndTheRest)
{
    LoopbackHttpServer hanging(200, kGoodCsv, true); // takes requests, never answers
    bool cancel = false;
    Hooks hooks;
    // The call with done at 0 comes as the first query begins, so the timer is set then and fires
    // 30 ms into the wait. It can fire only because fetchAll lets the event loop run while it
    // waits.
    hooks.progress = [&](int done, int, const QString&) {
        if (done == 0)
            QTimer::singleShot(30, [&] { cancel = true; }); // the user presses Cancel
    };
    hooks.cancelled = [&] { return cancel; };
    const QVector<Query> queries{queryFor(QStringLiteral("X")), queryFor(QStringLiteral("Y")), queryFor(QStringLiteral("Z"))};
    // The time limit is 20 seconds, so an end after some 30 ms comes from the cancel and not from
    // the limit.
    const QVector<Outcome> outs = fetchAll(templateOn(hanging), queries, Limits{20000, 1 << 20}, hooks);
    ASSERT_EQ(outs.size(), 3);
    for (const Outcome& out : outs) {
        // Y and Z were not sent at all, yet each has an outcome marked as cancelled, so the result
        // still matches the queries one to one.
        EXPECT_TRUE(out.cancelled) << out.symbol.toStdString();
        EXPECT_FALSE(out.ok);
    }
    EXPECT_EQ(hanging.requests(), 1);
}

} // namespace
