/*
 * Sorts a drag's URLs into local files and at most one web address; the text is looked at only
 * when the drag has no URLs.
 */
#include "DropContent.h"

#include "TextRules.h"
#include "WebAddress.h"

#include <QMimeData>
#include <QUrl>

namespace pindlo {

DropContent DropContent::Read(const QMimeData* data) {
    DropContent content;
    if (data == nullptr) {
        return content;
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            // Tested first, so a file URL is never considered as the address.
            if (url.isLocalFile()) {
                content.files << url.toLocalFile();
            } else if (content.address.isEmpty() && WebAddress::Is(url.toString())) {
                content.address = url.toString();
            }
        }
    } else if (data->hasText() && WebAddress::Is(data->text())) {
        content.address = Trimmed(data->text());
    }
    return content;
}

} // namespace pindlo
