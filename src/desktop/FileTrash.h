#pragma once
// Moves files to the user's trash through GIO, as the desktop's own programs do: the home trash,
// or the trash of the file's own filesystem, and never anywhere else. The moves run on a thread
// of their own, since a trash on a slow or network filesystem may take a while.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pindlo {

// `path` moved to a trash: "" when it is there now, else why it is not (GIO's own words).
QString MoveFileToTrash(const QString& path);

class TrashMoves {
public:
    // Told on the moves' thread, once for each file, in order.
    using Moved = std::function<void(const QString& path, const QString& failure)>;
    // Told on the moves' thread once every file is done.
    using Done = std::function<void()>;

    TrashMoves(QStringList paths, Moved moved, Done done);
    // Cancels the files not yet moved and waits for the one under way.
    ~TrashMoves();
    TrashMoves(const TrashMoves&) = delete;
    TrashMoves& operator=(const TrashMoves&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> p;
};

} // namespace pindlo
