/*
 * Feeds small texts, bytes and files to the bookmark readers and compares the result, written as
 * lines, with what is expected. Many inputs are rows of tables: a test takes each row through Read
 * and Lines, so that a tree and a refusal are both compared as a list of strings. The other tests
 * build their input in code, for deep nesting, a title of a megabyte or a file over the size
 * limit, or read an export from disk.
 */
#include "BookmarkFileReader.h"
#include "BookmarkText.h"
#include "FirefoxBackup.h"
#include "NetscapeBookmarkReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <lz4.h>

using namespace Qt::StringLiterals;

namespace pindlo {

// Stays outside the unnamed namespace, because other test files declare it and need a definition
// they can link to.
void PrintTo(const QStringList& lines, std::ostream* out) {
    *out << "\n" << lines.join(u'\n').toStdString();
}

namespace {

BookmarkRead Read(const QByteArray& bytes) {
    return ReadBookmarkBytes(bytes);
}

// A problem becomes its number in the enum, so the expected values depend on the order of
// BookmarkProblem. As the tests use them, 0 is a path with no regular file, 1 is too large, 2 an
// unknown format, 3 damaged content and 4 nesting that is too deep.
QStringList Lines(const BookmarkRead& read) {
    if (const auto* problem = std::get_if<BookmarkProblem>(&read))
        return {u"problem "_s + QString::number(int(*problem))};
    return TreeLines(std::get<BookmarkList>(read));
}

// Builds a compressed backup: 8 bytes of signature, the stated size as 4 bytes with the lowest
// first, then the LZ4 block. The size is a parameter of its own so that rows can state one that
// does not fit the content.
QByteArray MozLz4(const QByteArray& text, quint32 statedSize) {
    // The bound is the most the block can take up, so compression does not run out of room;
    // first(size) below cuts off the unused rest.
    QByteArray block(LZ4_compressBound(int(text.size())), Qt::Uninitialized);
    const int size =
        LZ4_compress_default(text.constData(), block.data(), int(text.size()), int(block.size()));
    // The length is given because the signature ends with a zero byte, which would otherwise be
    // taken for the end of the string.
    QByteArray header("mozLz40\0", 8);
    char stated[4];
    qToLittleEndian(statedSize, stated);
    return header + QByteArray(stated, 4) + block.first(size);
}

struct ReadRow {
    const char* what;
    QByteArray bytes;
    QStringList expected;
};

// Dates are microseconds since 1601, as text: 13230000000000000 / 1000000 - 11644473600 =
// 1585526400 seconds since 1970. The link with a number for its name and a list for its address
// stays in the result with both empty, and the "other" root, which has no children, leaves no
// line.
const QByteArray kChromium = R"({"roots": {
  "bookmark_bar": {"type": "folder", "name": "Bookmarks bar", "date_added": "13230000000000000", "children": [
     {"type": "url", "name": "Example", "url": "https://example.org/", "date_added": "13230000001000000"},
     {"type": "folder", "name": "Inner", "children": [{"type": "url", "name": "In", "url": "http://in.example/"}]}]},
  "other": {"type": "folder", "name": "Other bookmarks", "children": []},
  "synced": {"type": "folder", "name": "Mobile bookmarks", "children": [
     {"type": "url", "name": 5, "url": ["wrong"]}, {"type": "url", "name": "Phone", "url": "https://m.example/"}]}},
  "version": 1})";

// Dates are microseconds since 1970, so 1600000000000000 becomes 1600000000. The menu's items come
// out at the top level without a folder around them, the toolbar's in one named "Bookmarks
// Toolbar", and the separator and the empty root leave nothing. Two links share the id 7, and both
// must be kept.
const QByteArray kFirefox = R"({"guid": "root________", "title": "", "root": "placesRoot",
  "type": "text/x-moz-place-container", "children": [
  {"title": "menu", "root": "bookmarksMenuFolder", "type": "text/x-moz-place-container", "children": [
     {"title": "Mozilla", "type": "text/x-moz-place", "uri": "https://www.mozilla.org/", "dateAdded": 1600000000000000},
     {"type": "text/x-moz-place-separator"},
     {"title": "Tools", "type": "text/x-moz-place-container", "dateAdded": 1600000001000000, "children": [
        {"title": "Search", "type": "text/x-moz-place", "uri": "https://search.example/", "id": 7},
        {"title": "Same id", "type": "text/x-moz-place", "uri": "https://again.example/", "id": 7}]}]},
  {"title": "toolbar", "root": "toolbarFolder", "type": "text/x-moz-place-container", "children": [
     {"title": "Bar", "type": "text/x-moz-place", "uri": "https://bar.example/"}]},
  {"title": "unfiled", "root": "unfiledBookmarksFolder", "type": "text/x-moz-place-container", "children": []}]})";

// The rows use kFirefox while they are set up, so it must stay defined above them. In the first
// row the icon's value has a ">" within its quotes, which must not end the tag. In the second, a
// date of 1600000000000 is taken as milliseconds and gives 1600000000, while 12 stays 12. A stated
// size that does not match the content is refused whether too high or too low. The last row has 11
// bytes, one short of the signature and size.
const ReadRow kReadRows[] = {
    {"as browsers write it",
     "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
     "charset=UTF-8\">\n"
     "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
     "    <DT><H3 ADD_DATE=\"1600000000\" LAST_MODIFIED=\"1\">Folder &amp; more</H3>\n    <DL><p>\n"
     "        <DT><A HREF=\"https://example.org/?a=1&amp;b=2\" ADD_DATE=\"1600000001\" "
     "ICON=\"data:x>y\">Example</A>\n"
     "        <DD>A description\n"
     "    </DL><p>\n    <HR>\n    <DT><A HREF=\"javascript:alert(1)\">Bookmarklet</A>\n</DL><p>\n",
     {u"F Folder & more 1600000000"_s, u"  L Example <https://example.org/?a=1&b=2> 1600000001"_s,
      u"L Bookmarklet <javascript:alert(1)>"_s}},
    {"any letter case, single quotes, bare values",
     "<!doctype netscape-bookmark-file-1><dl><dt><h3 add_date=12>F</h3><dl><dt><a href='http://a.example/' "
     "add_date=1600000000000>A</a></dl></dl>",
     {u"F F 12"_s, u"  L A <http://a.example/> 1600000000"_s}},
    {"closing tags missing: a list runs to the end",
     "<DL><DT><H3>Outer<DL><DT><A HREF=\"http://x.example/\">X<DT><H3>Empty</H3><DT><A "
     "HREF=\"http://y.example/\">Y",
     {u"F Outer"_s, u"  L X <http://x.example/>"_s, u"  F Empty"_s, u"  L Y <http://y.example/>"_s}},
    {"a comment hides what it holds",
     "<DL><!-- <DT><A HREF=\"http://hidden.example/\">H</A> --><DT><A "
     "HREF=\"http://shown.example/\">S</A></DL>",
     {u"L S <http://shown.example/>"_s}},
    {"invalid UTF-8 becomes replacement characters",
     "<DL><DT><A HREF=\"http://u.example/\">a\xFF\xFE b</A></DL>",
     {u"L a\uFFFD\uFFFD b <http://u.example/>"_s}},
    {"Chromium's Bookmarks file",
     kChromium,
     {u"F Bookmarks bar 1585526400"_s, u"  L Example <https://example.org/> 1585526401"_s, u"  F Inner"_s,
      u"    L In <http://in.example/>"_s, u"F Mobile bookmarks"_s, u"  L  <>"_s,
      u"  L Phone <https://m.example/>"_s}},
    {"a Firefox backup",
     kFirefox,
     {u"L Mozilla <https://www.mozilla.org/> 1600000000"_s, u"F Tools 1600000001"_s,
      u"  L Search <https://search.example/>"_s, u"  L Same id <https://again.example/>"_s,
      u"F Bookmarks Toolbar"_s, u"  L Bar <https://bar.example/>"_s}},
    {"a Firefox backup, compressed",
     MozLz4(kFirefox, quint32(kFirefox.size())),
     {u"L Mozilla <https://www.mozilla.org/> 1600000000"_s, u"F Tools 1600000001"_s,
      u"  L Search <https://search.example/>"_s, u"  L Same id <https://again.example/>"_s,
      u"F Bookmarks Toolbar"_s, u"  L Bar <https://bar.example/>"_s}},
    {"JSON of another kind", "{\"a\": [1, 2]}", {u"problem 2"_s}},
    {"plain text", "just some words", {u"problem 2"_s}},
    {"JSON cut short", "{\"roots\": {\"bookmark_bar\": ", {u"problem 3"_s}},
    {"a compressed backup that claims more than it holds",
     MozLz4(kFirefox, quint32(kFirefox.size() + 10)),
     {u"problem 3"_s}},
    {"a compressed backup that claims less than it holds",
     MozLz4(kFirefox, quint32(kFirefox.size() - 10)),
     {u"problem 3"_s}},
    {"a compressed backup that claims 4 GB", MozLz4(kFirefox, 0xFFFFFFFFu), {u"problem 1"_s}},
    {"a compressed backup that claims 100 MB for a few bytes",
     MozLz4(kFirefox, 100u * 1024 * 1024),
     {u"problem 3"_s}},
    {"a compressed backup without its block", QByteArray("mozLz40\0\x10\0\0", 11), {u"problem 3"_s}},
};

TEST(BookmarkReaders, ReadEachFormat) {
    for (const ReadRow& row : kReadRows) {
        SCOPED_TRACE(row.what);
        // Indentation is part of each line, two blanks for each folder level, so the right title
        // in the wrong folder fails.
        EXPECT_EQ(Lines(Read(row.bytes)), row.expected);
    }
}

// The JSON formats are read as the text streams: members in any order, a name given twice (the
// last counts), what a link or an unknown object holds, every shape of date and string.
const ReadRow kStreamRows[] = {
    {"Chromium's members as Chromium writes them, children first; roots in another order",
     R"({"checksum": "x", "roots": {
       "synced": {"children": [{"date_added": "13230000001000000", "name": "S", "type": "url",
                                "url": "https://s.example/"}], "name": "Mobile", "type": "folder"},
       "other": {"children": [], "name": "Other", "type": "folder"},
       "bookmark_bar": {"children": [{"children": [{"name": "In", "type": "url", "url": "http://in.example/"}],
          "date_added": "13230000000000000", "meta_info": {"x": [1, {"y": null}]}, "name": "Inner",
          "type": "folder"}], "name": "Bar", "type": "folder"}}, "version": 1})",
     {u"F Bar"_s, u"  F Inner 1585526400"_s, u"    L In <http://in.example/>"_s, u"F Mobile"_s,
      u"  L S <https://s.example/> 1585526401"_s}},
    {"a name given twice: the last counts, a root's and the children's too",
     R"({"roots": {"bookmark_bar": {"type": "folder", "name": "First", "name": "Bar",
         "children": [{"type": "url", "name": "Gone", "url": "http://gone.example/"}],
         "children": [{"type": "url", "url": "http://kept.example/", "name": "Kept"}]},
       "other": {"type": "folder", "name": "Old", "children": [{"type": "url", "url": "http://o.example/"}]},
       "other": 5}})",
     {u"F Bar"_s, u"  L Kept <http://kept.example/>"_s}},
    {"what a link or a separator holds is not read; a places root within a folder gives its items to it",
     R"({"root": "placesRoot", "children": [
       {"type": "text/x-moz-place", "title": "Link", "uri": "http://l.example/",
        "children": [{"type": "text/x-moz-place", "title": "In a link", "uri": "http://no.example/"}]},
       {"type": "text/x-moz-place-separator",
        "children": [{"type": "text/x-moz-place", "title": "In a separator", "uri": "http://no.example/"}]},
       {"type": "text/x-moz-place-container", "title": "Folder", "children": [
         {"type": "text/x-moz-place-container", "root": "placesRoot",
          "children": [{"type": "text/x-moz-place", "title": "Through", "uri": "http://t.example/"}]},
         {"type": "text/x-moz-place", "title": "After", "uri": "http://a.example/"}]}],
      "type": "text/x-moz-place-container"})",
     {u"L Link <http://l.example/>"_s, u"F Folder"_s, u"  L Through <http://t.example/>"_s,
      u"  L After <http://a.example/>"_s}},
    {"Firefox's dates: whole numbers in any notation, nothing else",
     R"({"type": "text/x-moz-place-container", "children": [
       {"type": "text/x-moz-place", "title": "A", "uri": "http://a.example/", "dateAdded": 1.6e15},
       {"type": "text/x-moz-place", "title": "B", "uri": "http://b.example/", "dateAdded": "1600000000000000"},
       {"type": "text/x-moz-place", "title": "C", "uri": "http://c.example/", "dateAdded": 1600000000000000.5},
       {"type": "text/x-moz-place", "title": "D", "uri": "http://d.example/", "dateAdded": -5000000},
       {"type": "text/x-moz-place", "title": "E", "uri": "http://e.example/", "dateAdded": 1e400},
       {"type": "text/x-moz-place", "title": "F", "uri": "http://f.example/", "dateAdded": 1600000000000000}]})",
     {u"F "_s, u"  L A <http://a.example/> 1600000000"_s, u"  L B <http://b.example/>"_s,
      u"  L C <http://c.example/>"_s, u"  L D <http://d.example/>"_s, u"  L E <http://e.example/>"_s,
      u"  L F <http://f.example/> 1600000000"_s}},
    {"escapes, surrogate pairs, a lone surrogate, blanks around, a raw tab as Qt let it through",
     "{\"roots\": {\"other\": {\"type\": \"folder\", \"name\": \"O\", \"children\": [{\"type\": \"url\", "
     "\"name\": \" \\t Caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\ud800x\\n\", \"url\": "
     "\"https:\\/\\/e.example\\/\"}, {\"type\": \"url\", \"name\": \"a\tb\", \"url\": "
     "\"http://t.example/\"}]}}}",
     {u"F O"_s, u"  L Caf\u00e9 \U0001F600 \"q\" \uFFFDx <https://e.example/>"_s,
      u"  L a\tb <http://t.example/>"_s}},
    {"JSON nested deeper than 1,024 anywhere",
     R"({"roots": {}, "x": )" + QByteArray("[").repeated(1100) + QByteArray("]").repeated(1100) + "}",
     {u"problem 4"_s}},
    {"text after the JSON", R"({"roots": {}} x)", {u"problem 3"_s}},
    {"JSON that is not UTF-8",
     "{\"roots\": {\"other\": {\"type\": \"folder\", \"name\": \"\xFF\"}}}",
     {u"problem 3"_s}},
    {"a Chromium file without roots", R"({"roots": {}})", {}},
};

// A folder's `name` and `type` may follow its `children`, so items can arrive before it is known
// what holds them. The bar comes out first although the text begins with "synced". When `children`
// is repeated, the items of the earlier one must go, and a later "other" of 5 removes the folder
// read before it.
TEST(BookmarkReaders, JsonIsReadAsItStreams) {
    // In the row of Firefox dates, 1.6e15 is a whole number and gives 1600000000. A fraction, a
    // negative number, a number in quotes and 1e400, which is beyond the range of a double, give
    // no date, but their links stay. In the row of escapes, a surrogate pair becomes one
    // character, a lone half becomes U+FFFD, and blanks at both ends of the title go.
    for (const ReadRow& row : kStreamRows) {
        SCOPED_TRACE(row.what);
        // The row with 1,100 brackets has them in an unknown member, so the depth limit must count
        // what is otherwise passed over. An empty `roots` is no problem and gives an empty list.
        EXPECT_EQ(Lines(Read(row.bytes)), row.expected);
    }
}

TEST(BookmarkReaders, FoldersNestedTooDeepAreRefusedWhole) {
    QByteArray html = "<DL>";
    for (int i = 0; i < 10'000; ++i)
        html += "<DT><H3>F</H3><DL>";
    // One problem and no entries: the folders above the limit are not handed out as part of a
    // tree.
    EXPECT_EQ(Lines(Read(html)), QStringList{u"problem 4"_s});
    QByteArray json = R"({"roots": {"bookmark_bar": )";
    // Each folder is an object and an array, so 100 of them within the two outer objects make 202
    // levels of JSON. That is well below 1,024, so it is the limit on folders that refuses them.
    for (int i = 0; i < 100; ++i)
        json += R"({"type": "folder", "name": "F", "children": [)";
    // Everything is closed properly, so that broken JSON, problem 3, cannot be the reason.
    for (int i = 0; i < 100; ++i)
        json += "]}";
    json += "}}";
    EXPECT_EQ(Lines(Read(json)), QStringList{u"problem 4"_s});
    // Just within the limit is read.
    QByteArray deep = "<DL>";
    // Exactly as deep as the limit, so a depth check that is off by one fails here.
    for (int i = 0; i < BookmarkLimits::kDeepestFolder; ++i)
        deep += "<DT><H3>F</H3><DL>";
    ASSERT_TRUE(std::holds_alternative<BookmarkList>(Read(deep)));
    // Each level is one folder and there are no links, so the list is as long as the tree is deep.
    EXPECT_EQ(std::get<BookmarkList>(Read(deep)).size(), size_t(BookmarkLimits::kDeepestFolder));
}

TEST(BookmarkReaders, HugeTitlesAndUnclosedQuotesEndWithTheInput) {
    const QByteArray title(1024 * 1024, 'x');
    const BookmarkRead read = Read("<DL><DT><A HREF=\"http://t.example/\">" + title);
    ASSERT_TRUE(std::holds_alternative<BookmarkList>(read));
    // All 1,048,576 characters must come through; the title ends only where the input does.
    EXPECT_EQ(std::get<BookmarkList>(read).front().title.size(), title.size());
    // Without a closing quote the address runs to the end of the input. The title is empty, hence
    // the two blanks after the L.
    EXPECT_EQ(Lines(Read("<DL><DT><A HREF=\"http://never.closes")),
              QStringList{u"L  <http://never.closes>"_s});
}

TEST(BookmarkReaders, FilesThatAreNoRegularFileOrTooLargeAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(Lines(ReadBookmarkFile(dir.path())), QStringList{u"problem 0"_s});
    EXPECT_EQ(Lines(ReadBookmarkFile(dir.filePath(u"missing"_s))), QStringList{u"problem 0"_s});
    QFile large(dir.filePath(u"large.html"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // One byte over the limit, so the size alone has to refuse the file, whatever its ending says.
    ASSERT_TRUE(large.resize(BookmarkLimits::kLargestFile + 1)); // sparse: no disk space used
    large.close();
    EXPECT_EQ(Lines(ReadBookmarkFile(large.fileName())), QStringList{u"problem 1"_s});
}

TEST(BookmarkReaders, ReadsARealBrowsersExport) {
    // PINDLO_REAL_DATA has to be a string literal, as the compiler joins it with the rest of the
    // path.
    const QString path = QStringLiteral(PINDLO_REAL_DATA "/bookmarks/firefox-2020-osint.html");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no real bookmarks export at " << path.toStdString();
    const BookmarkRead read = ReadBookmarkFile(path);
    ASSERT_TRUE(std::holds_alternative<BookmarkList>(read));
    const BookmarkList& entries = std::get<BookmarkList>(read);
    int links = 0;
    for (const BookmarkEntry& entry : entries)
        links += entry.kind == BookmarkEntry::Kind::Link;
    // With the 25 entries that are not links, the file holds 348 in all.
    EXPECT_EQ(links, 323);
    EXPECT_EQ(int(entries.size()) - links, 25);
    // The reader keeps a "place:" address as it is; skipping such links is left to the import.
    EXPECT_EQ(EntryLine(entries, entries.front()),
              u"L Recent Tags <place:type=6&sort=14&maxResults=10> 1529523645"_s);
}

} // namespace
} // namespace pindlo
