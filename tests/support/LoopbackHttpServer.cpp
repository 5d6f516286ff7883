/*
 * Answers HTTP requests on the loopback address with canned replies and records what was asked. An
 * arriving connection gets a read handler that gathers bytes on the socket itself, notes the
 * request once its headers are complete, and then replies at once, after a delay, or not at all.
 * Routes and redirects share one list, searched at the moment of answering, so a setting changed
 * during a delay still affects that reply.
 */
#include "LoopbackHttpServer.h"

#include <QPointer>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer(int status, QByteArray body, bool silent)
    : m_status(status), m_body(std::move(body)), m_silent(silent)
{
    // Port 0 lets the system choose a free port, so servers can run side by side; url() reads the
    // chosen one back.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LoopbackHttpServer::route(const QByteArray& part, int status, QByteArray body)
{
    m_routes.append({part, status, std::move(body), {}});
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray chunk = socket->readAll();
            QByteArray seen = socket->property("seen").toByteArray() + chunk;
            socket->setProperty("seen", seen);
            // A request may arrive in pieces, so nothing happens before the blank line that ends
            // the headers. A request body is not waited for, and bytes that come after the answer
            // was decided are ignored.
            if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            ++m_requests;
            m_lastRequest = seen;
            const QList<QByteArray> requestLine = seen.left(seen.indexOf("\r\n")).split(' ');
            const QByteArray target = requestLine.size() > 1 ? requestLine[1] : QByteArray();
            m_targets.append(target);
            // A silent server has already counted and recorded the request; the connection just
            // stays open.
            if (m_silent)
                return;
            if (m_delayMs <= 0) {
                answer(socket, target);
                return;
            }
            // The client may hang up during the delay and the socket then deletes itself, so the
            // timer holds a guarded pointer.
            QPointer<QTcpSocket> later(socket);
            QTimer::singleShot(m_delayMs, this, [this, later, target] {
                if (later && later->state() == QAbstractSocket::ConnectedState)
                    answer(later, target);
            });
        });
    }
}

void LoopbackHttpServer::redirect(const QByteArray& part, QByteArray location)
{
    m_routes.append({part, 302, {}, std::move(location)});
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const QByteArray& target)
{
    int status = m_status;
    QByteArray body = m_body;
    QByteArray location;
    for (const Route& r : m_routes) {
        if (target.contains(r.part)) {
            status = r.status;
            body = r.body;
            location = r.location;
            break;
        }
    }
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + m_contentType +
                       (location.isEmpty() ? QByteArray() : "\r\nLocation: " + location) +
                       "\r\nContent-Length: " + QByteArray::number(body.size() + m_missingBytes) +
                       "\r\nConnection: close\r\n\r\n" + body;
    socket->write(reply);
    socket->disconnectFromHost();
}
