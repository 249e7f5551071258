#pragma once
// The link-file formats Pindlo reads and writes, one row each: the reader's dispatch, the title
// endings, the writers, the updaters, the dialogs' words and the desktop's types all come from
// this table. A new format is one row here and its reader, writer and updater functions.

#include "FileType.h"
#include "FormatReaders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

namespace pindlo {

// One per row, declared in the order of the dialogs that write (Save As, the import's choice):
// the link document first.
enum class LinkFormatId { Html, Url, Webloc, WeblocBinary, Website, Desktop };
inline constexpr LinkFormatId kLinkFormatIds[] = {LinkFormatId::Html,    LinkFormatId::Url,
                                                  LinkFormatId::Webloc,  LinkFormatId::WeblocBinary,
                                                  LinkFormatId::Website, LinkFormatId::Desktop};

struct LinkFormat {
    // A reader turns a file's bytes into the link's address (and title, for HTML).
    using Reader = LinkFileRead (*)(QByteArray bytes);
    // A writer makes the bytes of a new file (FormatWriters.h).
    using Writer = QByteArray (*)(const QString& address, const QString& title);
    // An updater puts a new address (and title) into a file's bytes without changing anything
    // else; none when that cannot be done without loss (LinkFileUpdaters.h).
    using Updater = std::optional<QByteArray> (*)(const QByteArray& bytes, const QString& address,
                                                  const QString& title);
    // Words shown to the user, in the language asked for (the user's by default).
    using Words = QString (*)(const QString& language);

    LinkFormatId id = LinkFormatId::Html;
    // Its name on the command line (--convert, --format): "html", "webloc-binary".
    QString name;
    // The ending a new file of it gets, without the dot.
    QString ending;
    // The file type in words, as the Open dialog lists it ("Web location").
    Words typeName = nullptr;
    // What is written, in words, where the user picks a format to write ("Web location, binary");
    // none: the type's name says it.
    Words formName = nullptr;
    // The record the desktop knows the type by: its Extensions are the endings it is known by.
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
    Writer write = nullptr;
    Updater update = nullptr;
    // A second form of the row before it (the binary .webloc): the same file type, known by its
    // content, so neither listed in the Open dialog nor cut off a title a second time.
    bool secondForm = false;

    // The dialogs' words: "Internet shortcut (.url)" where the user picks a format from a list,
    // "Internet shortcut (*.url)" as a save dialog's type, "Web location (*.webloc)" as the Open
    // dialog's.
    QString Caption() const;
    QString SaveType() const;
    QString OpenType() const;

    // Every row, in the order a file's format is looked for: HTML first, then the other types in
    // the order of the Open dialog and of the title endings.
    static std::span<const LinkFormat> All();
    static const LinkFormat& Row(LinkFormatId id);
    // The row of a command-line name (letter case ignored); none for an unknown name.
    static std::optional<LinkFormatId> Named(QStringView name);
    // The format of a file: the first known by these bytes, else the one its name ends as,
    // else HTML, which any other file is read as.
    static const LinkFormat& Of(QStringView fileName, const QByteArray& bytes);
    // The format a name ends as, without looking at any content; HTML when none.
    static const LinkFormat& ByName(QStringView fileName);
    // The Open dialog's types, joined for QFileDialog (";;"): every type Pindlo reads.
    static QString OpenFilter();
};

// `title` without the file name endings of the formats ("Example.webloc" gives "Example").
QString WithoutTitleEndings(QString title);

} // namespace pindlo
