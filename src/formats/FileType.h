#pragma once
// The record of a document file type, as the desktop declares it. The records are the rows of
// the format table (LinkFormat.cpp), which also defines the accessors of the three below.

#include <QString>

namespace pindlo {

struct FileType {
    QString Name;       // the type's own name ("text/html"); the dialogs show the table's words
    QString Extensions; // ".htm;.html"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = true;
    QString ConformsTo;
    QString UTI;

    // The Qt name-filter text of this type, e.g. "text/html (*.htm *.html)".
    QString Filter() const;
    // The file name patterns of its extensions: "*.htm *.html".
    QString Patterns() const;

    static const FileType& Html();
    static const FileType& Webloc();
    static const FileType& Website();
};

} // namespace pindlo
