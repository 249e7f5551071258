#pragma once
// Where the running instance listens: a socket in a folder of our own, mode 0700, under the
// user's runtime folder.

#include <QString>

namespace pindlo {

class InstanceChannel {
public:
    // The socket's absolute path, or "" when no private folder can be had (run alone then).
    static QString SocketPath();
    // Makes `folder` (if missing) and checks it is a real folder owned by us that nobody
    // else can enter; fixes its mode when it is ours. False when it cannot be trusted.
    static bool EnsurePrivateFolder(const QString& folder);
};

} // namespace pindlo
