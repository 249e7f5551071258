#include "InstanceClient.h"

#include <QLocalSocket>

namespace pindlo {

namespace {

constexpr int kConnectTimeoutMs = 2000;
// The running instance may be busy with a dialog for a while; it still answers from its event loop.
constexpr int kAnswerTimeoutMs = 10000;

} // namespace

InstanceClient::Delivery InstanceClient::Deliver(const QString& socketPath, const QByteArray& frame) {
    return Deliver(socketPath, frame.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{frame});
}

InstanceClient::Delivery InstanceClient::Deliver(const QString& socketPath, const QList<QByteArray>& frames) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return Delivery::NobodyListening;
    if (frames.isEmpty())
        return Delivery::NoAnswer;
    for (const QByteArray& frame : frames)
        socket.write(frame);
    // A request of several frames leaves in as many writes as the socket takes.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kConnectTimeoutMs))
            return Delivery::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return Delivery::NoAnswer;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == '\x01' ? Delivery::Delivered : Delivery::NoAnswer;
}

} // namespace pindlo
