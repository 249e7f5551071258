#include "NetscapeBookmarkWriter.h"

#include "LinkFileText.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

QString DateAttribute(qint64 seconds) {
    return seconds > 0 ? u" ADD_DATE=\""_s + QString::number(seconds) + u'"' : QString();
}

} // namespace

QByteArray NetscapeBookmarkText(const BookmarkList& entries) {
    QString text = u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                   u"<!-- This is an automatically generated file.\n"
                   u"     It will be read and overwritten.\n"
                   u"     DO NOT EDIT! -->\n"
                   u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                   u"<TITLE>Bookmarks</TITLE>\n"
                   u"<H1>Bookmarks</H1>\n"
                   u"<DL><p>\n"_s;
    // The folders open around the entry being written; -1 is the top list.
    std::vector<int> open{-1};
    const auto indent = [&open] { return QString(open.size() * 4, u' '); };
    const auto closeOne = [&] {
        open.pop_back();
        text += indent() + u"</DL><p>\n"_s;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const BookmarkEntry& entry = entries[i];
        while (open.size() > 1 && open.back() != entry.folder)
            closeOne();
        if (entry.kind == BookmarkEntry::Kind::Folder) {
            text += indent() + u"<DT><H3"_s + DateAttribute(entry.added) + u'>' +
                    HtmlTextEscaped(entry.title) + u"</H3>\n"_s + indent() + u"<DL><p>\n"_s;
            open.push_back(int(i));
        } else {
            text += indent() + u"<DT><A HREF=\""_s + HtmlTextEscaped(entry.address) + u'"' +
                    DateAttribute(entry.added) + u'>' + HtmlTextEscaped(entry.title) + u"</A>\n"_s;
        }
    }
    while (open.size() > 1)
        closeOne();
    text += u"</DL><p>\n"_s;
    return text.toUtf8();
}

} // namespace pindlo
