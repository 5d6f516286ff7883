#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a fixed status
// and body, or never answers at all. Answers can also be chosen by the request's path,
// held back for a while, or declare more bytes than they send (a cut answer).
class LoopbackHttpServer : public QTcpServer {
public:
    explicit LoopbackHttpServer(int status = 200, QByteArray body = "ok", bool silent = false);
    QString url(const QString& path = QStringLiteral("/")) const;
    int requests() const { return m_requests; }
    QByteArray lastRequest() const { return m_lastRequest; }
    void setAnswer(int status, QByteArray body) { m_status = status; m_body = std::move(body); }
    void setSilent(bool silent) { m_silent = silent; }

    // Requests whose target (the path with its query) contains `part` get this answer
    // instead; the first matching route wins.
    void route(const QByteArray& part, int status, QByteArray body);
    // Requests whose target contains `part` are sent on to `location` (302 Found).
    void redirect(const QByteArray& part, QByteArray location);
    void setContentType(const QByteArray& type) { m_contentType = type; }
    // The answer goes out only after this many milliseconds.
    void setDelayMs(int ms) { m_delayMs = ms; }
    // Content-Length says this many bytes more than the body holds; then the line closes.
    void setMissingBytes(int missing) { m_missingBytes = missing; }
    // The request targets ("/x?a=1") in the order they came.
    const QList<QByteArray>& targets() const { return m_targets; }

private:
    struct Route {
        QByteArray part;
        int status;
        QByteArray body;
        QByteArray location;
    };
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& target);
    int m_status;
    QByteArray m_body;
    bool m_silent;
    int m_requests = 0;
    QByteArray m_lastRequest;
    QList<Route> m_routes;
    QByteArray m_contentType = "text/plain";
    int m_delayMs = 0;
    int m_missingBytes = 0;
    QList<QByteArray> m_targets;
};
