#pragma once
// What a launch asks for, from its command line: the files named (made absolute in the
// launch's working folder), or activation when there are none.

#include "InstanceMessage.h"

#include <QString>
#include <QStringList>

namespace pindlo {

class LaunchRequest {
public:
    // `arguments` as QCoreApplication::arguments() gives them (the program first, Qt's own
    // options already taken out). Options before "--" are ignored; after it every argument is a file.
    static InstanceMessage::Request FromArguments(const QStringList& arguments, const QString& workingFolder);
};

} // namespace pindlo
