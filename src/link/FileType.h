#pragma once
// The three document file types Pindlo declares and their file-dialog filters.

#include <QString>
#include <QStringList>

namespace pindlo {

struct FileType {
    QString Name;       // shown in dialogs
    QString Extensions; // ".htm;.html"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = true;
    QString ConformsTo;
    QString UTI;

    // The Qt name-filter text of this type, e.g. "text/html (*.htm *.html)".
    QString Filter() const;

    static const FileType& Html();
    static const FileType& Webloc();
    static const FileType& Website();

    // Filters joined for QFileDialog (";;"): the Open dialog's three types, the Save dialog's one.
    static QString OpenFilter();
    static QString SaveFilter();
};

} // namespace pindlo
