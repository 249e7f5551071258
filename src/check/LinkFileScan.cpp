#include "LinkFileScan.h"

#include "AddressRules.h"
#include "FileError.h"
#include "LinkFileReader.h"
#include "Redirection.h"
#include "StopSignal.h"
#include "Tekster.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include <dirent.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// How often the caller hears how far the search has come.
constexpr int kProgressEvery = 64;

bool Stopped(const StopSignal* stop) {
    return stop != nullptr && stop->Stopped();
}

QString CannotRead(const QString& path, const QString& systemReason = {}) {
    const QString text =
        Tekster::ReplaceAll(Tekster::kCheckCannotRead(), u"^", QDir::toNativeSeparators(path));
    return systemReason.isEmpty() ? text : text + u' ' + systemReason;
}

struct Search {
    const StopSignal* stop;
    const LinkFileScan::Progress& progress;
    std::vector<FoundLink> found;
    std::set<QString> foldersSeen; // canonical paths
    int looked = 0;

    void Problem(const QString& path, const QString& shown, const QString& reason) {
        FoundLink link;
        link.path = path;
        link.shownPath = shown;
        link.problem = reason.isEmpty() ? CannotRead(path) : reason;
        found.push_back(std::move(link));
    }

    void File(QFileInfo info, const QString& shown) {
        if (++looked % kProgressEvery == 0 && progress)
            progress(looked);
        // The time and size are those of the file about to be read, not of the folder's listing:
        // a file rewritten after either look then counts as changed, never the other way round.
        info.refresh();
        const LinkFileReading link = ReadLinkFile(info.absoluteFilePath());
        if (link.error) {
            const FileError& error = *link.error;
            // Pipes, devices, large files and other desktop entries are no link files.
            if (error.cause == FileError::Cause::CannotRead)
                Problem(info.absoluteFilePath(), shown, CannotRead(error.path, error.systemReason));
            return;
        }
        if (link.address.isEmpty()) {
            // Listed, then removed before it could be read: named, so that no file goes unmentioned.
            if (!QFileInfo::exists(info.absoluteFilePath()))
                Problem(info.absoluteFilePath(), shown,
                        CannotRead(info.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(ENOENT))));
            return;
        }
        FoundLink found_;
        found_.path = info.absoluteFilePath();
        found_.shownPath = shown;
        found_.title = link.title;
        // An address of another scheme (mailto:, ftp:, ...) is listed as it stands, never fetched.
        const bool otherScheme = HasOtherScheme(link.address);
        found_.address = otherScheme ? link.address : FullAddress(link.address);
        found_.checkable = !otherScheme && AddressIsOk(link.address) && IsHttpOrHttps(found_.address);
        found_.Restamp(info);
        found.push_back(std::move(found_));
    }

    void Folder(const QString& path, const QString& root) {
        if (Stopped(stop))
            return;
        const QFileInfo self(path);
        if (!foldersSeen.insert(self.canonicalFilePath()).second)
            return; // reached again through a symbolic link
        QDir folder(path);
        if (!self.isReadable() || !self.isExecutable()) {
            Problem(path, QDir(root).relativeFilePath(path), QString());
            return;
        }
        const QFileInfoList entries = folder.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (Stopped(stop))
                return;
            if (entry.isDir()) {
                if (!entry.fileName().startsWith(u'.'))
                    Folder(entry.absoluteFilePath(), root);
            } else if (entry.isFile()) {
                File(entry, QDir(root).relativeFilePath(entry.absoluteFilePath()));
            }
        }
        UndecodableNames(path, root);
    }

    // Names that are no text in the system's encoding reach no file through a QString, so Qt's
    // listing passes them over; the folder's own listing finds them, and each is named as not read.
    void UndecodableNames(const QString& path, const QString& root) {
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(QFile::encodeName(path).constData()),
                                                         ::closedir);
        if (!folder)
            return;
        while (const dirent* entry = ::readdir(folder.get())) {
            const QByteArray name(entry->d_name);
            if (QFile::encodeName(QFile::decodeName(name)) == name)
                continue;
            if (name.startsWith('.') && entry->d_type == DT_DIR)
                continue; // a hidden folder, passed over as the others are
            const QString shownPath = path + u'/' + QFile::decodeName(name);
            Problem(shownPath, QDir(root).relativeFilePath(shownPath),
                    CannotRead(shownPath, QString::fromLocal8Bit(std::strerror(EILSEQ))));
        }
    }
};

} // namespace

void FoundLink::Restamp() {
    Restamp(QFileInfo(path));
}

void FoundLink::Restamp(const QFileInfo& info) {
    modified = info.lastModified();
    size = info.size();
    statusChanged = info.metadataChangeTime();
}

bool FoundLink::Unchanged() const {
    const QFileInfo now(path);
    return now.exists() && now.lastModified() == modified && now.size() == size &&
           now.metadataChangeTime() == statusChanged;
}

std::vector<FoundLink> LinkFileScan::Run(const QStringList& paths, const StopSignal* stop,
                                         const Progress& progress) {
    Search search{stop, progress, {}, {}, 0};
    for (const QString& given : paths) {
        const QFileInfo info(given);
        if (info.isDir())
            search.Folder(info.absoluteFilePath(), info.absoluteFilePath());
        else if (info.isFile())
            search.File(info, info.fileName());
        else
            search.Problem(info.absoluteFilePath(), given, QString());
    }
    if (progress)
        progress(search.looked);
    return std::move(search.found);
}

AddressPlan AddressPlan::Of(const std::vector<FoundLink>& links) {
    AddressPlan plan;
    QHash<QString, int> known;
    for (const FoundLink& link : links) {
        if (!link.checkable || !link.problem.isEmpty()) {
            plan.addressOf.push_back(-1);
            continue;
        }
        const auto at = known.constFind(link.address);
        if (at != known.constEnd()) {
            plan.addressOf.push_back(*at);
            continue;
        }
        const int index = static_cast<int>(plan.addresses.size());
        known.insert(link.address, index);
        plan.addresses.append(link.address);
        plan.addressOf.push_back(index);
    }
    return plan;
}

} // namespace pindlo
