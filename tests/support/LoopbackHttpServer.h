#pragma once
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a fixed status
// and body, or never answers at all.
class LoopbackHttpServer : public QTcpServer {
public:
    explicit LoopbackHttpServer(int status = 200, QByteArray body = "ok", bool silent = false);
    QString url(const QString& path = QStringLiteral("/")) const;
    int requests() const { return m_requests; }
    QByteArray lastRequest() const { return m_lastRequest; }
    void setAnswer(int status, QByteArray body) { m_status = status; m_body = std::move(body); }
    void setSilent(bool silent) { m_silent = silent; }

private:
    void onConnection();
    int m_status;
    QByteArray m_body;
    bool m_silent;
    int m_requests = 0;
    QByteArray m_lastRequest;
};
