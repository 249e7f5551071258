#pragma once
// Link files as other programs' libraries make them: binary property lists converted by
// libplist's own plistutil, desktop entries written by GLib's GKeyFile.

#include <QByteArray>
#include <QString>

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

} // namespace pindlo::test
