#pragma once
// The Netscape bookmark file in the shape browsers write it, which both kinds of importer take:
// the line-reading ones (upper-case <DT><H3 and <DT><A at the start of a line, upper-case
// attributes in double quotes, ADD_DATE in seconds) and those that parse it as HTML.

#include "Bookmark.h"

#include <QByteArray>

namespace pindlo {

// `entries` in document order (each folder before what it holds).
QByteArray NetscapeBookmarkText(const BookmarkList& entries);

} // namespace pindlo
