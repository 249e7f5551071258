// Opening any file as a link document: the first byte picks the file name ending, the rest
// is the file. Reading foreign input never fails, except that a desktop entry of another type
// than Link is refused; the name, and for binary property lists and desktop entries the
// content, decides whether the file is read as a link document or as a shortcut, which is the
// link's document only where it can take the address back without loss.

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FolderItem.h"
#include "FuzzCheck.h"
#include "LinkFileWriter.h"
#include "TextRules.h"
#include "cHenvisning.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pindlo;
using pindlo::fuzz::Require;

constexpr std::array kEndings{".html", ".webloc", ".website", ".url", ".txt", ".HTM", ".WEBLOC", ".desktop"};

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder; // one folder for the whole run, removed at exit
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* ending = kEndings[data[0] % kEndings.size()];
    const QByteArray content(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const QString path = Folder().filePath(QStringLiteral("link") + QString::fromLatin1(ending));
    {
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the temporary file opens");
        Require(file.write(content) == content.size(), "the temporary file is written");
    }

    const cHenvisning link{FolderItem(path)};
    const bool binaryList = BinaryPropertyList::HasSignature(content);
    const bool entry = !binaryList && DesktopEntry(content, QString()).IsEntry();
    Require(!link.FejlVedAabning() || entry, "a readable file always opens, unless a desktop entry");
    if (link.FejlVedAabning()) {
        Require(link.Url().isEmpty() && !link.FindesDokument(), "a refused entry gives nothing");
        return 0;
    }

    const bool shortcut = binaryList || entry || EndsWith(path, u".webloc") || EndsWith(path, u".website") ||
                          EndsWith(path, u".url") || EndsWith(path, u".desktop");
    if (shortcut) {
        // A shortcut is its own saved document when it takes its address back without loss; else a
        // new, unsaved link.
        const bool writable =
            !link.Url().isEmpty() && UpdatedLinkFileBytes(path, content, link.Url(), QString()).has_value();
        Require(link.FindesDokument() == writable,
                "a shortcut is the document exactly when it can be written back");
        Require(link.Arkiveret() == writable, "a shortcut opens saved exactly when it is the document");
        Require(link.ShortcutFile().has_value(), "a shortcut is remembered");
        Require(!writable || !link.WriteBackRefusal().has_value(), "a shortcut written back has no refusal");
    } else {
        Require(link.FindesDokument() && !link.ShortcutFile(), "an HTML file is the link's document");
    }
    Require(link.Url() == Trimmed(link.Url()), "the address read is trimmed");

    (void)link.Titel();
    (void)link.Navneforslag();
    (void)link.UrlErOk();
    (void)link.FuldUrl();
    (void)link.Viderestilling();
    (void)link.Html();
    return 0;
}
