#include "InstanceServer.h"

#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

namespace pindlo {

namespace {

// A sender that stalls mid-message is cut off, so it cannot hold a connection forever.
constexpr int kReadTimeoutMs = 5000;
// Launches each send one message and go; more at once than this are refused at once, so that
// connections that hold a message back cannot pin memory (each may hold up to a frame).
constexpr int kMaxOpenConnections = 8;
const char kAcknowledgement = '\x01';

void Drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
    pServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&pServer, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() {
    pServer.close();
}

bool InstanceServer::Listen(const QString& path) {
    return pServer.listen(path);
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = pServer.nextPendingConnection()) {
        socket->setParent(this);
        if (pOpenConnections >= kMaxOpenConnections) {
            Drop(socket);
            continue;
        }
        ++pOpenConnections;
        connect(socket, &QObject::destroyed, this, [this] { --pOpenConnections; });
        socket->setReadBufferSize(InstanceMessage::kMaxFrameBytes);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { Drop(socket); });
        Read(socket);
    }
}

void InstanceServer::Read(QLocalSocket* socket) {
    QByteArray received = socket->property("received").toByteArray();
    received += socket->readAll();
    const qsizetype frameSize = InstanceMessage::FrameSize(received);
    if (frameSize < 0 || (frameSize > 0 && received.size() > frameSize)) {
        Drop(socket);
        return;
    }
    if (frameSize == 0 || received.size() < frameSize) {
        socket->setProperty("received", received);
        return;
    }
    socket->setProperty("received", QByteArray());
    const std::optional<InstanceMessage::Request> request = InstanceMessage::ParseMessage(received);
    if (!request) {
        Drop(socket);
        return;
    }
    socket->write(&kAcknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit RequestReceived(*request);
}

} // namespace pindlo
