#pragma once
// The document file types Pindlo declares and their file-dialog filters. The records are the rows
// of the format table (LinkFormat.h).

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

    // Filters joined for QFileDialog (";;"): the Open dialog's every format Pindlo reads, the Save
    // dialog's HTML alone.
    static QString OpenFilter();
    static QString SaveFilter();
};

} // namespace pindlo
