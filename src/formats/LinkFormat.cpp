#include "LinkFormat.h"

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "LinkFileReader.h"
#include "LinkFileUpdaters.h"
#include "TextRules.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

bool IsBinaryPropertyList(const QByteArray& bytes) {
    return BinaryPropertyList::HasSignature(bytes);
}

// Only a file that begins as an entry is read any further, so this is cheap for every other file.
bool IsDesktopEntry(const QByteArray& bytes) {
    return DesktopEntry(bytes, QString()).IsEntry();
}

} // namespace

std::span<const LinkFormat> LinkFormat::All() {
    static const LinkFormat kFormats[] = {
        {.record = {.Name = u"text/html"_s,
                    .Extensions = u".htm;.html"_s,
                    .MacType = u"TEXT"_s,
                    .MacCreator = u"VoRi"_s,
                    .MimeType = {}, // empty in every record: mimeType below is the desktop's
                    .Imported = true,
                    .ConformsTo = {},
                    .UTI = u"public.html"_s},
         .mimeType = u"text/html"_s,
         .openerOnDesktop = false, // web pages stay with the browser
         .hasContent = nullptr,
         .read = &ReadLinkText,
         // Saved web pages keep the ending of the page they came from.
         .titleEndings = {u".htm"_s, u".html"_s, u".shtml"_s, u".php"_s, u".asp"_s},
         .becomesDocument = true,
         .writtenAs = WrittenFormat::Html,
         .update = &LinkDocumentWithLink},
        {.record = {.Name = u"text/webloc"_s,
                    .Extensions = u".webloc"_s,
                    .MacType = u"????"_s,
                    .MacCreator = u"VoRi"_s,
                    .MimeType = {}, // empty in every record: mimeType below is the desktop's
                    .Imported = true,
                    .ConformsTo = {},
                    .UTI = u"com.apple.webloc"_s},
         .mimeType = u"application/x-webloc"_s,
         .openerOnDesktop = true,
         // The binary form by its signature; the XML form by its name, read as text.
         .hasContent = &IsBinaryPropertyList,
         .read = &ReadWebLocation,
         .titleEndings = {u".webloc"_s},
         .becomesDocument = false,
         .writtenAs = WrittenFormat::Webloc,
         .update = &WebLocationWithLink},
        {.record = {.Name = u"text/website"_s,
                    .Extensions = u".website"_s,
                    .MacType = u"????"_s,
                    .MacCreator = u"VoRi"_s,
                    .MimeType = {}, // empty in every record: mimeType below is the desktop's
                    .Imported = true,
                    .ConformsTo = {},
                    .UTI = u"dk.pindlo.website"_s},
         .mimeType = u"application/x-pindlo-website"_s,
         .openerOnDesktop = true,
         .hasContent = nullptr,
         .read = &ReadLinkText,
         .titleEndings = {u".website"_s},
         .becomesDocument = false,
         .writtenAs = WrittenFormat::Website,
         .update = &InternetShortcutWithLink},
        {.record = {.Name = u"text/url"_s,
                    .Extensions = u".url"_s,
                    .MacType = u"????"_s,
                    .MacCreator = u"VoRi"_s,
                    .MimeType = {}, // empty in every record: mimeType below is the desktop's
                    .Imported = true,
                    .ConformsTo = {},
                    .UTI = u"dk.pindlo.url"_s},
         .mimeType = u"application/x-mswinurl"_s,
         .openerOnDesktop = true,
         .hasContent = nullptr,
         .read = &ReadLinkText,
         .titleEndings = {u".url"_s},
         .becomesDocument = false,
         .writtenAs = WrittenFormat::Url,
         .update = &InternetShortcutWithLink},
        {.record = {.Name = u"text/desktop"_s,
                    .Extensions = u".desktop"_s,
                    .MacType = u"????"_s,
                    .MacCreator = u"VoRi"_s,
                    .MimeType = {}, // empty in every record: mimeType below is the desktop's
                    .Imported = true,
                    .ConformsTo = {},
                    .UTI = u"dk.pindlo.desktop"_s},
         .mimeType = u"application/x-desktop"_s,
         // The type every application's launcher shares: Pindlo must not become their opener.
         .openerOnDesktop = false,
         .hasContent = &IsDesktopEntry,
         .read = &ReadDesktopLinkEntry,
         .titleEndings = {u".desktop"_s},
         .becomesDocument = false,
         .writtenAs = WrittenFormat::Desktop,
         .update = &DesktopEntryWithLink},
    };
    return kFormats;
}

const LinkFormat& LinkFormat::ByName(QStringView fileName) {
    for (const LinkFormat& format : All()) {
        for (const QString& ending : format.record.Extensions.split(u';', Qt::SkipEmptyParts)) {
            if (EndsWith(fileName, ending))
                return format;
        }
    }
    return All().front();
}

QString WithoutTitleEndings(QString title) {
    // Each format's endings, each tested once and in the table's order.
    for (const LinkFormat& format : LinkFormat::All()) {
        for (const QString& ending : format.titleEndings) {
            if (EndsWith(title, ending))
                title.chop(ending.size());
        }
    }
    return title;
}

const LinkFormat& LinkFormat::Of(QStringView fileName, const QByteArray& bytes) {
    for (const LinkFormat& format : All()) {
        if (format.hasContent != nullptr && format.hasContent(bytes))
            return format;
    }
    return ByName(fileName);
}

} // namespace pindlo
