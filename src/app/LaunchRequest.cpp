#include "LaunchRequest.h"

#include <QDir>

namespace pindlo {

InstanceMessage::Request LaunchRequest::FromArguments(const QStringList& arguments,
                                                      const QString& workingFolder) {
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        if (files.size() < InstanceMessage::kMaxPaths)
            files << QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
    }
    return files.isEmpty() ? InstanceMessage::Activate() : InstanceMessage::Open(files);
}

} // namespace pindlo
