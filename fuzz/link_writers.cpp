// Every link-file writer with any address and title: the file read back gives the address (and
// title, in a link document too) written, no text starts another line or key, and putting another link into a
// written file gives exactly the file written for that link. The first byte chooses the format; the rest is
// split at its first 0xFF into the address, then the title and a second address.

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FuzzCheck.h"
#include "LinkFileReader.h"
#include "LinkFileText.h"
#include "LinkFileWriter.h"
#include "TextRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pindlo;
using pindlo::fuzz::Require;

QString Part(const QList<QByteArray>& parts, qsizetype index) {
    return index < parts.size() ? QString::fromUtf8(parts[index]) : QString();
}

void CheckReadBack(LinkFormatId format, const QByteArray& bytes, const QString& address,
                   const QString& title) {
    const QString written = AddressForFile(address);
    switch (format) {
    case LinkFormatId::Url:
    case LinkFormatId::Website:
        Require(bytes == "[InternetShortcut]\r\nURL=" + AsciiAddress(written).toLatin1() + "\r\n",
                "a shortcut is its two lines");
        Require(std::all_of(bytes.begin(), bytes.end(), [](char b) { return b > 0; }), "a shortcut is ASCII");
        Require(bytes.count('\n') == 2 && bytes.count('\r') == 2, "no address starts another line");
        break;
    case LinkFormatId::WeblocBinary:
        Require(BinaryPropertyList::Url(bytes) == written, "a binary list gives its address back");
        break;
    case LinkFormatId::Desktop: {
        const DesktopEntry entry(bytes, QStringLiteral("C"));
        Require(entry.IsLink(), "an entry written is a link");
        Require(entry.Url() == written, "an entry gives its address back");
        const QString name = TitleForFile(title);
        Require(Trimmed(name).isEmpty() || entry.Name() == name, "an entry gives its title back");
        Require(bytes.count('\n') == 5, "no text starts another line");
        break;
    }
    case LinkFormatId::Html:
        Require(ReadLinkBytes(QStringLiteral("f.html"), bytes).title == TitleForFile(title),
                "a link document gives its title back");
        break;
    case LinkFormatId::Webloc:
        break; // its reader is the tokenizer's, fuzzed on its own; the update below holds
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const LinkFormatId format = kLinkFormatIds[data[0] % std::size(kLinkFormatIds)];
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split('\xFF');
    const QString address = Part(parts, 0);
    const QString title = Part(parts, 1);
    const QString other = Part(parts, 2);

    const QByteArray bytes = LinkFileBytes(format, address, title);
    CheckReadBack(format, bytes, address, title);

    // An address is never empty where a file is updated; the window refuses to save one.
    const QString next = Trimmed(other).isEmpty() ? QStringLiteral("https://example.org/") : Trimmed(other);
    const QString nextTitle = Trimmed(TitleForFile(title)).isEmpty() ? QString() : QStringLiteral("Next");
    const QString fileName = QStringLiteral("f.") + LinkFormat::Row(format).ending;
    const std::optional<QByteArray> updated = UpdatedLinkFileBytes(fileName, bytes, next, nextTitle);
    // The updater may refuse a file it cannot change without loss (it is then left untouched);
    // what it does write must be exactly the file written for the new link.
    if (!updated)
        return 0;
    // Formats that hold a title keep their own when none is given.
    const bool holdsTitle = format == LinkFormatId::Html || format == LinkFormatId::Desktop;
    if (!holdsTitle || !nextTitle.isEmpty())
        Require(*updated == LinkFileBytes(format, next, holdsTitle ? nextTitle : title),
                "the update is the file written for it");
    return 0;
}
