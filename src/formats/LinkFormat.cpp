/*
 * Holds one table with a row per link format and answers lookups in it by id, by command-line
 * name, by file name and by content. A file's format is settled by the rows that test its bytes
 * first, then by its name's ending, and the first row, HTML, is the fallback. Row order therefore
 * carries meaning: it ranks the matches, orders the Open dialog and decides which endings come off
 * a title. The table is built on first use and stays constant, so the references handed out remain
 * valid while the program runs.
 */
#include "LinkFormat.h"

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "FormatWriters.h"
#include "LinkFileUpdaters.h"
#include "Tekster.h"
#include "TextRules.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// A plain function, because the row's hasContent holds a bare function pointer with this
// signature.
bool IsBinaryPropertyList(const QByteArray& bytes) {
    return BinaryPropertyList::HasSignature(bytes);
}

// Only a file that begins as an entry is read any further, so this is cheap for every other file.
bool IsDesktopEntry(const QByteArray& bytes) {
    return DesktopEntry(bytes, QString()).IsEntry();
}

// The desktop's record of a type. MimeType is empty in every record: the row's mimeType is the
// desktop's.
FileType Record(const QString& name, const QString& extensions, const QString& macType, const QString& uti) {
    return {.Name = name,
            .Extensions = extensions,
            .MacType = macType,
            .MacCreator = u"VoRi"_s,
            .MimeType = {},
            .Imported = true,
            .ConformsTo = {},
            .UTI = uti};
}

} // namespace

std::span<const LinkFormat> LinkFormat::All() {
    // Declared before the table because both .webloc rows copy it: the two forms are one file type
    // to the desktop and differ only in their bytes.
    static const FileType kWebloc = Record(u"text/webloc"_s, u".webloc"_s, u"????"_s, u"com.apple.webloc"_s);
    // The rows do not follow the order of LinkFormatId (Url is second there, fifth here), so an id
    // must never serve as an index. The XML row stands before the binary one so that a name ending
    // in .webloc finds it first. Captions are kept as functions, not text, so the words are
    // fetched at each call.
    static const LinkFormat kFormats[] = {
        {.id = LinkFormatId::Html,
         .name = u"html"_s,
         .ending = u"html"_s,
         .typeName = &Tekster::kSaveTypeHtml,
         .formName = nullptr,
         .record = Record(u"text/html"_s, u".htm;.html"_s, u"TEXT"_s, u"public.html"_s),
         .mimeType = u"text/html"_s,
         .openerOnDesktop = false, // web pages stay with the browser
         .hasContent = nullptr,
         .read = &ReadLinkText,
         // Saved web pages keep the ending of the page they came from.
         .titleEndings = {u".htm"_s, u".html"_s, u".shtml"_s, u".php"_s, u".asp"_s},
         .becomesDocument = true,
         .write = &LinkDocumentBytes,
         .update = &LinkDocumentWithLink},
        // The XML form by its name, read as text.
        {.id = LinkFormatId::Webloc,
         .name = u"webloc"_s,
         .ending = u"webloc"_s,
         .typeName = &Tekster::kSaveTypeWebloc,
         .formName = &Tekster::kSaveTypeWeblocXml,
         .record = kWebloc,
         .mimeType = u"application/x-webloc"_s,
         .openerOnDesktop = true,
         .hasContent = nullptr,
         .read = &ReadWebLocation,
         .titleEndings = {u".webloc"_s},
         .becomesDocument = false,
         .write = &XmlWebLocationBytes,
         .update = &WebLocationWithLink},
        // The binary form by its signature, whatever the file's name.
        {.id = LinkFormatId::WeblocBinary,
         .name = u"webloc-binary"_s,
         .ending = u"webloc"_s,
         .typeName = &Tekster::kSaveTypeWebloc,
         .formName = &Tekster::kSaveTypeWeblocBinary,
         .record = kWebloc,
         .mimeType = u"application/x-webloc"_s,
         .openerOnDesktop = true,
         .hasContent = &IsBinaryPropertyList,
         .read = &ReadWebLocation,
         .titleEndings = {},
         .becomesDocument = false,
         .write = &BinaryWebLocationBytes,
         .update = &WebLocationWithLink,
         .secondForm = true},
        {.id = LinkFormatId::Website,
         .name = u"website"_s,
         .ending = u"website"_s,
         .typeName = &Tekster::kSaveTypeWebsite,
         .formName = nullptr,
         .record = Record(u"text/website"_s, u".website"_s, u"????"_s, u"dk.pindlo.website"_s),
         .mimeType = u"application/x-pindlo-website"_s,
         .openerOnDesktop = true,
         .hasContent = nullptr,
         .read = &ReadLinkText,
         .titleEndings = {u".website"_s},
         .becomesDocument = false,
         .write = &InternetShortcutBytes,
         .update = &InternetShortcutWithLink},
        {.id = LinkFormatId::Url,
         .name = u"url"_s,
         .ending = u"url"_s,
         .typeName = &Tekster::kSaveTypeUrl,
         .formName = nullptr,
         .record = Record(u"text/url"_s, u".url"_s, u"????"_s, u"dk.pindlo.url"_s),
         .mimeType = u"application/x-mswinurl"_s,
         .openerOnDesktop = true,
         .hasContent = nullptr,
         .read = &ReadLinkText,
         .titleEndings = {u".url"_s},
         .becomesDocument = false,
         .write = &InternetShortcutBytes,
         .update = &InternetShortcutWithLink},
        {.id = LinkFormatId::Desktop,
         .name = u"desktop"_s,
         .ending = u"desktop"_s,
         .typeName = &Tekster::kSaveTypeDesktop,
         .formName = nullptr,
         .record = Record(u"text/desktop"_s, u".desktop"_s, u"????"_s, u"dk.pindlo.desktop"_s),
         .mimeType = u"application/x-desktop"_s,
         // The type every application's launcher shares: Pindlo must not become their opener.
         .openerOnDesktop = false,
         .hasContent = &IsDesktopEntry,
         .read = &ReadDesktopLinkEntry,
         .titleEndings = {u".desktop"_s},
         .becomesDocument = false,
         .write = &DesktopEntryBytes,
         .update = &DesktopEntryWithLink},
    };
    return kFormats;
}

// Searches by id, since a row's position is not its id's value. Every declared id has a row.
const LinkFormat& LinkFormat::Row(LinkFormatId id) {
    for (const LinkFormat& format : All()) {
        if (format.id == id)
            return format;
    }
    return All().front();
}

std::optional<LinkFormatId> LinkFormat::Named(QStringView name) {
    for (const LinkFormat& format : All()) {
        if (Equal(name, format.name))
            return format.id;
    }
    return std::nullopt;
}

// The first row with a matching ending wins, so "a.webloc" gives Webloc and never WeblocBinary,
// which only content can select.
const LinkFormat& LinkFormat::ByName(QStringView fileName) {
    for (const LinkFormat& format : All()) {
        // Extensions is one string such as ".htm;.html". Empty parts are skipped because an empty
        // ending would fit every name.
        for (const QString& ending : format.record.Extensions.split(u';', Qt::SkipEmptyParts)) {
            if (EndsWith(fileName, ending))
                return format;
        }
    }
    return All().front();
}

const LinkFormat& LinkFormat::Of(QStringView fileName, const QByteArray& bytes) {
    for (const LinkFormat& format : All()) {
        if (format.hasContent != nullptr && format.hasContent(bytes))
            return format;
    }
    return ByName(fileName);
}

// Both .webloc rows have the same ending, so formName is what tells them apart in a list.
QString LinkFormat::Caption() const {
    return (formName != nullptr ? formName({}) : typeName({})) + u" (." + ending + u')';
}

QString LinkFormat::SaveType() const {
    return (formName != nullptr ? formName({}) : typeName({})) + u" (" + record.Patterns() + u')';
}

// Uses typeName even where formName exists, as this one entry stands for both .webloc forms.
QString LinkFormat::OpenType() const {
    return typeName({}) + u" (" + record.Patterns() + u')';
}

QString LinkFormat::OpenFilter() {
    QStringList types;
    for (const LinkFormat& format : All()) {
        // Without this check the .webloc type would be listed twice, its two rows giving identical
        // text.
        if (!format.secondForm)
            types.append(format.OpenType());
    }
    return types.join(u";;");
}

QString WithoutTitleEndings(QString title) {
    // Each format's endings, each tested once and in the table's order.
    for (const LinkFormat& format : LinkFormat::All()) {
        // One pass, with no return to earlier endings: "a.url.webloc" loses .webloc, then .url,
        // and gives "a", while "a.webloc.url" loses only .url. The binary row's list is empty, so
        // "a.webloc.webloc" keeps one.
        for (const QString& ending : format.titleEndings) {
            if (EndsWith(title, ending))
                title.chop(ending.size());
        }
    }
    return title;
}

// The three declared records are rows of the table.
const FileType& FileType::Html() {
    return LinkFormat::Row(LinkFormatId::Html).record;
}

const FileType& FileType::Webloc() {
    return LinkFormat::Row(LinkFormatId::Webloc).record;
}

const FileType& FileType::Website() {
    return LinkFormat::Row(LinkFormatId::Website).record;
}

} // namespace pindlo
