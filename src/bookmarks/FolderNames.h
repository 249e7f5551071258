#pragma once
// The names given in one folder of an import, so that two bookmarks never get names that a file
// system ignoring letter case (a FAT drive, a Mac's disk) takes for one.

#include <QSet>
#include <QString>

namespace pindlo {

class FolderNames {
public:
    // Whether `name` is still free among those given here; it is given at once when it is.
    bool Claim(const QString& name);

private:
    QSet<QString> pTaken;
};

} // namespace pindlo
