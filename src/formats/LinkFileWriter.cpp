// Writing new link files, and putting a new address into existing ones.

#include "LinkFileWriter.h"

#include "BinaryPropertyList.h"
#include "FileContents.h"
#include "LinkFileReader.h"
#include "LinkFileText.h"
#include "LinkFormat.h"
#include "NewFile.h"
#include "Tekster.h"
#include "TextRules.h"
#include "XmlPropertyList.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

QByteArray LinkDocumentBytes(const QString& address, const QString& title) {
    return LinkDocumentText(title, address).toUtf8();
}

// Windows writes its shortcuts with CR LF; the .website readers expect the same. Their text has no
// stated encoding, so the address is ASCII.
QByteArray InternetShortcutBytes(const QString& address, const QString&) {
    return "[InternetShortcut]\r\nURL=" + AsciiAddress(AddressForFile(address)).toLatin1() + "\r\n";
}

QByteArray XmlWebLocationBytes(const QString& address, const QString&) {
    return XmlPropertyList::Holding(AddressForFile(address));
}

QByteArray BinaryWebLocationBytes(const QString& address, const QString&) {
    return BinaryPropertyList::Holding(AddressForFile(address));
}

// A link entry must have a name; the address serves when there is no title.
QByteArray DesktopEntryBytes(const QString& address, const QString& title) {
    const QString safeAddress = AddressForFile(address);
    const QString name = Trimmed(TitleForFile(title)).isEmpty() ? safeAddress : TitleForFile(title);
    return "[Desktop Entry]\nType=Link\nName=" + DesktopEntryValue(name) +
           "\nURL=" + DesktopEntryValue(safeAddress) + "\nIcon=text-html\n";
}

struct WrittenFormatRow {
    WrittenFormat format;
    const char16_t* name;
    const char16_t* ending;
    QByteArray (*bytes)(const QString& address, const QString& title);
    QString (*caption)(const QString& language);
    // None for the link document, whose save type is the desktop's own record of it.
    QString (*typeName)(const QString& language);
};

constexpr WrittenFormatRow kRows[] = {
    {WrittenFormat::Html, u"html", u"html", &LinkDocumentBytes, &Tekster::kFormatHtml, nullptr},
    {WrittenFormat::Url, u"url", u"url", &InternetShortcutBytes, &Tekster::kFormatUrl,
     &Tekster::kSaveTypeUrl},
    {WrittenFormat::Webloc, u"webloc", u"webloc", &XmlWebLocationBytes, &Tekster::kFormatWebloc,
     &Tekster::kSaveTypeWebloc},
    {WrittenFormat::WeblocBinary, u"webloc-binary", u"webloc", &BinaryWebLocationBytes,
     &Tekster::kFormatWeblocBinary, &Tekster::kSaveTypeWeblocBinary},
    {WrittenFormat::Website, u"website", u"website", &InternetShortcutBytes, &Tekster::kFormatWebsite,
     &Tekster::kSaveTypeWebsite},
    {WrittenFormat::Desktop, u"desktop", u"desktop", &DesktopEntryBytes, &Tekster::kFormatDesktop,
     &Tekster::kSaveTypeDesktop},
};

const WrittenFormatRow& RowOf(WrittenFormat format) {
    for (const WrittenFormatRow& row : kRows) {
        if (row.format == format)
            return row;
    }
    return kRows[0];
}

} // namespace

std::optional<WrittenFormat> WrittenFormatNamed(QStringView name) {
    for (const WrittenFormatRow& row : kRows) {
        if (Equal(name, QStringView(row.name)))
            return row.format;
    }
    return std::nullopt;
}

QString WrittenFormatName(WrittenFormat format) {
    return QString::fromUtf16(RowOf(format).name);
}

QString FileEnding(WrittenFormat format) {
    return QString::fromUtf16(RowOf(format).ending);
}

QString WrittenFormatCaption(WrittenFormat format) {
    return RowOf(format).caption({});
}

QString WrittenFormatTypeName(WrittenFormat format) {
    const WrittenFormatRow& row = RowOf(format);
    return row.typeName == nullptr ? QString() : row.typeName({});
}

QByteArray LinkFileBytes(WrittenFormat format, const QString& address, const QString& title) {
    return RowOf(format).bytes(address, title);
}

std::optional<FileError> WriteNewLinkFile(const QString& path, WrittenFormat format, const QString& address,
                                          const QString& title) {
    return WriteNewFile(path, LinkFileBytes(format, address, title));
}

std::optional<QByteArray> UpdatedLinkFileBytes(QStringView fileName, const QByteArray& bytes,
                                               const QString& address, const QString& title) {
    const LinkFormat& format = LinkFormat::Of(fileName, bytes);
    if (format.update == nullptr)
        return std::nullopt;
    return format.update(bytes, AddressForFile(address), Trimmed(TitleForFile(title)));
}

std::optional<FileError> UpdateLinkFile(const QString& path, const QString& address, const QString& title) {
    const FileContents read = ReadFileContents(path, kLargestLinkFile);
    if (read.error)
        return read.error;
    std::variant<QByteArray, FileError> result = UpdateReadLinkFile(path, read.bytes, address, title);
    if (auto* error = std::get_if<FileError>(&result))
        return std::move(*error);
    return std::nullopt;
}

std::variant<QByteArray, FileError> UpdateReadLinkFile(const QString& path, const QByteArray& bytes,
                                                       const QString& address, const QString& title) {
    std::optional<QByteArray> changed = UpdatedLinkFileBytes(path, bytes, address, title);
    if (!changed)
        return FileError{
            .path = path, .cause = FileError::Cause::CannotUpdateWithoutLoss, .systemReason = {}};
    if (*changed == bytes)
        return bytes;
    if (std::optional<FileError> error = ReplaceFileBytes(path, *changed))
        return std::move(*error);
    return std::move(*changed);
}

std::optional<FileError> ReplaceFileBytes(const QString& path, const QByteArray& bytes) {
    // QSaveFile keeps the file's permissions, follows a symbolic link to its file, and renames
    // the new text into place only when all of it was written.
    QSaveFile saveFile(path);
    const bool saved = saveFile.open(QIODevice::WriteOnly) && saveFile.write(bytes) == bytes.size() &&
                       saveFile.flush() && saveFile.commit();
    if (!saved)
        return FileError{
            .path = path, .cause = FileError::Cause::CannotWrite, .systemReason = saveFile.errorString()};
    return std::nullopt;
}

} // namespace pindlo
