// Any bytes as a message from a second launch. The first byte chooses whether the rest is
// taken as a whole frame or as a payload behind a correct length header, so the fuzzer also
// gets past the length check. A frame that parses is exactly the one its request encodes to.

#include "FuzzCheck.h"
#include "InstanceMessage.h"
#include "WebAddress.h"

#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>

using pindlo::InstanceMessage;
using pindlo::WebAddress;
using pindlo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QByteArray frame;
    if (data[0] & 1) {
        const auto length = static_cast<quint32>(rest.size());
        frame.append(static_cast<char>(length >> 24)).append(static_cast<char>(length >> 16));
        frame.append(static_cast<char>(length >> 8)).append(static_cast<char>(length));
    }
    frame.append(rest);

    (void)InstanceMessage::FrameSize(frame);
    const auto request = InstanceMessage::ParseMessage(frame);
    if (!request) {
        return 0;
    }
    Require(InstanceMessage::FrameSize(frame) == frame.size(), "a parsed frame is complete");
    const bool open = request->kind == InstanceMessage::Request::Kind::Open;
    Require(open != (request->paths.isEmpty() && request->addresses.isEmpty()),
            "open carries files or addresses, activate none");
    for (const QString& path : request->paths) {
        Require(QDir::isAbsolutePath(path), "every path received is absolute");
    }
    for (const QString& address : request->addresses) {
        Require(WebAddress::Is(address), "every address received is a web address");
        Require(!address.startsWith(QLatin1Char('/')), "an address is never taken for a path");
    }
    Require(InstanceMessage::Encode(*request) == frame, "a frame is read exactly as it was written");
    return 0;
}
