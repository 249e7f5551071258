/*
 * Checks the HTML page a link is written as, first as the text from Html() and then as the file
 * that Arkiver() saves. Document() joins the expected page from parts that are already escaped, so
 * the escaping under test does not compute its own expected result. The ArkiverTest cases save
 * into a temporary folder and compare the file's bytes, the link's saved state and the returned
 * error. Failing writes are provoked through real folders, permissions and a process limit.
 */
#include "CheckedLink.h"
#include "ScriptedDesktop.h"
#include "Tekster.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::CheckedLink;
using test::ScriptedDesktop;

// Gives a marker text instead of an empty array when the file cannot be opened, so a missing file
// is not mistaken for an empty one in a comparison.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// ASSERT macros need a function that returns void, and they leave only this function: the calling
// test runs on after a failed setup. The file is closed, and its buffer written out, when `file`
// goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The link document for the escaped title `t` and the escaped address `u` (`script` in the
// script's string).
QByteArray Document(const QByteArray& t, const QByteArray& u, const QByteArray& script) {
    // Thirteen LF line ends make fourteen lines, with none after `</html>`. `u` stands in the
    // refresh and in the anchor, `t` in the title and as the anchor's text, `script` in the
    // script's string alone.
    return "<!DOCTYPE html>\n"
           "<html>\n"
           "<head>\n"
           "<meta charset=\"UTF-8\">\n"
           "<title>" +
           t +
           "</title>\n"
           "<meta http-equiv=\"refresh\" content=\"0; url='" +
           u +
           "'\" />\n"
           "<script>\n"
           "location.href=\"" +
           script +
           "\";\n"
           "</script>\n"
           "</head>\n"
           "<body>\n"
           "<p><a href=\"" +
           u + "\">" + t +
           "</a></p>\n"
           "</body>\n"
           "</html>";
}

QByteArray Document(const QByteArray& t, const QByteArray& u) {
    // Fits addresses without a backslash, U+2028 or U+2029, which are written the same way in the
    // script as in the attributes.
    return Document(t, u, u);
}

TEST(LinkDocumentWriter, UntitledLinkWithoutSchemeIsTheFourteenLines) {
    cHenvisning link;
    link.Url(u"example.com"_s);
    // Spelled out in full rather than built by Document(), so a wrong layout in that helper cannot
    // hide a wrong layout in Html().
    const QByteArray expected =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n"
        "<title>Untitled Link</title>\n"
        "<meta http-equiv=\"refresh\" content=\"0; url='http://example.com'\" />\n"
        "<script>\nlocation.href=\"http://example.com\";\n</script>\n</head>\n<body>\n"
        "<p><a href=\"http://example.com\">Untitled Link</a></p>\n</body>\n</html>";
    EXPECT_EQ(link.Html().toUtf8(), expected);
    EXPECT_EQ(expected.count('\n'), 13);
}

// `address` and `foundTitle` go in as typed; the other fields are the UTF-8 bytes expected in the
// page, already escaped.
struct WriterCase {
    const char16_t* address;
    const char16_t* foundTitle;
    QByteArray t;
    QByteArray u;
    // Takes its default from `u`, which therefore has to be declared before it. A row names it
    // only where the script's form differs.
    QByteArray script = u; // the address in the script's string
};

// Titles are trimmed, so "  Spaced  " becomes "Spaced", and an empty title becomes "Untitled
// Link". A space stays a space in the address, while one backslash becomes two in the script's
// string only. The literal for "Blåbær" is split after `\xA5` because the `b` that follows would
// be read as one more hex digit.
const WriterCase kWriterCases[] = {
    {u"http://example.com/it's", u"It's", "It's", "http://example.com/it%27s"},
    {u"http://example.com/?q=\"x\"&r='y'", u"Say \"Hi\" <b> & 'bye'",
     "Say &quot;Hi&quot; &lt;b&gt; &amp; 'bye'", "http://example.com/?q=%22x%22&r=%27y%27"},
    // An address can never end the script element it stands in.
    {u"http://example.com/</script><script>alert(1)</script>", u"x", "x",
     "http://example.com/%3C/script%3E%3Cscript%3Ealert(1)%3C/script%3E"},
    {u"example.com/a b\\c%20d", u"  Spaced  ", "Spaced", "http://example.com/a b\\c%20d",
     "http://example.com/a b\\\\c%20d"},
    // JavaScript's escapes and line ends are the script's own: the address reaches it as written.
    {u"http://example.com/a\\b\\n?q=\\u0041\u2028\u2029", u"R&D  lab &amp;", "R&amp;D &#32;lab &amp;amp;",
     "http://example.com/a\\b\\n?q=\\u0041\xE2\x80\xA8\xE2\x80\xA9",
     "http://example.com/a\\\\b\\\\n?q=\\\\u0041\\u2028\\u2029"},
    {u"https://例え.jp/ø", u"Blåbær — “ok”",
     "Bl\xC3\xA5"
     "b\xC3\xA6r \xE2\x80\x94 \xE2\x80\x9Cok\xE2\x80\x9D",
     "https://\xE4\xBE\x8B\xE3\x81\x88.jp/\xC3\xB8"},
    {u"intranet", u"", "Untitled Link", "intranet"}, // refused addresses are written as typed
    {u"", u"", "Untitled Link", ""},
};

TEST(LinkDocumentWriter, TitleAndAddressAreEscapedInEveryPlace) {
    for (const WriterCase& c : kWriterCases) {
        CheckedLink link;
        link.Url(QString::fromUtf16(c.address));
        // Passes the address as the link gives it back, so the title is stored for the link's own
        // form of it and not for the text typed in the row.
        link.StoreResult(link.Url(), QString::fromUtf16(c.foundTitle), link.Url());
        SCOPED_TRACE(QString::fromUtf16(c.address).toStdString());
        EXPECT_EQ(link.Html().toUtf8(), Document(c.t, c.u, c.script));
    }
}

TEST(LinkDocumentWriter, EscapingFunctions) {
    EXPECT_EQ(EscapeForHtml(u"\"<>&'"_s), u"&quot;&lt;&gt;&amp;'"_s);
    EXPECT_EQ(EscapeForHtml(u"&quot;"_s), u"&amp;quot;"_s); // a reference typed is text
    // A space becomes `&#32;` at the start or right after a plain space, because HTML collapses
    // runs of white space. After a reference the next space is plain again: three spaces become a
    // space, `&#32;` and a space.
    EXPECT_EQ(EscapeForHtml(u" a  b   c "_s), u"&#32;a &#32;b &#32; c "_s);
    // U+2028 and U+2029 end a line inside a string in older JavaScript, so they become escapes.
    // The double quote passes through unchanged here; in a document the address holds it as `%22`.
    EXPECT_EQ(EscapeForScript(u"a\\b\"\u2028\u2029\u0085"_s), u"a\\\\b\"\\u2028\\u2029\u0085"_s);
    // The refresh puts the address between single quotes, and EscapeForHtml leaves an apostrophe
    // as it is, so `%27` is what keeps the quoted address from ending early.
    EXPECT_EQ(EscapeQuotesInUrl(u"\"'<>"_s), u"%22%27%3C%3E"_s);
    EXPECT_EQ(EscapeQuotesInUrl(u"a b&c\\d%e\u00E6"_s), u"a b&c\\d%e\u00E6"_s);
}

TEST(LinkDocumentWriter, LineBreaksNeverBreakTheFourteenLines) {
    // A file name may hold a line break, and so may an address read from another file.
    CheckedLink link;
    link.Url(u"http://example.com/a\nb\rc"_s);
    link.StoreResult(link.Url(), u"One\nTwo\r\nThree"_s, link.Url());
    // Each line break in the title counts as one space, so CR LF gives two, the second written as
    // `&#32;`. In the address, LF becomes `%0A` and CR becomes `%0D`.
    EXPECT_EQ(link.Html().toUtf8(), Document("One Two &#32;Three", "http://example.com/a%0Ab%0Dc"));
    EXPECT_EQ(link.Html().count(u'\n'), 13);
    EXPECT_FALSE(link.Html().contains(u'\r'));
}

// Gives each test a folder of its own, deleted with the fixture, and a desktop whose list of
// message boxes shows whether saving put one up.
class ArkiverTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test saves into a folder
    // that was never made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    ScriptedDesktop desktop;
    QTemporaryDir dir;
};

TEST_F(ArkiverTest, SaveWritesTheDocumentTitledAfterTheFile) {
    CheckedLink link;
    link.Url(u"http://example.com/"_s);
    link.StoreResult(link.Url(), u"Example Domain"_s, u"http://example.com/"_s);
    ASSERT_FALSE(link.Arkiveret());
    link.Arkiver(FolderItem(Path(u"News.html"_s)));
    EXPECT_TRUE(link.Arkiveret());
    ASSERT_TRUE(link.FindesDokument());
    EXPECT_EQ(link.Dokument()->Path(), Path(u"News.html"_s));
    // The title is the file name without its suffix; the stored title "Example Domain" does not
    // appear in the file.
    EXPECT_EQ(ReadBytes(Path(u"News.html"_s)), Document("News", "http://example.com/"));
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(ArkiverTest, FileNameWithALineBreakGivesAOneLineTitle) {
    cHenvisning link;
    link.Url(u"example.com"_s);
    link.Arkiver(FolderItem(Path(u"Two\nlines.html"_s)));
    ASSERT_TRUE(link.Arkiveret());
    EXPECT_EQ(ReadBytes(Path(u"Two\nlines.html"_s)), Document("Two lines", "http://example.com"));
    const cHenvisning read{FolderItem(Path(u"Two\nlines.html"_s))};
    EXPECT_EQ(read.Url(), u"http://example.com"_s);
    EXPECT_TRUE(read.SavesInPlace());
}

TEST_F(ArkiverTest, SaveReplacesAnOlderLongerFileWhole) {
    // Far longer than the new document, so any old bytes left behind it would show in the
    // comparison.
    WriteBytes(Path(u"a.html"_s), QByteArray(5000, 'x'));
    cHenvisning link;
    link.Url(u"example.com"_s);
    link.Arkiver(FolderItem(Path(u"a.html"_s)));
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_EQ(ReadBytes(Path(u"a.html"_s)), Document("a", "http://example.com"));
    // Hidden files are listed too, so a temporary file left beside the target would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.html"_s});
}

TEST_F(ArkiverTest, SaveWithoutFileAndWithoutDocumentDoesNothing) {
    cHenvisning link;
    link.Url(u"example.com"_s);
    link.Arkiver(std::nullopt);
    EXPECT_FALSE(link.Arkiveret());
    EXPECT_FALSE(link.FindesDokument());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ArkiverTest, SaveAgainGoesToTheDocument) {
    cHenvisning link;
    link.Url(u"example.com"_s);
    link.Arkiver(FolderItem(Path(u"Link.html"_s)));
    link.Url(u"example.org"_s);
    // A changed address makes the link unsaved again, while its document stays the file of the
    // first save. That file is the target when no other is given.
    ASSERT_FALSE(link.Arkiveret());
    link.Arkiver(std::nullopt);
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_EQ(ReadBytes(Path(u"Link.html"_s)), Document("Link", "http://example.org"));
}

// A save that failed says which file and the system's reason.
void ExpectWriteFailure(const std::optional<FileError>& error, const QString& path) {
    // Must stop the helper here, since the lines below dereference the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, path);
    EXPECT_EQ(error->cause, FileError::Cause::CannotWrite);
    EXPECT_FALSE(error->systemReason.isEmpty());
}

TEST_F(ArkiverTest, FailedSaveIntoAFileAsFolderIsRetriedLater) {
    // A regular file where the folder should be: creating the document fails, also for root.
    WriteBytes(Path(u"notafolder"_s), "x");
    const QString target = Path(u"notafolder/Link.html"_s);
    cHenvisning link;
    link.Url(u"example.com"_s);
    ExpectWriteFailure(link.Arkiver(FolderItem(target)), target);
    EXPECT_FALSE(link.Arkiveret());
    // Even a failed save makes the target the link's document, which is what the retry below
    // relies on.
    ASSERT_TRUE(link.FindesDokument());
    EXPECT_EQ(link.Dokument()->Path(), target);
    EXPECT_EQ(ReadBytes(Path(u"notafolder"_s)), QByteArray("x"));

    // Once the folder exists, saving again without a file tries the same document.
    ASSERT_TRUE(QFile::remove(Path(u"notafolder"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"notafolder"_s));
    EXPECT_EQ(link.Arkiver(std::nullopt), std::nullopt);
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_EQ(ReadBytes(target), Document("Link", "http://example.com"));
}

TEST_F(ArkiverTest, FailedSaveIntoReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray old = Document("Old", "http://old.example");
    WriteBytes(Path(u"Old.html"_s), old);
    // Takes away the right to create or rename entries in the folder, while the old file itself
    // stays writable.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    cHenvisning link;
    link.Url(u"http://new.example"_s);
    const std::optional<FileError> error = link.Arkiver(FolderItem(Path(u"Old.html"_s)));
    // Given back before the checks, so the temporary folder can be cleaned up however they turn
    // out.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(link.Arkiveret());
    ExpectWriteFailure(error, Path(u"Old.html"_s));
    EXPECT_EQ(ReadBytes(Path(u"Old.html"_s)), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Old.html"_s});
}

TEST_F(ArkiverTest, SaveThatRunsOutOfSpaceKeepsTheOldFileAndTheSavedState) {
    // A file-size limit fails the write half-way, as a full disk does, for root as well.
    const QByteArray old = Document("Written by hand", "http://old.example");
    WriteBytes(Path(u"Old.html"_s), old);
    cHenvisning link(FolderItem(Path(u"Old.html"_s)));
    ASSERT_TRUE(link.Arkiveret());
    ASSERT_EQ(link.Url(), u"http://old.example"_s);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Shorter than the document, so the write cannot finish. Only the soft limit is lowered, since
    // an unprivileged process could not raise the hard one again.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<FileError> error = link.Arkiver(std::nullopt);
    // Limit and handler are put back before any check, because the limit holds for the whole
    // process, including test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(link.Arkiveret()); // it had no unsaved changes, and keeps that state
    ExpectWriteFailure(error, Path(u"Old.html"_s));
    EXPECT_EQ(ReadBytes(Path(u"Old.html"_s)), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Old.html"_s});
}

TEST_F(ArkiverTest, SaveOntoAFolderFails) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Folder.html"_s));
    cHenvisning link;
    link.Url(u"example.com"_s);
    ExpectWriteFailure(link.Arkiver(FolderItem(Path(u"Folder.html"_s))), Path(u"Folder.html"_s));
    EXPECT_FALSE(link.Arkiveret());
    EXPECT_TRUE(QFileInfo(Path(u"Folder.html"_s)).isDir());
}

} // namespace
} // namespace pindlo
