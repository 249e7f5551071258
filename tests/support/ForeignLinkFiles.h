#pragma once
// Link files as other programs' libraries make them: binary property lists converted by
// libplist's own plistutil, desktop entries written by GLib's GKeyFile.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pindlo::test {

// An XML property list whose top level is a dictionary with `body` in it
// ("<key>URL</key><string>...</string>").
QByteArray XmlPropertyList(const QByteArray& body);

// `xml` converted to the binary form by plistutil; fails the running test when it cannot be.
QByteArray BinaryPropertyList(const QByteArray& xml);

struct DesktopKey {
    const char* key;
    const char* locale; // nullptr for the untranslated key
    QString value;      // as the entry means it; GKeyFile adds the escapes
};

// A desktop entry with group "Desktop Entry" holding `keys`, in order, as GKeyFile writes it.
QByteArray DesktopEntryFile(const std::vector<DesktopKey>& keys);

// The top-level dictionary of a property list in either form as Python's plistlib reads it, with
// its values as JSON gives them (data and dates as text); empty when plistlib refuses the list.
QJsonObject PlistLibDictionary(const QByteArray& list);
// The same for many lists at once, in order (one Python for all of them).
std::vector<QJsonObject> PlistLibDictionaries(const std::vector<QByteArray>& lists);

// The URL of each internet shortcut's [InternetShortcut] section as Python's configparser reads
// it from the file taken as ASCII, and that address with its IDNA labels and percent escapes
// undone by Python's own codecs; in order (one Python for all of them), empty where the file is
// not ASCII or configparser refuses it.
std::vector<QStringList> ConfigParserUrls(const std::vector<QByteArray>& shortcuts);

// The value of `key` in group "Desktop Entry" as GLib's GKeyFile reads it, escapes undone; none
// when the key is missing or GKeyFile refuses the file.
std::optional<QString> KeyFileString(const QByteArray& entry, const char* key);
// The keys of group "Desktop Entry" as GKeyFile reads them, in order.
QStringList KeyFileKeys(const QByteArray& entry);

} // namespace pindlo::test
