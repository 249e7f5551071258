/*
 * Converts the link files named on the command line, one after another, into new files beside
 * them. Each file is checked, read, given a full address and a title, and written under a free
 * name. The first step that fails prints its reason and ends the work on that file only. The exit
 * status sums up the whole run.
 */
#include "ConvertMode.h"

#include "AddressRules.h"
#include "CommandLine.h"
#include "FileErrorMessage.h"
#include "LinkFileReader.h"
#include "LinkFileWriter.h"
#include "LinkFormat.h"
#include "NewFile.h"
#include "Tekster.h"
#include "TextRules.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

void Print(std::FILE* stream, const QString& line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), stream);
}

void TellFailure(const QString& file, const QString& reason) {
    Print(stderr, u"pindlo: "_s + QDir::toNativeSeparators(file) + u": "_s + reason);
}

// Prefers the reason drawn from the error itself; `fallback` is told when that comes back empty.
// The path is the one the error carries, which need not be spelled as the user typed it.
void TellFailure(const FileError& error, const QString& fallback) {
    const QString reason = FileErrorReason(error);
    TellFailure(error.path, reason.isEmpty() ? fallback : reason);
}

// The title a converted file gets: the one the file holds, else its name without its ending.
QString TitleOf(const LinkFileReading& link, const QFileInfo& file) {
    // A title of nothing but blanks counts as none, so the file name steps in. Endings are taken
    // off in both cases.
    const QString own = Trimmed(link.title);
    return WithoutTitleEndings(own.isEmpty() ? file.fileName() : own);
}

// Writes the converted file beside `file`, named as it is with the format's ending; " 2", " 3"
// … before the ending when the name is taken. The path written, or why none was.
NewFileWritten WriteBeside(const QFileInfo& file, LinkFormatId format, const QString& address,
                           const QString& title) {
    return WriteNewFileBesideOthers(file.absolutePath() + u'/' + WithoutTitleEndings(file.fileName()),
                                    u'.' + LinkFormat::Row(format).ending,
                                    LinkFileBytes(format, address, title));
}

// Converts one file; whether it was written.
bool Convert(const QString& name, LinkFormatId format) {
    const QFileInfo file(name);
    // A folder exists too, so it is refused by its own test before anything tries to read it.
    if (file.isDir() || !file.exists()) {
        TellFailure(name, Tekster::kConvertNoFile());
        return false;
    }
    const LinkFileReading link = ReadLinkFile(file.absoluteFilePath());
    if (link.error) {
        TellFailure(*link.error, Tekster::kErrorFileOpen());
        return false;
    }
    // A file can be read without error and still hold no address; nothing is written then.
    if (link.address.isEmpty()) {
        TellFailure(name, Tekster::kConvertNoAddress());
        return false;
    }
    const NewFileWritten written = WriteBeside(file, format, FullAddress(link.address), TitleOf(link, file));
    if (written.error) {
        TellFailure(*written.error, Tekster::kErrorFileSave());
        return false;
    }
    // The path really written is told, since it may carry a number the user did not ask for.
    Print(stdout, QDir::toNativeSeparators(written.path));
    return true;
}

} // namespace

int RunConvertMode(const QCommandLineParser& parser) {
    const QString name = parser.value(u"convert"_s);
    const std::optional<LinkFormatId> format = LinkFormat::Named(name);
    if (!format) {
        Print(stderr, u"pindlo: "_s + Tekster::ReplaceFirst(Tekster::kConvertUnknownFormat(), u"^", name));
        return 2;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        Print(stderr, u"pindlo: "_s + Tekster::kConvertNoFiles());
        return 2;
    }
    bool all = true;
    // Convert stands left of && so that it runs for every file: after a failure on the first of
    // three, the other two are still converted and the status is 1.
    for (const QString& file : files)
        all = Convert(file, *format) && all;
    return all ? 0 : 1;
}

} // namespace pindlo
