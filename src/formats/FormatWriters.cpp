#include "FormatWriters.h"

#include "BinaryPropertyList.h"
#include "LinkFileText.h"
#include "TextRules.h"
#include "XmlPropertyList.h"

namespace pindlo {

QByteArray LinkDocumentBytes(const QString& address, const QString& title) {
    return LinkDocumentText(title, address).toUtf8();
}

// Windows writes its shortcuts with CR LF; the .website readers expect the same. Their text has no
// stated encoding, so the address is ASCII.
QByteArray InternetShortcutBytes(const QString& address, const QString&) {
    return "[InternetShortcut]\r\nURL=" + AsciiAddress(AddressForFile(address)).toLatin1() + "\r\n";
}

QByteArray XmlWebLocationBytes(const QString& address, const QString&) {
    return XmlPropertyList::Holding(AddressForFile(address));
}

QByteArray BinaryWebLocationBytes(const QString& address, const QString&) {
    return BinaryPropertyList::Holding(AddressForFile(address));
}

// A link entry must have a name; the address serves when there is no title.
QByteArray DesktopEntryBytes(const QString& address, const QString& title) {
    const QString safeAddress = AddressForFile(address);
    const QString name = Trimmed(TitleForFile(title)).isEmpty() ? safeAddress : TitleForFile(title);
    return "[Desktop Entry]\nType=Link\nName=" + DesktopEntryValue(name) +
           "\nURL=" + DesktopEntryValue(safeAddress) + "\nIcon=text-html\n";
}

} // namespace pindlo
