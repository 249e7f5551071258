/*
 * Checks the bookmark writer with one small tree in three ways: the text is read back by the
 * program's own reader, each line is matched with the shapes a line-by-line importer expects, and
 * the file on disk is compared with the text in memory. The tree is constant and shared, so the
 * tests can run in any order.
 */
#include "BookmarkFileReader.h"
#include "BookmarkFileWriter.h"
#include "BookmarkText.h"
#include "NetscapeBookmarkWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace pindlo {

void PrintTo(const QStringList& lines, std::ostream* out);

namespace {

using Kind = BookmarkEntry::Kind;

// The last number is the index of the parent folder within this list, -1 for the top level; a date
// of 0 means none. So the first link and "Empty", both with 0, lie in the first folder.
const BookmarkList kTree = {
    {Kind::Folder, u"Tools & <toys>"_s, {}, 1500000000, -1},
    {Kind::Link, u"Line\nbreak \"quoted\""_s, u"https://e.example/?a=1&b=\"2\""_s, 1500000001, 0},
    {Kind::Folder, u"Empty"_s, {}, 0, 0},
    {Kind::Link, u"Top æøå"_s, u"http://top.example/"_s, 0, -1},
};

TEST(BookmarkExport, WhatIsWrittenReadsBackTheSame) {
    const BookmarkRead read = ReadBookmarkBytes(NetscapeBookmarkText(kTree));
    ASSERT_TRUE(std::holds_alternative<BookmarkList>(read));
    // The line break in the title comes back as a blank, because an item has to stay on one line
    // of the file.
    EXPECT_EQ(TreeLines(std::get<BookmarkList>(read)),
              QStringList({u"F Tools & <toys> 1500000000"_s,
                           u"  L Line break \"quoted\" <https://e.example/?a=1&b=\"2\"> 1500000001"_s,
                           u"  F Empty"_s, u"L Top æøå <http://top.example/>"_s}));
}

// What an importer that reads line by line needs of every line: the item's tag at the start
// (after blanks), upper-case names, double-quoted attributes, dates in seconds, one item a line.
struct ShapeRow {
    const char* what;
    const char* pattern;
};

const ShapeRow kLineShapes[] = {
    {"the document type", R"(^<!DOCTYPE NETSCAPE-Bookmark-file-1>$)"},
    {"the character set", R"(^<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">$)"},
    {"a folder", R"(^ *<DT><H3( ADD_DATE="[0-9]{1,12}")?>[^<>\n]*</H3>$)"},
    {"a list opens", R"(^ *<DL><p>$)"},
    {"a link", R"(^ *<DT><A HREF="[^"<>\n]*"( ADD_DATE="[0-9]{1,12}")?>[^<>\n]*</A>$)"},
    {"a list closes", R"(^ *</DL><p>$)"},
};

TEST(BookmarkExport, EveryLineHasAShapeALineReadingImporterKnows) {
    const QStringList lines = QString::fromUtf8(NetscapeBookmarkText(kTree)).split(u'\n', Qt::SkipEmptyParts);
    int folders = 0;
    int links = 0;
    int opens = 0;
    int closes = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The comment at the top, and the two lines that name the file.
        if (line.startsWith(u"<!--"_s)) {
            // Stops on the line that ends the comment, and the outer loop's ++i then steps past
            // it; the bound check ends the search if there is no such line.
            while (i < lines.size() && !lines[i].endsWith(u"-->"_s))
                ++i;
            continue;
        }
        if (line == u"<TITLE>Bookmarks</TITLE>"_s || line == u"<H1>Bookmarks</H1>"_s)
            continue;
        bool known = false;
        for (const ShapeRow& shape : kLineShapes) {
            if (QRegularExpression(QString::fromUtf8(shape.pattern)).match(line).hasMatch()) {
                known = true;
                // The counts depend on the text in `what`, so a row renamed in kLineShapes must be
                // renamed here too.
                folders += QByteArrayView(shape.what) == "a folder";
                links += QByteArrayView(shape.what) == "a link";
                opens += QByteArrayView(shape.what) == "a list opens";
                closes += QByteArrayView(shape.what) == "a list closes";
            }
        }
        EXPECT_TRUE(known) << "line " << i << ": " << line.toStdString();
    }
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(links, 2);
    // One list for the document and one for each of the two folders, the empty one included.
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);
}

TEST(BookmarkExport, WritesTheWholeFileOrTellsWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The result is empty on success and holds a value on failure, so false is the good outcome
    // here.
    EXPECT_FALSE(WriteBookmarkFile(dir.filePath(u"b.html"_s), kTree));
    QFile written(dir.filePath(u"b.html"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), NetscapeBookmarkText(kTree));
    EXPECT_TRUE(WriteBookmarkFile(dir.filePath(u"no such folder/b.html"_s), kTree).has_value());
}

} // namespace
} // namespace pindlo
