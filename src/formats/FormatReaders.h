#pragma once
// Each format's reader, as the format table (LinkFormat.cpp) names them: a file's bytes to the
// link they hold. Reading a whole file, with its format found, is LinkFileReader.h.

#include <QByteArray>
#include <QString>

namespace pindlo {

// What a format's reader finds in a file's bytes.
struct LinkFileRead {
    QString address;      // trimmed, as the file gives it ("" = none)
    QString title;        // the title element of a file read as a page ("" = none)
    QString ownName;      // the name the file gives itself ("" = none: its file name serves)
    bool refused = false; // the file is of this format but must not become a link
};

// Any file not known by its content is read as text, both as a page and as an internet shortcut:
// what it holds decides what is found.
LinkFileRead ReadLinkText(QByteArray bytes);
// A .webloc: the binary property list by its library, the XML form as text.
LinkFileRead ReadWebLocation(QByteArray bytes);
// A desktop entry of type Link; any other type is refused. A file only named ".desktop" is text.
LinkFileRead ReadDesktopLinkEntry(QByteArray bytes);

} // namespace pindlo
