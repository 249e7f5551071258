#include "LaunchRequest.h"

#include "AddressRules.h"
#include "LinkFormat.h"
#include "TextRules.h"
#include "WebAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace pindlo {

namespace {

// Endings that name files rather than top-level domains: a mistyped file name must not become a
// request to a server that happens to share its name.
bool IsFileEnding(const QString& ending) {
    static const QStringList kDocumentEndings = {
        QStringLiteral("txt"), QStringLiteral("pdf"),  QStringLiteral("xml"),  QStringLiteral("json"),
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("gif"),  QStringLiteral("svg"),
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("csv"),
        QStringLiteral("md"),  QStringLiteral("log"),  QStringLiteral("plist")};
    if (kDocumentEndings.contains(ending, Qt::CaseInsensitive))
        return true;
    // The extensions in a format's record carry their dot and are separated by semicolons, so the
    // dot is put before the bare ending to compare whole entries.
    for (const LinkFormat& format : LinkFormat::All()) {
        if (format.record.Extensions.split(QLatin1Char(';'))
                .contains(QLatin1Char('.') + ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// "example.org" or "example.org/page": a host name of letters, digits and hyphens in two labels
// or more, its last label letters only, an optional port and path after it.
bool LooksLikeHostAndPath(const QString& argument) {
    // The path is cut off before the port, so a colon inside the path does no harm:
    // "example.org:8080/a:b" gives "example.org".
    const QString host = argument.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 0, 0);
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    // An empty label rules out names such as ".profile", "../notes" and "a..b", which therefore
    // stay files.
    for (const QString& label : labels) {
        if (label.isEmpty() || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                return false;
        }
    }
    const QString last = labels.constLast();
    if (last.size() < 2 || !std::all_of(last.begin(), last.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    if (IsFileEnding(last))
        return false;
    if (!WebAddress::Is(QStringLiteral("http://") + argument))
        return false;
    return AddressIsOk(Trimmed(argument));
}

} // namespace

InstanceMessage::Request LaunchRequest::FromArguments(const QStringList& arguments,
                                                      const QString& workingFolder) {
    QStringList files;
    QStringList addresses;
    const QDir folder(workingFolder);
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only the first "--" is swallowed; after it "-x", or a second "--", is an ordinary name.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        // A file of that name in the working folder wins over an address.
        const bool existingFile = QFileInfo::exists(folder.absoluteFilePath(argument));
        const bool wwwFile = argument.startsWith(QLatin1String("www."), Qt::CaseInsensitive) && existingFile;
        if (!wwwFile && WebAddress::Is(argument)) {
            addresses << Trimmed(argument);
            continue;
        }
        if (!existingFile && LooksLikeHostAndPath(argument)) {
            addresses << argument;
            continue;
        }
        QString path = argument;
        // A "file:" text that yields no local path keeps its original wording and is resolved like
        // a relative name.
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty())
                path = url.toLocalFile();
        }
        // An absolute path ignores the folder, and cleaning removes dot segments: "../b.txt" in
        // "/home/a" becomes "/home/b.txt".
        files << QDir::cleanPath(folder.absoluteFilePath(path));
    }
    // Skipped options and empty arguments leave both lists empty, and an Open request must have at
    // least one entry.
    if (files.isEmpty() && addresses.isEmpty())
        return InstanceMessage::Activate();
    return InstanceMessage::Open(files, addresses);
}

} // namespace pindlo
