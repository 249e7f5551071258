#pragma once
// A later launch hands its request to the running instance.

#include <QByteArray>
#include <QString>

namespace pindlo {

class InstanceClient {
public:
    enum class Delivery {
        Delivered,       // the running instance took the request
        NobodyListening, // no instance: this launch becomes it
        NoAnswer,        // someone listens but did not take the request
    };

    static Delivery Deliver(const QString& socketPath, const QByteArray& frame);
};

} // namespace pindlo
