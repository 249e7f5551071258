#pragma once
// How a link's address and title are written into the text of a link file: one line each, with
// the escapes of the file's format.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pindlo {

// The address with every control character (CR, LF, NUL, tab, ...) percent-escaped: an address
// never needs one, and written raw it could start another line or key.
QString AddressForFile(const QString& address);
// The address in ASCII, as an internet shortcut holds it: the host in its IDNA form, every other
// non-ASCII character as percent-encoded UTF-8; an ASCII address as it is.
QString AsciiAddress(const QString& address);
// The title on one line: control characters become spaces.
QString TitleForFile(const QString& title);
// Text for an XML element's content: & < > as character references.
QByteArray XmlEscaped(const QString& text);
// A desktop entry's string value: backslashes doubled, tabs and a leading or trailing space
// escaped, so that the key-file reader gives back exactly this text.
QByteArray DesktopEntryValue(const QString& text);

// The link document's text for `title` and `address` (already completed), as the link's Html()
// writes it; also for writers of many links at once that have no window's link.
QString LinkDocumentText(const QString& title, const QString& address);
// The link document with title and addresses as they stand in it, escapes and all: `address` in
// the refresh and the anchor, `scriptAddress` in the script.
QString LinkDocumentOf(const QString& title, const QString& address, const QString& scriptAddress);
// The title and addresses of a link document as they stand in it, escapes and all.
struct LinkDocumentParts {
    QString title;
    QString address;
    QString scriptAddress;
};
// The parts of a text that is exactly a link document of LinkDocumentOf's form, as this or an
// earlier Pindlo wrote it; none for any other text. Its addresses stand as written: a browser
// follows the script's address, where no character reference is decoded.
std::optional<LinkDocumentParts> OwnLinkDocumentParts(const QString& text);
// Text for HTML, also in attribute values: & < > " as references, and CR and LF, which would end
// the line it stands on, as spaces.
QString HtmlTextEscaped(const QString& text);
// Title escaping for the link document: & " < > become &amp; &quot; &lt; &gt;, CR and LF spaces,
// and a blank first or after a blank &#32;, so that every reader gives back exactly this title.
QString EscapeForHtml(const QString& title);
// Address escaping for the link document: " ' < > CR LF become %22 %27 %3C %3E %0D %0A ("<" and
// ">" so that no address can end the script element it stands in, CR and LF to keep its lines).
QString EscapeQuotesInUrl(const QString& address);
// An address so escaped, for the script's string: "\" doubled and U+2028, U+2029 (line ends to
// JavaScript) as \u escapes, so that the script goes where the refresh and the anchor go.
QString EscapeForScript(const QString& address);

} // namespace pindlo
