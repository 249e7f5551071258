#pragma once
// Moves files to the user's trash through GIO, as the desktop's own programs do: the home trash,
// or the trash of the file's own filesystem, and never anywhere else. The moves run on a thread
// of their own, since a trash on a slow or network filesystem may take a while.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace pindlo {

// `path` moved to a trash: "" when it is there now, else why it is not (GIO's own words).
QString MoveFileToTrash(const QString& path);

// A file in a freedesktop trash: where it came from, where it is now, and its info file.
struct TrashedFile {
    QString path;    // where it was
    QString inTrash; // in the trash's files/
    QString info;    // the trash's info/NAME.trashinfo
};

// The file last moved to a trash from `path` (the home trash or that of the file's own file
// system), none when no trash holds one.
std::optional<TrashedFile> FindInTrash(const QString& path);

// Why a file was not taken back from the trash.
enum class RestoreFailure { None, Occupied, Failed };

// Puts `file` back where it was, never over a file that has since appeared there (Occupied);
// Failed when it could not be moved, with the reason in `reason`.
RestoreFailure RestoreFromTrash(const TrashedFile& file, QString* reason = nullptr);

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
