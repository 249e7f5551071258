/*
 * Holds the fixed descriptions of three document types and turns them into the filter text that Qt
 * file dialogs expect. Filter derives its patterns from a type's extensions, and OpenFilter and
 * SaveFilter build on it, so a changed extension reaches both dialogs from one place.
 */
#include "FileType.h"

using namespace Qt::StringLiterals;

namespace pindlo {

QString FileType::Filter() const {
    QStringList patterns;
    // Each extension brings its own dot, so ".htm" becomes "*.htm". Empty parts are skipped
    // because a stray semicolon would otherwise add a bare "*", which matches every file.
    for (const QString& extension : Extensions.split(u';', Qt::SkipEmptyParts))
        patterns.append(u'*' + extension);
    return Name + u" (" + patterns.join(u' ') + u')';
}

// The object is built on the first call and lives until the program ends, so callers may keep the
// reference; the other two types work the same way.
const FileType& FileType::Html() {
    static const FileType type{.Name = u"text/html"_s,
                               .Extensions = u".htm;.html"_s,
                               .MacType = u"TEXT"_s,
                               .MacCreator = u"VoRi"_s,
                               .MimeType = {},
                               .Imported = true,
                               .ConformsTo = {},
                               .UTI = u"public.html"_s};
    return type;
}

const FileType& FileType::Webloc() {
    static const FileType type{.Name = u"text/webloc"_s,
                               .Extensions = u".webloc"_s,
                               .MacType = u"????"_s,
                               .MacCreator = u"VoRi"_s,
                               .MimeType = {},
                               .Imported = true,
                               .ConformsTo = {},
                               .UTI = u"com.apple.webloc"_s};
    return type;
}

const FileType& FileType::Website() {
    static const FileType type{.Name = u"text/website"_s,
                               .Extensions = u".website"_s,
                               .MacType = u"????"_s,
                               .MacCreator = u"VoRi"_s,
                               .MimeType = {},
                               .Imported = true,
                               .ConformsTo = {},
                               .UTI = u"dk.pindlo.website"_s};
    return type;
}

// The order counts: a Qt file dialog starts with the first filter unless told otherwise, here the
// HTML one.
QString FileType::OpenFilter() {
    return QStringList{Html().Filter(), Webloc().Filter(), Website().Filter()}.join(u";;");
}

QString FileType::SaveFilter() {
    return Html().Filter();
}

} // namespace pindlo
