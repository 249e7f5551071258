#include "FileTrash.h"

#include <QFile>

// GIO names a struct member "signals", which Qt's headers make a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <thread>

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
