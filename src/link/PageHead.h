#pragma once
// What the internet check reads of a fetched page: the encoding it decodes the page in, and
// whether the bytes received so far already give the answer the whole page would give, so the
// rest of a large page need not be downloaded.

#include "TextEncoding.h"

#include <QByteArray>
#include <QString>

namespace pindlo {

class cHtml;

class PageHead {
public:
    // The page's own declaration (`rawHead`: the head-only reading of the undecoded bytes), else
    // the charset of the Content-Type header when the response has headers, else UTF-8.
    static TextEncoding Encoding(const cHtml& rawHead, bool hasHeaders, const QString& contentType);

    // Whether the check needs no more of a response than `received`, the start of its body: a
    // status other than 200 needs no body at all; a page needs the bytes that end its head, for
    // both head-only readings the check makes (the undecoded bytes for the declaration, then the
    // bytes in their encoding for the title). A page in an encoding that is only decoded whole,
    // or whose head does not end, needs all of it.
    static bool IsReceived(long status, const QString& contentType, const QByteArray& received);
};

} // namespace pindlo
