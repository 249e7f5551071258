// Opening any file as a link document: the first byte picks the file name ending, the rest
// is the file. Reading foreign input never fails, except that a desktop entry of another type
// than Link is refused; the name, and for binary property lists and desktop entries the
// content, decides whether the file becomes the link's document.

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FolderItem.h"
#include "FuzzCheck.h"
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

    // (".url" and ".desktop" are left out: whether they count as shortcuts is the reader's choice.)
    if (binaryList || entry) {
        Require(!link.FindesDokument() && !link.Arkiveret(), "a list or entry opens as a new, unsaved link");
    } else if (!EndsWith(path, u".url") && !EndsWith(path, u".desktop")) {
        const bool shortcut = EndsWith(path, u".webloc") || EndsWith(path, u".website");
        Require(link.FindesDokument() != shortcut, "only an HTML file becomes the link's document");
        Require(link.Arkiveret() != shortcut, "a shortcut file opens as a new, unsaved link");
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
