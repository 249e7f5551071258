#pragma once
// The running instance's ear: accepts requests from later launches on the local socket.
// A request may come in several frames on one connection; whatever arrives that is not one
// valid request is dropped without an answer.

#include "InstanceMessage.h"

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

namespace pindlo {

class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at `path`, reachable by this user only. False when the path is taken or unusable.
    bool Listen(const QString& path);

signals:
    void RequestReceived(const pindlo::InstanceMessage::Request& request);

private:
    struct Pending;

    void Accept();
    void Read(QLocalSocket& socket, Pending& pending);

    QLocalServer pServer;
    int pOpenConnections = 0; // accepted and not yet deleted
};

} // namespace pindlo
