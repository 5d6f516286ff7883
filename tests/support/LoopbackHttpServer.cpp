#include "LoopbackHttpServer.h"

LoopbackHttpServer::LoopbackHttpServer(int status, QByteArray body, bool silent)
    : m_status(status), m_body(std::move(body)), m_silent(silent)
{
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QString LoopbackHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const QByteArray chunk = socket->readAll();
            QByteArray seen = socket->property("seen").toByteArray() + chunk;
            socket->setProperty("seen", seen);
            if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            ++m_requests;
            m_lastRequest = seen;
            if (m_silent)
                return;
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
                               QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }
}
