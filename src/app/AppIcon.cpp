#include "AppIcon.h"

#include <QDirIterator>

namespace pindlo {

QString AppIcon::Name() {
    return QStringLiteral("dk.pindlo.pindlo");
}

QIcon AppIcon::BuiltIn() {
    QIcon icon;
    // One folder per size, named by its edge in pixels.
    QDirIterator sizes(QStringLiteral(":/pindlo/icon"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QLatin1Char('/') + Name() + QStringLiteral(".png"));
    return icon;
}

QIcon AppIcon::ForWindows() {
    return QIcon::fromTheme(Name(), BuiltIn());
}

} // namespace pindlo
