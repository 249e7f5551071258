#include "LinkDragData.h"

#include "FileContents.h"
#include "LinkFileWriter.h"
#include "NewFile.h"
#include "SafeText.h"
#include "TextRules.h"
#include "cHenvisning.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// The file in the format of the window's document (a link document for a new link), holding
// what Save writes: a link document saved under this name takes its title from the name; a
// shortcut takes the new address in place and keeps everything else it holds.
DraggedFile FileOf(const cHenvisning& link) {
    const QString address = link.FuldUrl();
    const LinkFormatId format = link.DocumentFormat();
    const QString name =
        SuggestedFileName(link.Navneforslag(), QString(u'.' + LinkFormat::Row(format).ending));
    const QString title = WithoutTitleEndings(Trimmed(name));
    if (format == LinkFormatId::Html || !link.Dokument())
        return DraggedFile{.name = name, .bytes = LinkDocumentText(title, address).toUtf8()};
    const FolderItem& document = *link.Dokument();
    const FileContents contents = ReadFileContents(document.Path(), cHenvisning::kLargestReadableFile);
    std::optional<QByteArray> updated;
    if (!contents.error)
        updated = UpdatedLinkFileBytes(document.Name(), contents.bytes, address, QString());
    return DraggedFile{.name = name, .bytes = updated ? *updated : LinkFileBytes(format, address, title)};
}

bool IsThisComputer(const QString& host) {
    return host.isEmpty() || host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The local path a direct save's destination names; "" for anything that is not a file on this
// computer.
QString LocalPath(QByteArray destination) {
    // The property may end in NULs and white space, as C strings and hand-written values do.
    while (destination.endsWith('\0'))
        destination.chop(1);
    QUrl url = QUrl::fromEncoded(destination.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme() != u"file"_s || !IsThisComputer(url.host()))
        return {};
    url.setHost({});
    return url.toLocalFile();
}

} // namespace

QByteArray MozUrlBytes(const DraggedLink& link) {
    const QString text = link.address + u'\n' + link.title;
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

std::optional<DraggedLink> DraggedLinkOf(const cHenvisning& link) {
    if (link.Url().isEmpty() || !link.UrlErOk())
        return std::nullopt;
    return DraggedLink{.file = FileOf(link), .address = link.FuldUrl(), .title = link.Titel()};
}

LinkMimeData::LinkMimeData(DraggedLink link, const QString& copyPath,
                           std::shared_ptr<DirectSaveChannel> directSave)
    : pLink(std::move(link)), pDirectSave(std::move(directSave)) {
    // text/uri-list names the file, not the web address: a file manager that copies what is
    // dropped then gets the link file, which is what dropping on a folder is for. Browsers,
    // editors and chat windows read the address from text/x-moz-url and text/plain.
    if (!copyPath.isEmpty())
        setUrls({QUrl::fromLocalFile(copyPath)});
    setData(u"text/x-moz-url"_s, MozUrlBytes(pLink));
    setText(pLink.address);
}

QStringList LinkMimeData::formats() const {
    QStringList all = QMimeData::formats();
    if (pDirectSave)
        all.prepend(QString::fromLatin1(kDirectSave));
    return all;
}

QVariant LinkMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (pDirectSave && mimeType == QLatin1StringView(kDirectSave))
        return SaveDirectly();
    return QMimeData::retrieveData(mimeType, type);
}

QByteArray LinkMimeData::SaveDirectly() const {
    const std::optional<QByteArray> destination = pDirectSave->Destination();
    if (!destination)
        return QByteArrayLiteral("E");
    if (pAnsweredDestination == destination)
        return pAnswer;
    pAnsweredDestination = destination;
    QString path = LocalPath(*destination);
    if (path.isEmpty()) {
        // Not a file here: the target may take the file another way.
        pAnswer = QByteArrayLiteral("E");
        return pAnswer;
    }
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(pLink.file.name);
    const NewFileWritten written = WriteBesideOthers(path, pLink.file.bytes);
    pSavedPath = written.error ? QString() : written.path;
    pSaveError = written.error;
    pAnswer = written.error ? QByteArrayLiteral("F") : QByteArrayLiteral("S");
    if (written.error && pTellFailure)
        pTellFailure(*written.error);
    return pAnswer;
}

NewFileWritten WriteBesideOthers(const QString& path, const QByteArray& bytes) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = QDir(file.path()).filePath(dot > 0 ? name.left(dot) : name);
    const QString ending = dot > 0 ? name.mid(dot) : QString();
    return WriteNewFileBesideOthers(base, ending, bytes);
}

} // namespace pindlo
