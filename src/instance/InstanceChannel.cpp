/*
 * Works out where the running instance's socket lies. SocketPath names a folder below the runtime
 * location and hands out a path in it only after EnsurePrivateFolder has made or checked that
 * folder; a failure gives an empty path.
 */
#include "InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace pindlo {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

bool InstanceChannel::EnsurePrivateFolder(const QString& folder) {
    if (!QDir::isAbsolutePath(folder))
        return false;
    QFileInfo info(folder);
    // mkdir makes the last level only, so a missing parent folder ends in false.
    if (!info.exists() && !QDir().mkdir(folder, kOwnerOnly))
        return false;
    // QFileInfo caches what exists() found; without this a folder just made could still look
    // missing.
    info.refresh();
    // isDir follows a link to its target, so the link itself needs its own test.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::geteuid())
        return false;
    if ((info.permissions() & kOthers) != 0 && !QFile::setPermissions(folder, kOwnerOnly))
        return false;
    return true;
}

QString InstanceChannel::SocketPath() {
    // Qt checks $XDG_RUNTIME_DIR (ours, 0700) and falls back to a private folder of its own.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = QDir(runtime).absoluteFilePath(QStringLiteral("dk.pindlo.Pindlo"));
    if (!EnsurePrivateFolder(folder))
        return {};
    return folder + QStringLiteral("/instance");
}

} // namespace pindlo
