// The link-document writer: the 14-line file and saving it.

#include "cHenvisning.h"

#include "LinkFileText.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace pindlo {

QString EscapeForHtml(const QString& title) {
    QString text = title;
    // A line break would cut the document's line in two; a title is one line.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'"', u"&quot;"_s);
    text.replace(u'<', u"&lt;"_s);
    text.replace(u'>', u"&gt;"_s);
    return text;
}

QString EscapeQuotesInUrl(const QString& address) {
    QString text = address;
    text.replace(u'"', u"%22"_s);
    text.replace(u'\'', u"%27"_s);
    // "<" and ">" too, so that no address can close the script element it stands in.
    text.replace(u'<', u"%3C"_s);
    text.replace(u'>', u"%3E"_s);
    // Line breaks, which an address read from a file may hold, would break the file's lines.
    text.replace(u'\r', u"%0D"_s);
    text.replace(u'\n', u"%0A"_s);
    return text;
}

QString cHenvisning::Html() const {
    return LinkDocumentText(Titel(), FuldUrl());
}

QString LinkDocumentText(const QString& title, const QString& address) {
    const QString t = EscapeForHtml(TitleForFile(title));
    const QString u = EscapeQuotesInUrl(AddressForFile(address));
    const QStringList lines = {
        u"<!DOCTYPE html>"_s,
        u"<html>"_s,
        u"<head>"_s,
        u"<meta charset=\"UTF-8\">"_s,
        u"<title>"_s + t + u"</title>"_s,
        u"<meta http-equiv=\"refresh\" content=\"0; url='"_s + u + u"'\" />"_s,
        u"<script>"_s,
        u"location.href=\""_s + u + u"\";"_s,
        u"</script>"_s,
        u"</head>"_s,
        u"<body>"_s,
        u"<p><a href=\""_s + u + u"\">"_s + t + u"</a></p>"_s,
        u"</body>"_s,
        u"</html>"_s,
    };
    return lines.join(u'\n');
}

std::optional<FileError> cHenvisning::Arkiver(const std::optional<FolderItem>& file, WrittenFormat format) {
    if (file) {
        // A file the user chose for the link is the link's from now on, also if this write fails.
        pDokument = file;
        pSavesInPlace = true;
        pDocumentFormat = format;
    }
    if (!pDokument)
        return std::nullopt;
    if (!file && pDocumentFormat != WrittenFormat::Html) {
        // Its own title stays: only the address is the link's to change.
        std::optional<FileError> error = UpdateLinkFile(pDokument->Path(), FuldUrl(), QString());
        if (!error)
            pArkiveret = true;
        return error;
    }
    // QSaveFile writes beside the target and renames it into place only when all went well,
    // so a failed save leaves the old document exactly as it was. The explicit flush matters:
    // commit() does not notice a write that the disk cut short while flushing its buffer.
    QSaveFile saveFile(pDokument->Path());
    const QByteArray bytes = pDocumentFormat == WrittenFormat::Html
                                 ? Html().toUtf8()
                                 : LinkFileBytes(pDocumentFormat, FuldUrl(), Titel());
    const bool saved = saveFile.open(QIODevice::WriteOnly) && saveFile.write(bytes) == bytes.size() &&
                       saveFile.flush() && saveFile.commit();
    if (!saved)
        return FileError{.path = pDokument->Path(),
                         .cause = FileError::Cause::CannotWrite,
                         .systemReason = saveFile.errorString()};
    pArkiveret = true;
    return std::nullopt;
}

} // namespace pindlo
