#pragma once
// Each format's writer, as the format table (LinkFormat.cpp) names them: the bytes of a new file
// holding the address and title. The address is written as given, so it should be complete
// ("https://..."); control characters in it (CR, LF, NUL, ...) are written percent-escaped, so
// that no reader of the file sees another line or key. Formats without a title (.url, .website,
// .webloc) leave it to the file's name.

#include <QByteArray>
#include <QString>

namespace pindlo {

// Exactly the link document Save writes.
QByteArray LinkDocumentBytes(const QString& address, const QString& title);
// A .url or .website shortcut.
QByteArray InternetShortcutBytes(const QString& address, const QString& title);
// A .webloc as an XML property list, and as a binary one.
QByteArray XmlWebLocationBytes(const QString& address, const QString& title);
QByteArray BinaryWebLocationBytes(const QString& address, const QString& title);
// A desktop entry of type Link, named by the title (the address where there is none).
QByteArray DesktopEntryBytes(const QString& address, const QString& title);

} // namespace pindlo
