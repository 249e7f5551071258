#pragma once
// A bookmark list written as one line per entry, "depth kind title <address> date", so that a
// test compares a whole tree at a glance.

#include "Bookmark.h"

#include <QStringList>

namespace pindlo {

inline QString EntryLine(const BookmarkList& entries, const BookmarkEntry& entry) {
    int depth = 0;
    for (int folder = entry.folder; folder >= 0; folder = entries[size_t(folder)].folder)
        ++depth;
    const QString kind =
        entry.kind == BookmarkEntry::Kind::Folder ? QStringLiteral("F") : QStringLiteral("L");
    QString line = QString(depth * 2, u' ') + kind + u' ' + entry.title;
    if (entry.kind == BookmarkEntry::Kind::Link)
        line += QStringLiteral(" <") + entry.address + u'>';
    if (entry.added > 0)
        line += u' ' + QString::number(entry.added);
    return line;
}

inline QStringList TreeLines(const BookmarkList& entries) {
    QStringList lines;
    for (const BookmarkEntry& entry : entries)
        lines << EntryLine(entries, entry);
    return lines;
}

} // namespace pindlo
