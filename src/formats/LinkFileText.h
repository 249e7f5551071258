#pragma once
// How a link's address and title are written into the text of a link file: one line each, with
// the escapes of the file's format.

#include <QByteArray>
#include <QString>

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

} // namespace pindlo
