#include "BookmarkFileReader.h"

#include "ChromiumBookmarks.h"
#include "FirefoxBackup.h"
#include "NetscapeBookmarkReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace pindlo {

namespace {

BookmarkRead ReadJson(QByteArrayView text) {
    if (text.size() > BookmarkLimits::kLargestJson)
        return BookmarkProblem::TooLarge;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return error.error == QJsonParseError::DeepNesting ? BookmarkProblem::TooDeep
                                                           : BookmarkProblem::Damaged;
    const QJsonObject top = document.object();
    if (IsChromiumBookmarks(top))
        return ReadChromiumBookmarks(top);
    if (IsFirefoxBackup(top))
        return ReadFirefoxBackup(top);
    return BookmarkProblem::NotBookmarks;
}

} // namespace

BookmarkRead ReadBookmarkBytes(QByteArrayView bytes) {
    if (IsMozLz4(bytes)) {
        auto unpacked = UnpackMozLz4(bytes);
        if (const auto* problem = std::get_if<BookmarkProblem>(&unpacked))
            return *problem;
        // Blanks around the JSON are passed over as in a plain file, so both forms of one backup read alike.
        return ReadJson(QByteArrayView(std::get<QByteArray>(unpacked)).trimmed());
    }
    QByteArrayView text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const QByteArrayView start = text.trimmed();
    if (start.startsWith('{'))
        return ReadJson(start);
    if (LooksLikeNetscapeBookmarks(text))
        return ReadNetscapeBookmarks(text);
    return BookmarkProblem::NotBookmarks;
}

BookmarkRead ReadBookmarkFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return BookmarkProblem::CannotRead;
    if (info.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BookmarkProblem::CannotRead;
    // No more than the limit, also if the file grows while it is read.
    const QByteArray bytes = file.read(BookmarkLimits::kLargestFile + 1);
    if (file.error() != QFileDevice::NoError)
        return BookmarkProblem::CannotRead;
    if (bytes.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::TooLarge;
    return ReadBookmarkBytes(bytes);
}

} // namespace pindlo
