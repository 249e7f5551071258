/*
 * Builds Qt name-filter text from a type's semicolon-separated extensions.
 */
#include "FileType.h"

#include <QStringList>

namespace pindlo {

QString FileType::Patterns() const {
    QStringList patterns;
    // Without SkipEmptyParts, a trailing ";" would add a bare "*", which matches every file.
    for (const QString& extension : Extensions.split(u';', Qt::SkipEmptyParts))
        patterns.append(u'*' + extension);
    return patterns.join(u' ');
}

QString FileType::Filter() const {
    return Name + u" (" + Patterns() + u')';
}

} // namespace pindlo
