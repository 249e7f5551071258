/*
 * Checks what a link holds after it has been opened from a file, and what saving it then does.
 * Tables of file contents are written to a temporary folder, opened through the constructor of
 * cHenvisning and compared with the expected address, title and document. HTML files become the
 * link's document whatever they hold, while shortcut files do so only when they gave an address
 * that can be written back. A missing or unreadable file gives an empty link without an error; a
 * pipe, a file that is too large or a failed read sets an error on the link. No message box is
 * shown in either case.
 */
#include "CheckedLink.h"
#include "ReaderTest.h"
#include "Tekster.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::ReaderTest;

// Bytes of a literal that may hold NUL characters.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    // N counts the NUL that closes the literal, which is not part of the file. The length is given
    // because a QByteArray made from the pointer alone ends at the first NUL: the binary page
    // starts with one and would become an empty file.
    return QByteArray(text, N - 1);
}

// Serves two tables. For shortcut files titleFromDocument is the file's name with its ending.
struct ReadCase {
    const char* what;
    const char16_t* fileName;
    QByteArray bytes;
    const char16_t* url;
    const char16_t* titleFromDocument; // for HTML files, the title element
};

// Files that become the link's document: what their head says.
const ReadCase kDocuments[] = {
    {"foreign page", u"page.html",
     "<html><head><meta http-equiv=\"refresh\" content=\"5;URL=http://example.com/x\">"
     "<title>A &amp; B</title></head><body>text</body></html>",
     u"http://example.com/x", u"A & B"},
    {"double quotes", u"q.htm",
     "<head><meta http-equiv=refresh content='0; url=\"http://example.com/\"'></head>",
     u"http://example.com/", u""},
    {"blanks inside apostrophes", u"q.html",
     "<head><meta http-equiv=\"refresh\" content=\"0;  URL = '  http://e.example/  ' \"></head>",
     u"http://e.example/", u""},
    {"quotes come off pair by pair", u"q.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url=' 'http://p.example/' '\"></head>",
     u"http://p.example/", u""},
    {"quote at one end only stays", u"q.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url='http://e.example/\"></head>",
     u"'http://e.example/", u""},
    {"delay only", u"d.html", "<head><meta http-equiv=\"refresh\" content=\"5\"></head>", u"", u""},
    {"no url word", u"d.html", "<head><meta http-equiv=\"refresh\" content=\"0; target\"></head>", u"", u""},
    {"url without =", u"d.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url http://a.example\"></head>", u"", u""},
    {"other http-equiv", u"d.html",
     "<head><meta http-equiv=\"Content-Type\" content=\"0; url=http://a.example\"></head>", u"", u""},
    {"capitals everywhere", u"C.HTML",
     "<HTML><HEAD><TITLE>Caps</TITLE><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"0; URL=http://caps.example\">"
     "</HEAD></HTML>",
     u"http://caps.example", u"Caps"},
    {"refresh in the body is not seen", u"b.html",
     "<html><head><title>T</title></head><body><meta http-equiv=\"refresh\" content=\"0; "
     "url=http://b.example\">"
     "</body></html>",
     u"", u"T"},
    {"two titles join", u"t.html", "<head><title>One </title><title>Two</title></head>", u"", u"One Two"},
    {"later refresh wins", u"l.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url=http://first.example\">"
     "<meta http-equiv=\"refresh\" content=\"0; url=http://second.example\"></head>",
     u"http://second.example", u""},
    {"later empty refresh empties the address", u"l.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url=http://first.example\">"
     "<meta http-equiv=\"refresh\" content=\"0; url=''\"></head>",
     u"", u""},
    {"no head: the whole text is read", u"n.html", "<title>Headless</title>\n<p>body</p>", u"", u"Headless"},
    {"not html at all", u"notes.txt", "just some words\nand more", u"", u""},
    {"empty file", u"empty.html", "", u"", u""},
    {"binary bytes", u"bin.html", Bytes("\x00\xff\xfe\x01 <title>\x80\x81</title>"), u"", u"\uFFFD\uFFFD"},
    {"byte-order mark and invalid bytes", u"bom.html",
     "\xEF\xBB\xBF<head><title>Bl\xC3\xA5 \xFF</title></head>", u"", u"Bl\u00E5 \uFFFD"},
    // Another program's document, followed as browsers read its attribute.
    {"references in another program's refresh", u"item.html",
     "<!DOCTYPE html>\n<html><head>\n<meta charset=\"utf-8\">\n<title>Item 14</title>\n"
     "<meta http-equiv=\"refresh\" content=\"0; "
     "url=https://shop.example/item?id=14&amp;lang=en&#38;x=&#x31;\">\n"
     "</head><body><a href=\"https://shop.example/item?id=14&amp;lang=en\">Item</a></body></html>",
     u"https://shop.example/item?id=14&lang=en&x=1", u"Item 14"},
    {"quotes given by reference", u"q.html",
     "<head><meta http-equiv=\"refresh\" content=\"0; url=&quot;http://q.example/?a=1&b=2&quot;\"></head>",
     u"http://q.example/?a=1&b=2", u""},
    {"shortcut text in an html file", u"odd.html", "[InternetShortcut]\nURL=http://short.example\n",
     u"http://short.example", u""},
};

TEST_F(ReaderTest, HtmlFilesBecomeTheDocument) {
    for (const ReadCase& c : kDocuments) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QString::fromUtf16(c.fileName), c.bytes);
        const cHenvisning link{FolderItem(path)};
        EXPECT_EQ(link.Url(), QString::fromUtf16(c.url));
        EXPECT_EQ(link.TitelFraDokument(), QString::fromUtf16(c.titleFromDocument));
        // Holds for the empty and the binary file as well; whether a document can be saved in
        // place is a separate question, answered by SavesInPlace. Asserted because the next line
        // uses the document.
        ASSERT_TRUE(link.FindesDokument());
        EXPECT_EQ(link.Dokument()->Path(), path);
        EXPECT_TRUE(link.Arkiveret());
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_FALSE(link.ErTjekketPaaInternet());
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

// Shortcut files: the address only; the link is new, unsaved and titled by the file's name.
const ReadCase kShortcuts[] = {
    {"webloc", u"Example.webloc",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n"
     "\t<key>URL</key>\n\t<string>http://example.com/?a=1&amp;b=2</string>\n</dict>\n</plist>\n",
     u"http://example.com/?a=1&b=2", u"Example.webloc"},
    {"webloc: XML's references undone, others as written", u"Refs.webloc",
     "<plist><dict><key>URL</key><string>http://e.example/?a=&#38;&#x26;&#X26;&lt;&gt;&quot;&apos;"
     "&nbsp;&#0;&#xD800;&#x110000;&#;&#x;&amp&#12a;&</string></dict></plist>",
     u"http://e.example/?a=&&&#X26;<>\"'&nbsp;&#0;&#xD800;&#x110000;&#;&#x;&amp&#12a;&", u"Refs.webloc"},
    {"webloc: a far semicolon ends no reference", u"Far.webloc",
     "<plist><dict><key>URL</key><string>http://e.example/?q=&amp;x=1234567890;</string></dict></plist>",
     u"http://e.example/?q=&x=1234567890;", u"Far.webloc"},
    {"binary webloc cut off before its trailer", u"Binary.webloc",
     Bytes("bplist00\xd1\x01\x02SURL_\x10\x13http://example.com/"), u"", u"Binary.webloc"},
    {"website, CR LF", u"Site.website", "[InternetShortcut]\r\nURL=http://example.com/\r\nIconIndex=0\r\n",
     u"http://example.com/", u"Site.website"},
    {"website, LF", u"Site.website", "[InternetShortcut]\nURL=http://example.com/\n", u"http://example.com/",
     u"Site.website"},
    {"website, CR", u"Site.website", "[InternetShortcut]\rURL=http://example.com/\r", u"http://example.com/",
     u"Site.website"},
    {"url, CR LF", u"Site.url", "[InternetShortcut]\r\nURL=http://example.com/\r\n", u"http://example.com/",
     u"Site.url"},
    {"url, LF", u"Site.URL", "[InternetShortcut]\nURL=http://example.com/", u"http://example.com/",
     u"Site.URL"},
    {"url, CR", u"Site.url", "[InternetShortcut]\rURL=http://example.com/", u"http://example.com/",
     u"Site.url"},
    {"url with a byte-order mark", u"Bom.url",
     "\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://bom.example/\r\n", u"http://bom.example/", u"Bom.url"},
    {"url saved as UTF-16, little-endian", u"Wide.url",
     Bytes("\xFF\xFE[\0I\0n\0t\0e\0r\0n\0e\0t\0S\0h\0o\0r\0t\0c\0u\0t\0]\0\r\0\n\0U\0R\0L\0=\0"
           "h\0t\0t\0p\0:\0/\0/\0w\0.\0e\0x\0/\0\xF8\0\r\0\n\0"),
     u"http://w.ex/\u00F8", u"Wide.url"},
    {"url saved as UTF-16, big-endian", u"Wide.url",
     Bytes("\xFE\xFF\0[\0I\0n\0t\0e\0r\0n\0e\0t\0S\0h\0o\0r\0t\0c\0u\0t\0]\0\n\0U\0R\0L\0=\0"
           "h\0t\0t\0p\0:\0/\0/\0b\0.\0e\0x\0/\0\n"),
     u"http://b.ex/", u"Wide.url"},
    {"UTF-16 cut off after an odd byte", u"Odd.url",
     Bytes("\xFF\xFE[\0I\0n\0t\0e\0r\0n\0e\0t\0S\0h\0o\0r\0t\0c\0u\0t\0]\0\n\0U\0R\0L\0=\0"
           "h\0t\0t\0p\0:\0/\0/\0o\0/\0\n\0x"),
     u"http://o/", u"Odd.url"},
    {"no section line", u"No.website", "URL=http://example.com/\n", u"", u"No.website"},
    {"section line with a trailing blank", u"No.website", "[InternetShortcut] \nURL=http://example.com/\n",
     u"", u"No.website"},
    {"address before the section, lower case, blanks", u"Any.website",
     "[Other]\nurl=  http://first.example/ \n[internetshortcut]\nIconFile=x\n", u"http://first.example/",
     u"Any.website"},
    {"later URL line wins", u"Two.website",
     "[InternetShortcut]\nURL=http://first.example/\n[Other]\nURL=http://second.example/\n",
     u"http://second.example/", u"Two.website"},
    {"empty URL line", u"Empty.website", "[InternetShortcut]\nURL=\n", u"", u"Empty.website"},
};

// The line "[InternetShortcut]" must be there in any letter case but without a trailing blank;
// where it stands does not matter, and the last URL line wins. In a webloc only XML's own
// references are undone: "&#x26;" becomes "&", but "&#X26;", "&nbsp;" and numbers that are no
// valid character, such as "&#xD800;", stay as written.
TEST_F(ReaderTest, ShortcutFilesGiveTheirAddressTitledByTheirName) {
    for (const ReadCase& c : kShortcuts) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QString::fromUtf16(c.fileName), c.bytes);
        const cHenvisning link{FolderItem(path)};
        EXPECT_EQ(link.Url(), QString::fromUtf16(c.url));
        EXPECT_EQ(link.TitelFraDokument(), QString::fromUtf16(c.titleFromDocument));
        // Saved as it stands where it is its own document, a new unsaved link otherwise.
        EXPECT_EQ(link.Arkiveret(), link.FindesDokument());
        EXPECT_FALSE(link.FejlVedAabning());
        // Only the last ending goes, so "Example.webloc" is shown as "Example".
        EXPECT_EQ(link.Titel(), QFileInfo(path).completeBaseName());
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(ReaderTest, SavingAnUnchangedShortcutLeavesItByteForByte) {
    // The CR LF line ends matter here: an entry written anew with plain LF would differ.
    const QByteArray shortcut = "[InternetShortcut]\r\nURL=http://example.com/\r\n";
    const QString path = Write(u"Site.url"_s, shortcut);
    cHenvisning link{FolderItem(path)};
    // Without a path the link is saved to the file it was read from.
    EXPECT_FALSE(link.Arkiver(std::nullopt).has_value());
    EXPECT_TRUE(link.Arkiveret());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), shortcut);
}

TEST_F(ReaderTest, OwnDocumentsReadBackAsWritten) {
    struct Case {
        const char16_t* typed;
        const char16_t* readBack;
    };
    const Case cases[] = {
        {u"example.com/it's", u"http://example.com/it%27s"},
        {u"http://example.com/?q=\"x\"", u"http://example.com/?q=%22x%22"},
        {u"http://example.com/</script>", u"http://example.com/%3C/script%3E"},
        {u"https://example.com/æøå?a=1&b=2", u"https://example.com/æøå?a=1&b=2"},
        // What reads as a reference elsewhere is the address itself here.
        {u"http://example.com/?q=a&amp;b&#38;c&copy;d&lt", u"http://example.com/?q=a&amp;b&#38;c&copy;d&lt"},
        {u"http://example.com/a;b?x=1&y=2;z#top&amp;", u"http://example.com/a;b?x=1&y=2;z#top&amp;"},
        {u"intranet", u"intranet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Each round writes over the file of the round before.
        const QString path = dir.filePath(u"Round trip.html"_s);
        test::CheckedLink written;
        written.Url(QString::fromUtf16(c.typed));
        // The title holds characters with a meaning in HTML, which must not disturb the reading.
        // It is not what comes back: a link read from its own document is titled by the file's
        // name.
        written.StoreResult(written.Url(), u"Page \"title\" <x> & y"_s, written.Url());
        written.Arkiver(FolderItem(path));
        // Stops here if nothing was written, as the file from the round before would be read
        // instead.
        ASSERT_TRUE(written.Arkiveret());

        const cHenvisning read{FolderItem(path)};
        EXPECT_EQ(read.Url(), QString::fromUtf16(c.readBack));
        EXPECT_EQ(read.TitelFraDokument(), u"Round trip"_s);
        EXPECT_EQ(read.Titel(), u"Round trip"_s);
        EXPECT_TRUE(read.Arkiveret());
        EXPECT_TRUE(read.FindesDokument());
        // The result of an internet check is not kept in the file.
        EXPECT_FALSE(read.ErTjekketPaaInternet());
        EXPECT_EQ(read.Html(), written.Html()); // saving it again changes nothing
    }
}

TEST_F(ReaderTest, MissingFilesAndFoldersGiveAnEmptyLinkQuietly) {
    // A folder with the ending of a page, so that the name alone cannot give it away.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Folder.html"_s));
    for (const QString& path : {dir.filePath(u"missing.html"_s), dir.filePath(u"Folder.html"_s),
                                dir.filePath(u"missing/deeper.webloc"_s)}) {
        SCOPED_TRACE(path.toStdString());
        const cHenvisning link{FolderItem(path)};
        EXPECT_EQ(link.Url(), QString());
        EXPECT_FALSE(link.FindesDokument());
        // The link is as good as new and empty, so there is nothing to save.
        EXPECT_TRUE(link.Arkiveret());
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_EQ(link.Titel(), u"Untitled Link"_s);
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(ReaderTest, UnreadableFileGivesAnEmptyLinkQuietly) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    const QString path = Write(u"secret.html"_s, "<head><title>T</title></head>");
    // Takes away all permissions after the file is written. The temporary folder can still be
    // removed, since deleting a file depends on the rights to its folder.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    const cHenvisning link{FolderItem(path)};
    EXPECT_FALSE(link.FindesDokument());
    EXPECT_FALSE(link.FejlVedAabning());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(ReaderTest, ReadFailureShowsOneMessage) {
    // Reading a process's own memory from offset 0 fails with an I/O error, for root as well.
    const cHenvisning link{FolderItem(u"/proc/self/mem"_s)};
    EXPECT_TRUE(link.FejlVedAabning());
    EXPECT_FALSE(link.FindesDokument());
    ExpectOpenError(link, u"/proc/self/mem"_s, FileError::Cause::CannotRead);
    EXPECT_FALSE(link.OpenError()->systemReason.isEmpty());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty()); // the window tells the user, not the link
}

TEST_F(ReaderTest, PipeIsRefusedInsteadOfWaitedFor) {
    const QString path = dir.filePath(u"pipe.html"_s);
    // The owner may read and write the pipe, so the refusal comes from its kind and not from
    // missing rights.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const cHenvisning link{FolderItem(path)}; // nobody writes: reading would block forever
    EXPECT_TRUE(link.FejlVedAabning());
    EXPECT_FALSE(link.FindesDokument());
    ExpectOpenError(link, path, FileError::Cause::NotAFile);
}

TEST_F(ReaderTest, HugeFileIsRefusedInsteadOfFillingMemory) {
    const QString path = dir.filePath(u"huge.html"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size must stay above cHenvisning::kLargestReadableFile; if that limit is raised to 65
    // MiB or more, this number has to follow.
    ASSERT_TRUE(file.resize(qint64(65) * 1024 * 1024)); // sparse: costs no disk space
    file.close();
    const cHenvisning link{FolderItem(path)};
    EXPECT_TRUE(link.FejlVedAabning());
    EXPECT_FALSE(link.FindesDokument());
    ExpectOpenError(link, path, FileError::Cause::TooLarge);
}

TEST_F(ReaderTest, PathThatTurnsIntoAPipeNeverHangs) {
    // Another program swaps a regular file and a pipe under the same name, as fast as it can.
    // A reading that looks at the name first and opens it afterwards blocks on the pipe now and
    // then, forever: nobody writes to it.
    const QByteArray path = QFile::encodeName(dir.filePath(u"swapped.html"_s));
    const QByteArray file = QFile::encodeName(dir.filePath(u"file"_s));
    const QByteArray pipe = QFile::encodeName(dir.filePath(u"pipe"_s));
    const QByteArray spare = QFile::encodeName(dir.filePath(u"spare"_s));
    Write(u"file"_s, "<head><meta http-equiv=\"refresh\" content=\"0; url=http://a.example/\"></head>");
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // The path starts as a second name for the regular file. Replacing it later leaves "file" and
    // "pipe" untouched, so they can be linked again and again.
    ASSERT_EQ(::link(file.constData(), path.constData()), 0);

    // Both flags are shared by the two threads: the reader sets readingDone, the swapper sets
    // hung.
    std::atomic<bool> readingDone{false};
    std::atomic<bool> hung{false};
    std::thread swapper([&] {
        // The deadline decides what counts as stuck: readings that are still going on after ten
        // seconds make the test fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Must match what the path names at the start. Renaming one hard link onto another of the
        // same file does nothing and leaves "spare" behind, and each later link() would then fail
        // because that name is taken. Strict turns, pipe first, keep this from happening.
        bool pipeInPlace = false;
        while (!readingDone && std::chrono::steady_clock::now() < deadline) {
            // rename() replaces the name in one step: the path always names one or the other.
            ::link((pipeInPlace ? file : pipe).constData(), spare.constData());
            std::rename(spare.constData(), path.constData());
            pipeInPlace = !pipeInPlace;
        }
        // The loop above ends either because the reader is done or because time is up; only the
        // second case means trouble.
        if (!readingDone) {
            // The reader is stuck on the pipe: a writer that comes and goes lets it go.
            hung = true;
            while (!readingDone) {
                // Opening a pipe for writing without blocking fails at once when nobody reads it,
                // so this thread cannot get stuck itself. When the reader is waiting, the open
                // succeeds and sets it free, and closing the pipe again gives it an end of file.
                const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (writer >= 0)
                    ::close(writer);
            }
        }
    });
    int read = 0;
    int refused = 0;
    // Also ends when the swapper has found the reader stuck, so that it does not run into the pipe
    // over and over.
    for (int n = 0; n < 3000 && !hung; ++n) {
        const cHenvisning link{FolderItem(QFile::decodeName(path))};
        // A reading may end in an error, in a document or in neither; the last is allowed and not
        // counted. What must not happen is a document with anything but the regular file's
        // address.
        if (link.FejlVedAabning()) {
            EXPECT_TRUE(link.OpenError().has_value());
            ++refused;
        } else if (link.FindesDokument()) {
            EXPECT_EQ(link.Url(), u"http://a.example/"_s);
            ++read;
        }
    }
    // Must come before join(), as the swapper runs until it sees this flag. The join in turn must
    // come before hung is judged and before the variables the thread refers to go away.
    readingDone = true;
    swapper.join();
    EXPECT_FALSE(hung);
    // Shows that the regular file was met at least once. The number of refusals depends on timing
    // and is only printed.
    EXPECT_GT(read, 0);
    EXPECT_TRUE(desktop.messageBoxes.isEmpty()) << refused << " refused";
}

TEST_F(ReaderTest, FilesUpToTheLimitAreReadAndLargerOnesRefusedAtOnce) {
    // The largest file accepted, a page whose address stands at its very end.
    const QByteArray head =
        "<title>Big</title><meta http-equiv=\"refresh\" content=\"0; url=http://end.example/\">";
    // The blanks make up for the length of head, so the file has exactly the size of the limit.
    // With the address last, a reading that stops early would miss it.
    QByteArray largest(qsizetype(cHenvisning::kLargestReadableFile) - head.size(), ' ');
    largest += head;
    const cHenvisning read{FolderItem(Write(u"largest.html"_s, largest))};
    EXPECT_FALSE(read.FejlVedAabning());
    EXPECT_EQ(read.Url(), u"http://end.example/"_s);
    EXPECT_EQ(read.TitelFraDokument(), u"Big"_s);

    // One blank more puts the file a single byte over the limit.
    const QString larger = Write(u"larger.html"_s, largest + ' ');
    const cHenvisning refused{FolderItem(larger)};
    EXPECT_TRUE(refused.FejlVedAabning());
    EXPECT_FALSE(refused.FindesDokument());
    ExpectOpenError(refused, larger, FileError::Cause::TooLarge);
}

// A file is saved in place only if it gave an address and has one place for a new one. The page
// with only a title fails the first condition; two.url fails the second, though its later address
// is read.
TEST_F(ReaderTest, OnlyFilesThatGaveAnAddressAreSavedInPlace) {
    const struct {
        const char16_t* name;
        QByteArray bytes;
        bool savesInPlace;
    } cases[] = {
        {u"link.html", "<head><meta http-equiv=\"refresh\" content=\"0; url='http://a.example/'\"></head>",
         true},
        {u"page.html", "<html><head><title>A saved page</title></head><body>text</body></html>", false},
        {u"notes.txt", "just some words", false},
        {u"empty.html", "", false},
        {u"binary.webloc", Bytes("bplist00\xd1\x01\x02SURL_\x10\x13http://example.com/"), false},
        {u"site.url", "[InternetShortcut]\nURL=http://example.com/\n", true},
        {u"two.url", "[InternetShortcut]\nURL=http://a.example/\n[X]\nURL=http://b.example/\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        const cHenvisning link{FolderItem(Write(QString::fromUtf16(c.name), c.bytes))};
        EXPECT_EQ(link.SavesInPlace(), c.savesInPlace);
    }
    // A link that was typed has no file at first; saving it under a path makes that file its
    // document.
    cHenvisning typed;
    EXPECT_FALSE(typed.SavesInPlace());
    typed.Url(u"example.com"_s);
    typed.Arkiver(FolderItem(dir.filePath(u"typed.html"_s)));
    EXPECT_TRUE(typed.SavesInPlace());
}

TEST_F(ReaderTest, ShortcutFilesAreRememberedAndAreTheDocumentWhenTheyGaveAnAddress) {
    // Cut off in the same way as in the table of shortcuts, so it is recognised as a shortcut file
    // but gives no address.
    const QString webloc =
        Write(u"Site.webloc"_s, Bytes("bplist00\xd1\x01\x02SURL_\x10\x13http://example.com/"));
    const QString url = Write(u"Site.url"_s, "[InternetShortcut]\nURL=http://example.com/\n");
    const QString html = Write(u"Site.html"_s, "<head><title>T</title></head>");
    for (const QString& path : {webloc, url}) {
        const cHenvisning link{FolderItem(path)};
        // Asserted because the next line uses the value. The file is remembered even when no
        // address came out of it.
        ASSERT_TRUE(link.ShortcutFile().has_value());
        EXPECT_EQ(link.ShortcutFile()->Path(), path);
        EXPECT_EQ(link.FindesDokument(), path == url); // the binary list is cut off: no address
    }
    // A page is the document itself and not a shortcut file; a link made without any file has none
    // either.
    EXPECT_FALSE(cHenvisning{FolderItem(html)}.ShortcutFile().has_value());
    EXPECT_FALSE(cHenvisning{}.ShortcutFile().has_value());
}

TEST_F(ReaderTest, NoFileGivesANewLink) {
    // Behaves like a link made without arguments. It counts as saved because nothing has been
    // entered, unlike a link from a shortcut without an address.
    const cHenvisning link{std::nullopt};
    EXPECT_EQ(link.Url(), QString());
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_FALSE(link.FindesDokument());
    EXPECT_FALSE(link.FejlVedAabning());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

} // namespace
} // namespace pindlo
