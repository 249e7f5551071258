#include "FileTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// GIO names a struct member "signals", which Qt's headers make a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <thread>
#include <utility>
#include <vector>

namespace pindlo {
namespace {

QString Trashed(const QString& path, GCancellable* cancellable) {
    g_autoptr(GFile) file = g_file_new_for_path(QFile::encodeName(path).constData());
    g_autoptr(GError) error = nullptr;
    if (g_file_trash(file, cancellable, &error))
        return {};
    return QString::fromUtf8(error != nullptr ? error->message : "");
}

} // namespace

QString MoveFileToTrash(const QString& path) {
    return Trashed(path, nullptr);
}

namespace {

// The trashes a file at `path` may have gone to, each with the folder its info files' paths are
// relative to ("" = they are absolute): the home trash, and the two a file system's top folder
// may have.
std::vector<std::pair<QString, QString>> TrashesFor(const QString& path) {
    std::vector<std::pair<QString, QString>> trashes;
    trashes.emplace_back(QString::fromUtf8(g_get_user_data_dir()) + u"/Trash"_qs, QString());
    const QString top = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (!top.isEmpty()) {
        const QString user = QString::number(getuid());
        trashes.emplace_back(top + u"/.Trash/"_qs + user, top);
        trashes.emplace_back(top + u"/.Trash-"_qs + user, top);
    }
    return trashes;
}

// The original path an info file names, made absolute.
QString OriginalPath(const QString& info, const QString& top) {
    QFile file(info);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("Path="))
            continue;
        const QString named = QUrl::fromPercentEncoding(line.mid(5).trimmed());
        return top.isEmpty() || named.startsWith(u'/') ? named : QDir(top).filePath(named);
    }
    return {};
}

} // namespace

std::optional<TrashedFile> FindInTrash(const QString& path) {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    // A file's name in the trash starts as its own and gets a number when taken.
    const QString stem = QFileInfo(path).completeBaseName();
    std::optional<TrashedFile> found;
    QDateTime latest;
    for (const auto& [trash, top] : TrashesFor(wanted)) {
        const QDir info(trash + u"/info"_qs);
        for (const QFileInfo& entry :
             info.entryInfoList({stem + u"*.trashinfo"_qs}, QDir::Files | QDir::Hidden)) {
            if (OriginalPath(entry.filePath(), top) != wanted)
                continue;
            const QString name = entry.fileName().chopped(int(std::strlen(".trashinfo")));
            if (!found || entry.lastModified() > latest) {
                latest = entry.lastModified();
                found = TrashedFile{wanted, trash + u"/files/"_qs + name, entry.filePath()};
            }
        }
    }
    return found;
}

RestoreFailure RestoreFromTrash(const TrashedFile& file, QString* reason) {
    QDir().mkpath(QFileInfo(file.path).absolutePath());
    // Never over a file that appeared meanwhile, not even one that appears while this runs.
    if (renameat2(AT_FDCWD, QFile::encodeName(file.inTrash).constData(), AT_FDCWD,
                  QFile::encodeName(file.path).constData(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST)
            return RestoreFailure::Occupied;
        if (reason != nullptr)
            *reason = QString::fromLocal8Bit(std::strerror(error));
        return RestoreFailure::Failed;
    }
    QFile::remove(file.info);
    return RestoreFailure::None;
}

struct TrashMoves::Impl {
    const QStringList paths;
    const Moved moved;
    const Done done;
    // Released with the moves (~Impl).
    GCancellable* const cancellable = g_cancellable_new();
    std::thread worker;

    Impl(QStringList paths, Moved moved, Done done)
        : paths(std::move(paths)), moved(std::move(moved)), done(std::move(done)) {}
    ~Impl() { g_object_unref(cancellable); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Run() {
        for (const QString& path : paths) {
            if (g_cancellable_is_cancelled(cancellable))
                return;
            moved(path, Trashed(path, cancellable));
        }
        done();
    }
};

TrashMoves::TrashMoves(QStringList paths, Moved moved, Done done)
    : p(std::make_unique<Impl>(std::move(paths), std::move(moved), std::move(done))) {
    p->worker = std::thread([impl = p.get()] { impl->Run(); });
}

TrashMoves::~TrashMoves() {
    g_cancellable_cancel(p->cancellable);
    p->worker.join();
}

} // namespace pindlo
