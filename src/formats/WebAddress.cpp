#include "WebAddress.h"

#include "AddressRules.h"
#include "TextRules.h"

namespace pindlo {

bool WebAddress::Is(const QString& text) {
    const QString address = Trimmed(text);
    // The length is measured after trimming, so surrounding blanks don't count towards the limit.
    if (address.isEmpty() || address.size() > kMaxLength)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    const bool web = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                     address.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    if (!web)
        return false;
    return AddressIsOk(address);
}

bool WebAddress::OpensInBrowser(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace pindlo
