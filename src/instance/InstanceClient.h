#pragma once
// A later launch hands its request to the running instance.

#include <QByteArray>
#include <QList>
#include <QString>

namespace pindlo {

class InstanceClient {
public:
    enum class Delivery {
        Delivered,       // the running instance took the request
        NobodyListening, // no instance: this launch becomes it
        NoAnswer,        // someone listens but did not take the request
    };

    // Sends the frames of one request on one connection and waits for the answer.
    static Delivery Deliver(const QString& socketPath, const QList<QByteArray>& frames);
    // A request of one frame; an empty frame is no request.
    static Delivery Deliver(const QString& socketPath, const QByteArray& frame);
};

} // namespace pindlo
