#pragma once
// What a launch asks for, from its command line: the files named (made absolute in the
// launch's working folder) and the web addresses given, or activation when there are none.

#include "InstanceMessage.h"

#include <QString>
#include <QStringList>

namespace pindlo {

class LaunchRequest {
public:
    // `arguments` as QCoreApplication::arguments() gives them (the program first, Qt's own
    // options already taken out). Options before "--" are ignored. An argument is a web address
    // when it starts with "http://" or "https://", or with "www." and no file of that name is
    // there, and the address rules accept it; so is a host name with an optional path
    // ("example.org/page") that names no file there and does not end as a file does. A "file:"
    // URL is the file it names (desktops hand those over); everything else is a file.
    static InstanceMessage::Request FromArguments(const QStringList& arguments, const QString& workingFolder);
};

} // namespace pindlo
