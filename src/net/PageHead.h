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
    // The page's own declaration (`rawHead`: the head-only reading of the undecoded bytes; a meta
    // element's charset or its http-equiv Content-Type, see cHtml::DeclaredEncoding), else
    // the charset of the Content-Type header when the response has headers, else UTF-8.
    static TextEncoding Encoding(const cHtml& rawHead, bool hasHeaders, const QString& contentType);

    // Whether the check needs no more of a response than `received`, the start of its body: a
    // status other than 200 needs no body at all; a page needs the bytes that end its head, for
    // both head-only readings the check makes (the undecoded bytes for the declaration, then the
    // bytes in their encoding for the title). A page in an encoding that is only decoded whole,
    // or whose head does not end, needs all of it.
    // A body that is plainly no page needs nothing more either (see IsPlainlyNotHtml).
    static bool IsReceived(long status, const QString& contentType, const QByteArray& received);

    // Whether a body is plainly not an HTML page, so that reading on cannot find a title: its
    // Content-Type names a document, image or archive format, or its first bytes are the
    // signature of one (a PDF, a picture, an archive...). HTML, a missing or unknown type and
    // text of any kind are pages.
    static bool IsPlainlyNotHtml(const QString& contentType, const QByteArray& start);
};

} // namespace pindlo
