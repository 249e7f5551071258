#include "InstanceServer.h"

#include "InstanceAssembly.h"

#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace pindlo {

namespace {

// A sender that stalls mid-request is cut off, so it cannot hold a connection forever.
constexpr int kReadTimeoutMs = 5000;
// Launches each send one request and go; more at once than this are refused at once, so that
// connections that hold a request back cannot pin memory (each may hold up to a request).
constexpr int kMaxOpenConnections = 8;
const char kAcknowledgement = '\x01';

void Drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

struct InstanceServer::Pending {
    QByteArray received; // the frame under way
    InstanceAssembly assembly;
    bool answered = false;
};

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
        // What this connection has sent so far lives as long as its reader.
        auto pending = std::make_shared<Pending>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending] { Read(*socket, *pending); });
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { Drop(socket); });
        Read(*socket, *pending);
    }
}

void InstanceServer::Read(QLocalSocket& socket, Pending& pending) {
    if (pending.answered)
        return;
    pending.received += socket.readAll();
    for (;;) {
        const qsizetype frameSize = InstanceMessage::FrameSize(pending.received);
        if (frameSize < 0) {
            Drop(&socket);
            return;
        }
        if (frameSize == 0 || pending.received.size() < frameSize)
            return;
        const QByteArray frame = pending.received.left(frameSize);
        pending.received.remove(0, frameSize);
        switch (pending.assembly.Add(frame)) {
        case InstanceAssembly::State::NeedMore:
            continue;
        case InstanceAssembly::State::Invalid:
            Drop(&socket);
            return;
        case InstanceAssembly::State::Complete:
            break;
        }
        // Nothing may follow the end of a request.
        if (!pending.received.isEmpty()) {
            Drop(&socket);
            return;
        }
        pending.answered = true;
        socket.write(&kAcknowledgement, 1);
        socket.flush();
        socket.disconnectFromServer();
        emit RequestReceived(pending.assembly.Result());
        return;
    }
}

} // namespace pindlo
