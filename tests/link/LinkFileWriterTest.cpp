// Writing new link files in every format: what Pindlo's own readers and other programs' readers
// find in them, and that a new file never replaces another.
#include "LinkFileWriter.h"
#include "DesktopEntry.h"
#include "ForeignLinkFiles.h"
#include "LinkFileText.h"
#include "ReaderTest.h"
#include "cHenvisning.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <sys/stat.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::ConfigParserUrls;
using test::KeyFileKeys;
using test::KeyFileString;
using test::PlistLibDictionaries;
using test::ReaderTest;

// Checks both directions of the format table: from id to name and ending, and from name back to
// id. The two webloc formats share the ending "webloc", so an ending alone doesn't tell which
// format is meant, while the name does.
TEST(WrittenFormats, NamesAndEndings) {
    const struct {
        LinkFormatId format;
        const char16_t* name;
        const char16_t* ending;
    } cases[] = {
        {LinkFormatId::Html, u"html", u"html"},
        {LinkFormatId::Url, u"url", u"url"},
        {LinkFormatId::Webloc, u"webloc", u"webloc"},
        {LinkFormatId::WeblocBinary, u"webloc-binary", u"webloc"},
        {LinkFormatId::Website, u"website", u"website"},
        {LinkFormatId::Desktop, u"desktop", u"desktop"},
    };
    // A format added to kLinkFormatIds without a row in this table stops the test here instead of
    // going unchecked.
    ASSERT_EQ(std::size(cases), std::size(kLinkFormatIds));
    for (const auto& c : cases) {
        EXPECT_EQ(LinkFormat::Row(c.format).name, QString::fromUtf16(c.name));
        EXPECT_EQ(LinkFormat::Row(c.format).ending, QString::fromUtf16(c.ending));
        EXPECT_EQ(LinkFormat::Named(c.name), c.format);
        // Lookup by name ignores case: "URL" finds the same format as "url".
        EXPECT_EQ(LinkFormat::Named(QString::fromUtf16(c.name).toUpper()), c.format);
    }
    // Near misses must not match: a name cut short ("htm", "webloc-"), a kind of file that is no
    // format name ("plist"), and a name with a trailing blank, since input isn't trimmed.
    for (const QString& unknown : {u""_s, u"htm"_s, u"plist"_s, u"webloc-"_s, u"url "_s})
        EXPECT_FALSE(LinkFormat::Named(unknown).has_value()) << unknown.toStdString();
}

// Pins the raw bytes, line ends included: CR LF in the two shortcut formats, bare LF in the
// desktop entry. The title "Ignored" is passed to the formats that have no place for it and must
// not show up in their output.
TEST(WrittenFormats, NewFilesAreExactlyTheseBytes) {
    const QString address = u"https://example.org/a?b=1&c=2"_s;
    EXPECT_EQ(LinkFileBytes(LinkFormatId::Url, address, u"Ignored"_s),
              "[InternetShortcut]\r\nURL=https://example.org/a?b=1&c=2\r\n");
    EXPECT_EQ(LinkFileBytes(LinkFormatId::Website, address, u"Ignored"_s),
              "[InternetShortcut]\r\nURL=https://example.org/a?b=1&c=2\r\n");
    EXPECT_EQ(
        LinkFileBytes(LinkFormatId::Desktop, address, u"Example"_s),
        "[Desktop Entry]\nType=Link\nName=Example\nURL=https://example.org/a?b=1&c=2\nIcon=text-html\n");
    // In XML the ampersand has to be written as &amp;, so "b=1&c=2" becomes "b=1&amp;c=2". The
    // replace drops the empty line that follows <dict> in the helper's text, because the expected
    // file has none.
    EXPECT_EQ(LinkFileBytes(LinkFormatId::Webloc, address, u"Ignored"_s),
              test::XmlPropertyList("\t<key>URL</key>\n\t<string>https://example.org/a?b=1&amp;c=2</string>")
                  .replace("<dict>\n\n", "<dict>\n"));
    // Only the signature is compared here; what the binary list holds is checked through plistlib
    // further down.
    EXPECT_TRUE(LinkFileBytes(LinkFormatId::WeblocBinary, address, {}).startsWith("bplist00"));
}

// Addresses and titles that try every reader: each must come back whole, and on its own line.
struct RoundTrip {
    // Shown by SCOPED_TRACE, so a failure inside a loop names the row it came from.
    const char* what;
    QString address;
    QString title;
};

// 20 characters of prefix plus 7000 make 7020. It has to stand above kRoundTrips, which copies it:
// objects in one source file are initialized in the order they are defined.
const QString kLongAddress = u"https://example.org/"_s + QString(7000, u'x');

// The _s literals carry their length, so the NUL in the line-break row is part of the address and
// doesn't end it. That row would add a second URL= line, and its title a second Name= line, if
// line breaks were written raw. The last row is 20 + 9980 = 10,000 characters, all but the prefix
// non-ASCII.
const RoundTrip kRoundTrips[] = {
    {"plain", u"https://example.org/"_s, u"Example"_s},
    {"query and fragment", u"https://example.org/a/b?x=1&y=2#top"_s, u"Q + A <today>"_s},
    {"non-ASCII", u"https://bücher.example/straße?q=æøå"_s, u"Bøger – “citat” 日本"_s},
    {"backslashes and quotes", u"https://example.org/a\\b\"c'd"_s, u"a\\b \"c\" & d"_s},
    {"line breaks and NUL", u"https://example.org/a\r\nURL=https://evil.example/\n[x]\0b"_s,
     u"one\r\ntwo\nName=three"_s},
    {"tab and blanks", u"https://example.org/a\tb c"_s, u" spaced title "_s},
    {"key-file and INI signs", u"https://example.org/;#[Desktop Entry]=%20"_s, u"#not a comment;[x]"_s},
    {"very long", kLongAddress, QString(3000, u't')},
    {"ampersand and references", u"https://example.org/?a=1&b=2&amp;c"_s, u"R&D \"lab\" <b> &amp; &#65; &"_s},
    {"JavaScript escapes", u"http://example.com/a\\b\\n?q=\\u0041"_s, u"C:\\u0041\\"_s},
    {"JavaScript line ends", u"https://example.org/a\u2028b\u2029c"_s, u"a\u2028b\u2029c"_s},
    {"byte-order mark", u"https://example.org/\uFEFFa"_s, u"a\uFEFFtitle\uFEFF"_s},
    {"IDN host with user and port", u"https://me@日本.example:8080/パス?q=ü"_s, u"日本"_s},
    {"two blanks", u"http://www.alleba.com/"_s, u"Alleba  | Philippines   three"_s},
    {"10,000 characters", u"https://example.org/"_s + QString(9980, u'\u00e6'), u"long"_s},
};

// The address an internet shortcut holds: ASCII, the host in its IDNA form.
QString ShortcutAddress(const QString& address) {
    return AsciiAddress(AddressForFile(address));
}

// Gives the tests that touch the disk a temporary folder of their own. Those that only look at
// bytes stay in WrittenFormats, as googletest doesn't allow TEST and TEST_F in one suite.
class WrittenFiles : public ReaderTest {};

// Each format read back by Pindlo's own reader: the address as written (control characters
// percent-escaped), and the title where the format holds one.
TEST_F(WrittenFiles, PindloReadsBackAddressAndTitle) {
    // Keeps file names apart between rows, since WriteNewLinkFile refuses a name already taken.
    // The format's name does the same within a row: "Link 1 webloc.webloc" and "Link 1
    // webloc-binary.webloc" differ although their endings are equal.
    int number = 0;
    for (const RoundTrip& c : kRoundTrips) {
        const QString expected = AddressForFile(c.address);
        ++number;
        for (const LinkFormatId format : kLinkFormatIds) {
            SCOPED_TRACE(std::string(c.what) + " as " + LinkFormat::Row(format).name.toStdString());
            const QString path = dir.filePath(u"Link "_s + QString::number(number) + u' ' +
                                              LinkFormat::Row(format).name + u'.' + LinkFormat::Row(format).ending);
            // An empty optional means success; a value is the error.
            ASSERT_FALSE(WriteNewLinkFile(path, format, c.address, c.title).has_value());
            // The braces matter: with parentheses this line would declare a function taking a
            // FolderItem named path.
            const cHenvisning link{FolderItem(path)};
            SCOPED_TRACE(LinkFileBytes(format, c.address, c.title).toStdString());
            EXPECT_FALSE(link.FejlVedAabning());
            // The link document keeps its own escapes of quotes and angle brackets; a shortcut
            // holds ASCII.
            if (format == LinkFormatId::Html)
                EXPECT_EQ(link.Url(), EscapeQuotesInUrl(expected));
            else if (format == LinkFormatId::Url || format == LinkFormatId::Website)
                EXPECT_EQ(link.Url(), ShortcutAddress(c.address));
            else
                EXPECT_EQ(link.Url(), expected);
            // The other formats store no title, so there is nothing to compare for them.
            if (format == LinkFormatId::Html || format == LinkFormatId::Desktop) {
                EXPECT_EQ(link.TitelFraDokument(), TitleForFile(c.title));
            }
        }
    }
}

// Strictly as Windows reads it: CR LF line ends, one section, one key.
TEST(WrittenFormats, InternetShortcutsAreTwoLines) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        for (const LinkFormatId format : {LinkFormatId::Url, LinkFormatId::Website}) {
            const QByteArray bytes = LinkFileBytes(format, c.address, c.title);
            ASSERT_TRUE(bytes.endsWith("\r\n"));
            // Taking off the final CR LF first leaves no empty third piece. Splitting at LF alone
            // keeps the CR on the first line, where it is checked, and a raw line break in the
            // address would raise the count above two.
            const QList<QByteArray> lines = bytes.chopped(2).split('\n');
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], "[InternetShortcut]\r");
            EXPECT_FALSE(lines[1].contains('\r'));
            EXPECT_FALSE(lines[1].contains('\0'));
            EXPECT_EQ(QString::fromLatin1(lines[1]), u"URL="_s + ShortcutAddress(c.address));
            // Where char is signed, bytes from 128 up are negative, so this rejects non-ASCII
            // bytes as well as NUL.
            EXPECT_TRUE(std::all_of(lines[1].begin(), lines[1].end(), [](char b) { return b > 0; }));
        }
    }
}

// In ASCII, which is all the format's readers agree on, and meaning the address given.
TEST(WrittenFormats, InternetShortcutsAsConfigParserReadsThem) {
    // Two shortcuts are added per row, in row order; the loop below relies on that to find the row
    // again.
    std::vector<QByteArray> shortcuts;
    for (const RoundTrip& c : kRoundTrips) {
        for (const LinkFormatId format : {LinkFormatId::Url, LinkFormatId::Website})
            shortcuts.push_back(LinkFileBytes(format, c.address, c.title));
    }
    const std::vector<QStringList> read = ConfigParserUrls(shortcuts);
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        // Entries 6 and 7, for example, both belong to row 3, "backslashes and quotes".
        const RoundTrip& c = kRoundTrips[i / 2];
        SCOPED_TRACE(c.what);
        // Two strings come back per shortcut: the address as it stands in the file, and the same
        // with its escapes undone.
        ASSERT_EQ(read[i].size(), 2);
        EXPECT_EQ(read[i][0], ShortcutAddress(c.address));
        // Undoing the escapes gives the address as typed (where it held none of its own).
        if (!c.address.contains(u'%')) {
            // A row such as the one with "%20" can't pass this comparison, as its own escape would
            // be undone too and come back as a blank.
            EXPECT_EQ(read[i][1], c.address);
        }
    }
}

// Unlike the shortcuts, property lists keep non-ASCII characters, so the expected value is
// AddressForFile without the ASCII step.
TEST(WrittenFormats, PropertyListsAsPlistLibReadsThem) {
    std::vector<QByteArray> lists;
    for (const RoundTrip& c : kRoundTrips) {
        for (const LinkFormatId format : {LinkFormatId::Webloc, LinkFormatId::WeblocBinary})
            lists.push_back(LinkFileBytes(format, c.address, c.title));
    }
    const std::vector<QJsonObject> read = PlistLibDictionaries(lists);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const RoundTrip& c = kRoundTrips[i / 2];
        SCOPED_TRACE(std::string(c.what) + (i % 2 == 0 ? " as XML" : " as binary"));
        // The title is not stored, so URL must be the sole key.
        EXPECT_EQ(read[i].keys(), QStringList{u"URL"_s});
        EXPECT_EQ(read[i].value(u"URL"_s).toString(), AddressForFile(c.address));
    }
}

// The whole key list is compared, order included, so a line break slipping out of a title or
// address can't add a key unnoticed; the value checks then show that Name and URL weren't
// replaced.
TEST(WrittenFormats, LinkEntriesAsGKeyFileReadsThem) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        const QByteArray entry = LinkFileBytes(LinkFormatId::Desktop, c.address, c.title);
        EXPECT_EQ(KeyFileKeys(entry), (QStringList{u"Type"_s, u"Name"_s, u"URL"_s, u"Icon"_s}));
        EXPECT_EQ(KeyFileString(entry, "Type"), u"Link"_s);
        EXPECT_EQ(KeyFileString(entry, "URL"), AddressForFile(c.address));
        EXPECT_EQ(KeyFileString(entry, "Name"), TitleForFile(c.title));
        EXPECT_EQ(KeyFileString(entry, "Icon"), u"text-html"_s);
    }
    // An entry must have a name: without a title the address serves.
    EXPECT_EQ(KeyFileString(LinkFileBytes(LinkFormatId::Desktop, u"https://example.org/"_s, u" "_s), "Name"),
              u"https://example.org/"_s);
}

// The link document is exactly what Save writes for the same link.
TEST_F(WrittenFiles, LinkDocumentIsWhatSaveWrites) {
    cHenvisning link;
    // Typed without a scheme and with quotes, so the comparison below needs FuldUrl rather than
    // this text, and covers the escaping of quotes.
    link.Url(u"example.org/\"quoted\""_s);
    const QString saved = dir.filePath(u"Saved.html"_s);
    ASSERT_FALSE(link.Arkiver(FolderItem(saved)).has_value());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), LinkFileBytes(LinkFormatId::Html, link.FuldUrl(), link.Titel()));
}

// Both refusals must leave the folder as it was: the old content intact and no extra file behind.
TEST_F(WrittenFiles, NeverOverAnExistingFile) {
    const QString path = Write(u"Taken.url"_s, "keep me");
    const std::optional<FileError> error =
        WriteNewLinkFile(path, LinkFormatId::Url, u"https://example.org/"_s, {});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::AlreadyExists);
    EXPECT_EQ(error->path, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    // A dangling symbolic link is a name taken as well.
    const QString link = dir.filePath(u"Dangling.url"_s);
    // The target doesn't exist, so a check that follows links would call the name free.
    ASSERT_TRUE(QFile::link(dir.filePath(u"nowhere"_s), link));
    ASSERT_TRUE(WriteNewLinkFile(link, LinkFormatId::Url, u"https://example.org/"_s, {}).has_value());
    // Writing through the link would have created its target.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"nowhere"_s)));
    // QDir::System is needed for the broken link to be listed. Hidden entries are included so that
    // a leftover temporary file would show. The list comes sorted by name.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{u"Dangling.url"_s, u"Taken.url"_s}));
}

TEST_F(WrittenFiles, NewFileHasUsualPermissionsAndNothingBeside) {
    const QString path = dir.filePath(u"New.webloc"_s);
    ASSERT_FALSE(
        WriteNewLinkFile(path, LinkFormatId::WeblocBinary, u"https://example.org/"_s, {}).has_value());
    // umask can be read only by setting it, so a throwaway value goes in and the old mask is put
    // back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // With a mask of 022 this gives 0644, the same as a file created in the ordinary way. A
    // private temporary file moved into place with mode 0600 would fail here.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"New.webloc"_s});
}

// The parent in the path is a regular file, so nothing can be created below it. This must be
// reported as a write failure with the system's reason, not as a name already taken.
TEST_F(WrittenFiles, NoFolderThere) {
    const QString file = Write(u"plain"_s, "a file, no folder");
    const std::optional<FileError> error =
        WriteNewLinkFile(file + u"/New.url"_s, LinkFormatId::Url, u"https://example.org/"_s, {});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::CannotWrite);
    EXPECT_FALSE(error->systemReason.isEmpty());
}

TEST_F(WrittenFiles, UnwritableFolderLeavesNothing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    const QString folder = dir.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    // Read and execute without write: the folder can still be entered and listed, which the
    // emptiness check below needs, but no entry can be created in it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<FileError> error =
        WriteNewLinkFile(folder + u"/New.url"_s, LinkFormatId::Url, u"https://example.org/"_s, {});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::CannotWrite);
    EXPECT_FALSE(error->systemReason.isEmpty());
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace pindlo
