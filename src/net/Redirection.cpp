#include "Redirection.h"

#include "TextRules.h"

#include <QUrl>

namespace pindlo {

bool IsHttpOrHttps(const QString& address) {
    return StartsWith(address, u"http://") || StartsWith(address, u"https://");
}

QString RedirectionTarget(const QString& location, const QString& answeredAt) {
    if (IsHttpOrHttps(location))
        return location;
    const QUrl reference(location);
    if (location.isEmpty() || !reference.isValid() || !reference.scheme().isEmpty())
        return {};
    const QString resolved = QUrl(answeredAt).resolved(reference).toString(QUrl::FullyEncoded);
    return IsHttpOrHttps(resolved) ? resolved : QString();
}

} // namespace pindlo
