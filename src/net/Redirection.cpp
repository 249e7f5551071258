/*
 * Tells addresses apart by scheme and turns a redirection's location into the full address to
 * request next, or "" when it is not to be followed.
 */
#include "Redirection.h"

#include "TextRules.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace pindlo {

bool IsHttpOrHttps(const QString& address) {
    return StartsWith(address, u"http://") || StartsWith(address, u"https://");
}

bool HasOtherScheme(const QString& address) {
    // The lookahead refuses a digit right after the colon, so "example.org:8080" does not match.
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"_s);
    return scheme.match(address).hasMatch() && !IsHttpOrHttps(address.toLower());
}

QString RedirectionTarget(const QString& location, const QString& answeredAt) {
    if (IsHttpOrHttps(location))
        return location;
    const QUrl reference(location);
    if (location.isEmpty() || !reference.isValid() || !reference.scheme().isEmpty())
        return {};
    const QString resolved = QUrl(answeredAt).resolved(reference).toString(QUrl::FullyEncoded);
    // The scheme comes from `answeredAt` here, so the result is checked too.
    return IsHttpOrHttps(resolved) ? resolved : QString();
}

} // namespace pindlo
