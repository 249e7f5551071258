#include "FileType.h"

#include "LinkFormat.h"

namespace pindlo {

namespace {

// The record of the format whose file name ends as `name` does.
const FileType& RecordFor(QStringView name) {
    return LinkFormat::ByName(name).record;
}

} // namespace

QString FileType::Filter() const {
    QStringList patterns;
    for (const QString& extension : Extensions.split(u';', Qt::SkipEmptyParts))
        patterns.append(u'*' + extension);
    return Name + u" (" + patterns.join(u' ') + u')';
}

const FileType& FileType::Html() {
    return RecordFor(u"x.html");
}

const FileType& FileType::Webloc() {
    return RecordFor(u"x.webloc");
}

const FileType& FileType::Website() {
    return RecordFor(u"x.website");
}

QString FileType::OpenFilter() {
    QStringList filters;
    for (const LinkFormat& format : LinkFormat::All())
        filters.append(format.record.Filter());
    return filters.join(u";;");
}

QString FileType::SaveFilter() {
    return Html().Filter();
}

} // namespace pindlo
