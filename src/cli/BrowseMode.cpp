#include "BrowseMode.h"

#include "AddressRules.h"
#include "FileErrorMessage.h"
#include "FolderItem.h"
#include "LinkFileReader.h"
#include "Tekster.h"
#include "WebAddress.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace pindlo {

namespace {

void Complain(const QString& text) {
    std::fputs((QStringLiteral("pindlo: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// "Error opening file." with the file and the reason, on one line as a terminal shows it.
void PrintOpenFailure(const FileError& error) {
    Complain(Tekster::kErrorFileOpen() + QLatin1Char(' ') +
             FileErrorExplanation(error).replace(QLatin1Char('\n'), QStringLiteral(": ")));
}

// A desktop hands files over as "file:" URLs as well as paths.
QString PathOf(const QString& argument) {
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    }
    return QDir::cleanPath(QDir::current().absoluteFilePath(argument));
}

// The address a file holds, when it is one a browser may be sent to; the failure otherwise.
std::optional<QString> AddressIn(const QString& path, FileError& failure) {
    const FolderItem item(path);
    failure = FileError{.path = path, .cause = FileError::Cause::CannotRead, .systemReason = {}};
    if (!item.Exists()) {
        failure.systemReason = QString::fromLocal8Bit(std::strerror(ENOENT));
        return std::nullopt;
    }
    if (item.IsFolder()) {
        failure.cause = FileError::Cause::NotAFile;
        return std::nullopt;
    }
    const LinkFileReading link = ReadLinkFile(item.Path());
    if (link.error) {
        failure = *link.error;
        return std::nullopt;
    }
    // Only web addresses go to the browser: a file must never start another kind of program.
    const QUrl url(FullAddress(link.address));
    if (!AddressIsOk(link.address) || !WebAddress::OpensInBrowser(url)) {
        failure.cause = FileError::Cause::NoWebAddress;
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded);
}

// Starts the desktop's opener for web addresses, or else the browser $BROWSER names; it runs
// on after Pindlo has ended.
bool HandToBrowser(const QString& address) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return QProcess::startDetached(opener, {address});
    const QStringList browsers = qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& browser : browsers) {
        QStringList command = QProcess::splitCommand(browser);
        if (command.isEmpty())
            continue;
        const QString program = command.takeFirst();
        // "%s" stands for the address where the command names it; otherwise it comes last.
        if (command.contains(QStringLiteral("%s")))
            command.replaceInStrings(QStringLiteral("%s"), address);
        else
            command << address;
        if (QProcess::startDetached(program, command))
            return true;
    }
    return false;
}

} // namespace

int RunBrowseMode(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        Complain(Tekster::kBrowseNoFiles());
        return 2;
    }
    int status = 0;
    for (const QString& argument : arguments) {
        FileError failure;
        const std::optional<QString> address = AddressIn(PathOf(argument), failure);
        if (!address) {
            PrintOpenFailure(failure);
            status = 1;
        } else if (!HandToBrowser(*address)) {
            Complain(Tekster::ReplaceAll(Tekster::kBrowseNoBrowser(), u"^", *address));
            status = 1;
        }
    }
    return status;
}

} // namespace pindlo
