/*
 * Runs bookmark lists through the import into temporary folders and looks at what is on disk
 * afterwards: names, dates, contents and the list of skipped entries. An import is built from a
 * list and a target folder, started once, and then stepped until Step returns false; only then is
 * its summary complete. Some tests also read the made tree with FolderBookmarks, and the last two
 * write that as export text and parse it again, so that a loss anywhere on the way shows up.
 */
#include "BookmarkImport.h"
#include "BookmarkFileReader.h"
#include "BookmarkText.h"
#include "FolderBookmarks.h"
#include "LinkFileText.h"
#include "LinkFileWriter.h"
#include "NetscapeBookmarkWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace pindlo {

void PrintTo(const QStringList& lines, std::ostream* out);

namespace {

using Kind = BookmarkEntry::Kind;

// Every file and folder below `root`, with its modification time, one line each.
QStringList DiskLines(const QString& root) {
    QStringList lines;
    // A stack of folders still to list, in place of recursion; the order it gives does not matter,
    // as the lines are sorted at the end.
    std::vector<QString> waiting{root};
    while (!waiting.empty()) {
        const QString folder = waiting.back();
        waiting.pop_back();
        for (const QFileInfo& info :
             QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            // Cuts off `root` and the slash after it, so `root` must be an absolute path without a
            // slash at its end.
            lines << info.absoluteFilePath().mid(root.size() + 1) + u' ' +
                         QString::number(info.lastModified().toSecsSinceEpoch());
            if (info.isDir())
                waiting.push_back(info.absoluteFilePath());
        }
    }
    // QString compares code units, so "Daily 2.html" sorts before "Daily.html": a blank is less
    // than a dot. Expected lists have to be written in that order.
    lines.sort();
    return lines;
}

// Parents are given by index and come before what they hold: both "Daily" links and "Deeper /
// still" are in entry 0, the quoted title in entry 3. "Top" has to stay last and at the top level,
// as a test takes it with back() into a list of its own, where another parent index would no
// longer fit.
const BookmarkList kTree = {
    {Kind::Folder, u"News"_s, {}, 1500000000, -1},
    {Kind::Link, u"Daily"_s, u"https://daily.example/"_s, 1500000001, 0},
    {Kind::Link, u"Daily"_s, u"https://daily.example/other"_s, 1500000002, 0},
    {Kind::Folder, u"Deeper / still"_s, {}, 1500000003, 0},
    {Kind::Link, u"A \"quoted\" <title> & more"_s, u"http://quoted.example/?a=1&b=2"_s, 1500000004, 3},
    {Kind::Link, u"Bookmarklet"_s, u"javascript:alert(1)"_s, 0, -1},
    {Kind::Link, u"Query"_s, u"place:sort=8"_s, 0, -1},
    {Kind::Link, u"Top"_s, u"www.top.example"_s, 1500000005, -1},
};

TEST(BookmarkImport, MakesTheTreeWithNamesAndDatesAndSkipsUnsafeAddresses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(u"made/here"_s);
    BookmarkImport import(kTree, target);
    ASSERT_FALSE(import.Start());
    // Small steps make the import stop and go on several times, so what it keeps between calls is
    // tested too.
    while (import.Step(2)) {
    }
    EXPECT_EQ(import.Done(), import.Total());
    EXPECT_EQ(import.Summary().links, 4);
    EXPECT_EQ(import.Summary().folders, 2);
    ASSERT_EQ(import.Summary().skipped.size(), 2u);
    EXPECT_EQ(import.Summary().skipped[0].address, u"javascript:alert(1)"_s);
    EXPECT_EQ(import.Summary().skipped[1].address, u"place:sort=8"_s);
    // The folders have their own dates although files were made in them. Making a file changes its
    // folder's modification time, so a folder's date lasts only if it is set after its contents
    // are written.
    EXPECT_EQ(DiskLines(target), QStringList({
                                     u"News 1500000000"_s,
                                     u"News/Daily 2.html 1500000002"_s,
                                     u"News/Daily.html 1500000001"_s,
                                     u"News/Deeper - still 1500000003"_s,
                                     u"News/Deeper - still/A -quoted- -title- & more.html 1500000004"_s,
                                     u"Top.html 1500000005"_s,
                                 }));
}

// Addresses of other schemes are skipped with their reason, never given "http://"; a host with
// its port is an address without a scheme.
TEST(BookmarkImport, OnlyWebAddressesAreWritten) {
    const struct {
        QString address;
        QString written; // the address in the link file; "" = skipped
    } rows[] = {
        {u"mailto:a@example.org"_s, {}},
        {u"MAILTO:a@example.org"_s, {}},
        {u"ftp://files.example/pub/"_s, {}},
        {u"file:///etc/passwd"_s, {}},
        {u"data:text/html,<b>x</b>"_s, {}},
        {u"about:blank"_s, {}},
        {u"news:comp.lang.c++"_s, {}},
        {u"tel:+4512345678"_s, {}},
        {u"git+ssh://host.example/repo"_s, {}},
        {u"http://plain.example/"_s, u"http://plain.example/"_s},
        {u"HTTPS://caps.example/"_s, u"HTTPS://caps.example/"_s},
        {u"www.bare.example"_s, u"http://www.bare.example"_s},
        {u"www.ported.example:8080/page"_s, u"http://www.ported.example:8080/page"_s},
        {u"ported.example:8080"_s, u"http://ported.example:8080"_s},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BookmarkList entries;
    // The size before each push is the row's index, so row 9 becomes "Link 9.url" and the loop
    // below finds its file by number.
    for (const auto& row : rows)
        entries.push_back({Kind::Link, u"Link "_s + QString::number(entries.size()), row.address, 0, -1});
    BookmarkImport import(entries, dir.path(), LinkFormatId::Url);
    ASSERT_FALSE(import.Start());
    while (import.Step(100)) {
    }
    // Skipped entries are expected in the order of the list, so one counter walks through them
    // beside the rows.
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].address.toStdString());
        QFile file(dir.filePath(u"Link "_s + QString::number(i) + u".url"_s));
        if (rows[i].written.isEmpty()) {
            EXPECT_FALSE(file.exists());
            ASSERT_LT(skipped, import.Summary().skipped.size());
            const SkippedBookmark& entry = import.Summary().skipped[skipped++];
            EXPECT_EQ(entry.address, rows[i].address);
            EXPECT_EQ(entry.reason, SkippedBookmark::Reason::UnsafeAddress);
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The line end is part of what is searched for; without it, an address with something
        // added at its end would pass.
        EXPECT_TRUE(file.readAll().contains(QByteArray("URL=" + rows[i].written.toUtf8() + "\r\n")));
    }
    // No skipped entry may be left without a row: 9 of the 14 are skipped, which leaves 5 links.
    EXPECT_EQ(import.Summary().skipped.size(), skipped);
    EXPECT_EQ(import.Summary().links, int(std::size(rows) - skipped));
}

TEST(BookmarkImport, NeverWritesOverAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile mine(dir.filePath(u"Top.html"_s));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    ASSERT_EQ(mine.write("mine"), 4);
    mine.close();
    BookmarkImport import({kTree.back()}, dir.path());
    ASSERT_FALSE(import.Start());
    EXPECT_FALSE(import.Step(10));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"Top 2.html"_s)));
}

// A drive that ignores letter case takes "Title" and "title" for one name, so each gets its own;
// names on disk, files' and folders', are passed over; nothing but the link files is left behind.
TEST(BookmarkImport, EachNameOnceIgnoringCaseAndWhatIsOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "Folder" is made as a plain file here, and still the bookmark folder of that name has to
    // become "Folder 2".
    for (const QString& name : {u"On disk.html"_s, u"Folder"_s}) {
        QFile taken(dir.filePath(name));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    // The three spellings of one title share one numbering: the first keeps its name, then come
    // "title 2" and "TITLE 3". "Inside" belongs to entry 4, so it must follow that folder to its
    // new name.
    const BookmarkList entries = {
        {Kind::Link, u"Title"_s, u"https://a.example/"_s, 0, -1},
        {Kind::Link, u"title"_s, u"https://b.example/"_s, 0, -1},
        {Kind::Link, u"TITLE"_s, u"https://c.example/"_s, 0, -1},
        {Kind::Link, u"On disk"_s, u"https://d.example/"_s, 0, -1},
        {Kind::Folder, u"Folder"_s, {}, 0, -1},
        {Kind::Link, u"Inside"_s, u"https://e.example/"_s, 0, 4},
    };
    BookmarkImport import(entries, dir.path());
    ASSERT_FALSE(import.Start());
    EXPECT_FALSE(import.Step(10));
    // A name already taken leads to a number after it, not to a skipped entry.
    EXPECT_TRUE(import.Summary().skipped.empty());
    QStringList names; // hidden ones too: a part file left over would be one
    QDirIterator all(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        names << all.next().mid(dir.path().size() + 1);
    names.sort();
    EXPECT_EQ(names, QStringList({u"Folder"_s, u"Folder 2"_s, u"Folder 2/Inside.html"_s, u"On disk 2.html"_s,
                                  u"On disk.html"_s, u"TITLE 3.html"_s, u"Title.html"_s, u"title 2.html"_s}));
}

TEST(BookmarkImport, AFolderThatCannotBeMadeSkipsWhatItHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Some users, such as root, can write whatever the permissions say, and then the import would
    // succeed.
    if (QFileInfo(dir.path()).isWritable())
        GTEST_SKIP() << "running as a user whom permissions do not stop";
    BookmarkImport import(kTree, dir.path());
    // Start reports no problem, as the target itself exists; the failures show up entry by entry
    // in the summary.
    ASSERT_FALSE(import.Start());
    EXPECT_FALSE(import.Step(100));
    EXPECT_EQ(import.Summary().links, 0);
    // That is 8 - 2 = 6, as many as kTree has links.
    EXPECT_EQ(import.Summary().skipped.size(), kTree.size() - 2); // the inner folder is not tried
    // Gives write permission back before `dir` goes out of scope, since its destructor removes the
    // folder.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(BookmarkImport, RoundTripKeepsTreeTitlesAddressesAndDates) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    BookmarkImport import(kTree, dir.path());
    ASSERT_FALSE(import.Start());
    while (import.Step(3)) {
    }
    FolderBookmarks walk(dir.path());
    while (walk.Step(1)) {
    }
    EXPECT_TRUE(walk.Skipped().empty());
    // Folders first, then files, by name; the folder's name is what its file system allowed.
    EXPECT_EQ(TreeLines(walk.Entries()),
              QStringList({u"F News 1500000000"_s, u"  F Deeper - still 1500000003"_s,
                           u"    L A \"quoted\" <title> & more <http://quoted.example/?a=1&b=2> 1500000004"_s,
                           u"  L Daily <https://daily.example/other> 1500000002"_s,
                           u"  L Daily <https://daily.example/> 1500000001"_s,
                           u"L Top <http://www.top.example> 1500000005"_s}));
}

// A file that cannot be opened gives the same result as an empty one, so this is of use only for
// comparing with content that is not empty.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BookmarkImport, EveryFormatIsMadeWithItsEndingAndReadsBackAsTheSameTree) {
    const BookmarkList tree = {
        {Kind::Folder, u"News"_s, {}, 1500000000, -1},
        {Kind::Link, u"Daily"_s, u"https://daily.example/"_s, 1500000001, 0},
        {Kind::Link, u"Bookmarklet"_s, u"javascript:alert(1)"_s, 0, 0},
        {Kind::Link, u"Top"_s, u"www.top.example"_s, 1500000005, -1},
    };
    for (const LinkFormatId format : kLinkFormatIds) {
        const QString ending = u'.' + LinkFormat::Row(format).ending;
        SCOPED_TRACE(LinkFormat::Row(format).name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Never over a file already there, whatever the format.
        QFile mine(dir.filePath(u"Top"_s + ending));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        ASSERT_EQ(mine.write("mine"), 4);
        mine.close();

        // This import goes into a subfolder, out of the way of the file made above, so "Top" gets
        // its plain name. Only the second import, at the end of the loop, meets that file.
        BookmarkImport import(tree, dir.filePath(u"made"_s), format);
        ASSERT_FALSE(import.Start());
        while (import.Step(1)) {
        }
        EXPECT_EQ(import.Summary().links, 2);
        EXPECT_EQ(import.Summary().skipped.size(), 1u);
        EXPECT_EQ(DiskLines(dir.filePath(u"made"_s)),
                  QStringList({u"News 1500000000"_s, u"News/Daily"_s + ending + u" 1500000001"_s,
                               u"Top"_s + ending + u" 1500000005"_s}));
        EXPECT_EQ(Contents(dir.filePath(u"made/News/Daily"_s + ending)),
                  LinkFileBytes(format, u"https://daily.example/"_s, u"Daily"_s));

        FolderBookmarks walk(dir.filePath(u"made"_s));
        while (walk.Step(1)) {
        }
        EXPECT_TRUE(walk.Skipped().empty());
        EXPECT_EQ(TreeLines(walk.Entries()),
                  QStringList({u"F News 1500000000"_s, u"  L Daily <https://daily.example/> 1500000001"_s,
                               u"L Top <http://www.top.example> 1500000005"_s}));

        BookmarkImport again({tree.back()}, dir.path(), format);
        ASSERT_FALSE(again.Start());
        EXPECT_FALSE(again.Step(10));
        EXPECT_EQ(Contents(dir.filePath(u"Top"_s + ending)), QByteArray("mine"));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"Top 2"_s + ending)));
    }
}

// The folder tree made from `tree` and exported again, as the export's reader gives it back.
BookmarkList ImportedAndExported(const BookmarkList& tree, const QString& folder, qsizetype* links) {
    BookmarkImport import(tree, folder);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that has to return one.
    EXPECT_FALSE(import.Start());
    while (import.Step(50)) {
    }
    *links = import.Summary().links;
    // The walk lists whatever is on disk, so `folder` has to be empty before the import, or older
    // files would join the result.
    FolderBookmarks walk(folder);
    while (walk.Step(50)) {
    }
    EXPECT_TRUE(walk.Skipped().empty());
    const BookmarkRead read = ReadBookmarkBytes(NetscapeBookmarkText(walk.Entries()));
    // Export text that cannot be read gives an empty list, so callers must check that something
    // came back.
    return std::holds_alternative<BookmarkList>(read) ? std::get<BookmarkList>(read) : BookmarkList();
}

// A title goes through its link document and the export exactly as the bookmark had it: its
// blanks, its "&", and text that looks like a reference.
TEST(BookmarkImport, TitlesComeBackFromTheExportExactly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const BookmarkList tree = {
        {Kind::Link, u"Alleba  | Philippines"_s, u"http://www.alleba.com/"_s, 1582322825, -1},
        {Kind::Link, u"R&D &quot;lab&quot; &amp;   more"_s, u"https://rd.example/"_s, 1500000000, -1},
    };
    qsizetype links = 0;
    // The second title must keep its "&quot;" as six plain characters. That needs the ampersand
    // escaped on writing and restored just once on reading; restoring it twice would give a quote
    // mark.
    EXPECT_EQ(TreeLines(ImportedAndExported(tree, dir.path(), &links)),
              QStringList({u"L Alleba  | Philippines <http://www.alleba.com/> 1582322825"_s,
                           u"L R&D &quot;lab&quot; &amp;   more <https://rd.example/> 1500000000"_s}));
}

// The same for every bookmark of real bookmark files: each title exported is one of the file's.
TEST(BookmarkImport, RealBookmarkTitlesComeBackFromTheExportExactly) {
    const QString path = QStringLiteral(PINDLO_REAL_DATA) + u"/bookmarks/firefox-2020-osint.html"_s;
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no real bookmarks on this machine";
    const BookmarkRead read = ReadBookmarkFile(path);
    ASSERT_TRUE(std::holds_alternative<BookmarkList>(read));
    QSet<QString> titles;
    // Titles are compared in the form TitleForFile gives them, not as the bookmark file has them.
    for (const BookmarkEntry& entry : std::get<BookmarkList>(read))
        titles.insert(TitleForFile(entry.title));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qsizetype links = 0;
    qsizetype exported = 0;
    for (const BookmarkEntry& entry : ImportedAndExported(std::get<BookmarkList>(read), dir.path(), &links)) {
        // Folders are left out, as their titles come back from names on disk, where some
        // characters have been replaced.
        if (entry.kind != Kind::Link)
            continue;
        ++exported;
        EXPECT_TRUE(titles.contains(entry.title)) << entry.title.toStdString();
    }
    // An empty list, which a failed read gives too, would pass the loop above without a single
    // check.
    ASSERT_GT(exported, 0);
    EXPECT_EQ(exported, links);
}

} // namespace
} // namespace pindlo
