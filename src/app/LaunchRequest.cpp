/*
 * Sorts the arguments into addresses and absolute file paths, resolved against the given working
 * folder so that an instance running in another folder opens the same files.
 */
#include "LaunchRequest.h"

#include "TextRules.h"
#include "WebAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pindlo {

InstanceMessage::Request LaunchRequest::FromArguments(const QStringList& arguments,
                                                      const QString& workingFolder) {
    QStringList files;
    QStringList addresses;
    const QDir folder(workingFolder);
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Only the first "--" ends the options; a second one is taken as a file name.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        const bool wwwFile = argument.startsWith(QLatin1String("www."), Qt::CaseInsensitive) &&
                             QFileInfo::exists(folder.absoluteFilePath(argument));
        if (!wwwFile && WebAddress::Is(argument)) {
            addresses << Trimmed(argument);
            continue;
        }
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty())
                path = url.toLocalFile();
        }
        files << QDir::cleanPath(folder.absoluteFilePath(path));
    }
    if (files.isEmpty() && addresses.isEmpty())
        return InstanceMessage::Activate();
    return InstanceMessage::Open(files, addresses);
}

} // namespace pindlo
