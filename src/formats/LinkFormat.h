#pragma once
// The link-file formats Pindlo reads and writes, one row each. The reader's dispatch, the title endings, the
// Open dialog's filters and the file-type records all come from this table: a new format is one
// row here and its reader in LinkFileReader.cpp.

#include "FileType.h"
#include "LinkFileReader.h"
#include "LinkFileWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace pindlo {

struct LinkFormat {
    // A reader turns a file's bytes into the link's address (and title, for HTML).
    using Reader = LinkFileRead (*)(QByteArray bytes);
    // An updater puts a new address (and title) into a file's bytes without changing anything
    // else; none when that cannot be done without loss (LinkFileUpdaters.h).
    using Updater = std::optional<QByteArray> (*)(const QByteArray& bytes, const QString& address,
                                                  const QString& title);

    // The record the dialogs and the desktop know: its Name and Extensions are the format's name
    // and file name endings.
    FileType record;
    // The type the desktop files these files under.
    QString mimeType;
    // Pindlo offers itself to the desktop as an opener of mimeType (never for web pages, nor for
    // the type every application's launcher shares).
    bool openerOnDesktop = false;
    // Known by content: files whose bytes this accepts are of this format, whatever their name.
    // None: known by the file name's ending only.
    bool (*hasContent)(const QByteArray& bytes) = nullptr;
    Reader read = nullptr;
    // Cut off a title, each once, in the order of the rows and of the endings within a row.
    QStringList titleEndings;
    // The file becomes the link's document, saved in place; otherwise it only starts a new link.
    bool becomesDocument = false;
    // What Save As writes for this format, and how a file of it takes a new address.
    WrittenFormat writtenAs = WrittenFormat::Html;
    Updater update = nullptr;

    // Every format, HTML first; the order is that of the dialogs and the title endings.
    static std::span<const LinkFormat> All();
    // The format of a file: the first known by these bytes, else the one its name ends as,
    // else HTML, which any other file is read as.
    static const LinkFormat& Of(QStringView fileName, const QByteArray& bytes);
    // The format a name ends as, without looking at any content; HTML when none.
    static const LinkFormat& ByName(QStringView fileName);
};

// `title` without the file name endings of the formats ("Example.webloc" gives "Example").
QString WithoutTitleEndings(QString title);

} // namespace pindlo
