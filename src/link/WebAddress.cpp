/*
 * Decides whether a text looks like a web address, testing length, characters and opening before
 * cUrl judges the rest.
 */
#include "WebAddress.h"

#include "TextRules.h"
#include "cUrl.h"

namespace pindlo {

bool WebAddress::Is(const QString& text) {
    const QString address = Trimmed(text);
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
    cUrl url;
    url.Url(address);
    return url.UrlErOk();
}

} // namespace pindlo
