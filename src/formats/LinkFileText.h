#pragma once
// How a link's address and title are written into the text of a link file: one line each, with
// the escapes of the file's format.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pindlo {

// The address with every control character (CR, LF, NUL, tab, ...) percent-escaped: an address
// never needs one, and written raw it could start another line or key.
QString AddressForFile(const QString& address);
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
// Title escaping for the link document: " < > become &quot; &lt; &gt;, CR and LF spaces.
QString EscapeForHtml(const QString& title);
// Address escaping for the link document: " ' < > CR LF become %22 %27 %3C %3E %0D %0A ("<" and
// ">" so that no address can end the script element it stands in, CR and LF to keep its lines).
QString EscapeQuotesInUrl(const QString& address);

} // namespace pindlo
