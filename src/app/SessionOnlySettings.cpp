#include "SessionOnlySettings.h"

#include <QSettings>

namespace pindlo {

SessionOnlySettings::SessionOnlySettings() {
    // Without a private folder nothing is kept anywhere else either: the path then names none.
    const QString folder = pFolder.isValid() ? pFolder.path() : QStringLiteral("/nonexistent");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

} // namespace pindlo
