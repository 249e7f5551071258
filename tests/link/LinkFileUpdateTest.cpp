// Putting a new address into existing link files: every byte outside the changed value stays,
// and a file that cannot take it without loss is refused and left untouched.
#include "ForeignLinkFiles.h"
#include "LinkFileWriter.h"
#include "ReaderTest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QStringEncoder>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::PlistLibDictionary;
using test::ReaderTest;
using test::XmlPropertyList;

// The `&` tells the formats apart: it stays bare in shortcuts and desktop entries but has to
// become `&amp;` in an XML property list.
const QString kNewAddress = u"https://new.example/a?x=1&y=2"_s;

// Real-world shapes, each with the bytes it must have after the update (the title "New name").
struct Shape {
    const char* what;
    const char16_t* fileName;
    QByteArray before;
    QByteArray after; // empty: refused
};

// A missing `URL` or `Name` line is added directly below its section's header, and equal keys in
// other sections, such as `[Extra]`, stay as they are. The UTF-16 row is not refused for its
// encoding, which a later test updates without loss: its six bytes hold only the byte-order mark
// and `[I`, so there is no section to write into. Its length is given because the literal contains
// zero bytes.
const Shape kShapes[] = {
    {"url as Windows writes it", u"Site.url",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
     "URL=https://old.example/\r\nIconFile=C:\\icons\\site.ico\r\nIconIndex=0\r\nHotKey=0\r\n"
     "[DEFAULT]\r\nBASEURL=https://old.example/\r\n",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
     "URL=https://new.example/a?x=1&y=2\r\nIconFile=C:\\icons\\site.ico\r\nIconIndex=0\r\nHotKey=0\r\n"
     "[DEFAULT]\r\nBASEURL=https://old.example/\r\n"},
    {"url with LF ends, no last line end", u"Lf.url",
     "; note\n[InternetShortcut]\nURL=http://old\nWorkingDirectory=C:\\",
     "; note\n[InternetShortcut]\nURL=https://new.example/a?x=1&y=2\nWorkingDirectory=C:\\"},
    {"url without an address gets one", u"Empty.url", "[InternetShortcut]\r\nIconIndex=1\r\n",
     "[InternetShortcut]\r\nURL=https://new.example/a?x=1&y=2\r\nIconIndex=1\r\n"},
    {"url in an old code page", u"Latin1.url",
     "[InternetShortcut]\r\nURL=http://old/\r\n; K\xF8"
     "benhavn\r\n",
     "[InternetShortcut]\r\nURL=https://new.example/a?x=1&y=2\r\n; K\xF8"
     "benhavn\r\n"},
    {"url with a Unicode section",
     u"Wide.url",
     "[InternetShortcut]\r\nURL=http://old/\r\n[InternetShortcut.W]\r\nURL=http://old/\r\n",
     {}},
    {"url with two addresses", u"Two.url", "[InternetShortcut]\r\nURL=http://a/\r\nURL=http://b/\r\n", {}},
    {"url in UTF-16", u"Utf16.url", QByteArray("\xFF\xFE[\0I\0", 6), {}},
    {"url without its section", u"NoSection.url", "URL=http://old/\r\n", {}},
    {"website", u"Pinned.website",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp4=31,Pinned\r\n[InternetShortcut]\r\nURL=http://old/"
     "\r\n"
     "IconFile=https://old/favicon.ico\r\n",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp4=31,Pinned\r\n[InternetShortcut]\r\n"
     "URL=https://new.example/a?x=1&y=2\r\nIconFile=https://old/favicon.ico\r\n"},
    {"webloc XML with extra keys", u"Extra.webloc",
     XmlPropertyList("  <key>Title</key>\n  <string>Old &amp; gold</string>\n  <key>URL</key>\n  "
                     "<string>http://old/?a=1&amp;b=2</string>\n  <key>n</key><integer>7</integer>"),
     XmlPropertyList(
         "  <key>Title</key>\n  <string>Old &amp; gold</string>\n  <key>URL</key>\n  "
         "<string>https://new.example/a?x=1&amp;y=2</string>\n  <key>n</key><integer>7</integer>")},
    {"webloc XML whose address is nested",
     u"Nested.webloc",
     XmlPropertyList("<key>inner</key><dict><key>URL</key><string>http://old/</string></dict>"),
     {}},
    {"webloc XML with the key in a comment",
     u"Comment.webloc",
     XmlPropertyList("<!-- <key>URL</key> --><key>URL</key><string>http://old/</string>"),
     {}},
    {"webloc XML with markup in the address",
     u"Cdata.webloc",
     XmlPropertyList("<key>URL</key><string><![CDATA[http://old/]]></string>"),
     {}},
    {"damaged webloc", u"Damaged.webloc", "bplist00\x01\x02", {}},
    {"link entry", u"Entry.desktop",
     "# made by hand\n[Desktop Entry]\nVersion=1.0\nType=Link\nName=Old name\nName[da]=Gammelt navn\n"
     "Comment=Keep\nIcon=folder-remote\nURL = http://old/\n\n[Extra]\nURL=http://other/\nName=Other\n",
     "# made by hand\n[Desktop Entry]\nVersion=1.0\nType=Link\nName=New name\nName[da]=Gammelt navn\n"
     "Comment=Keep\nIcon=folder-remote\nURL = https://new.example/a?x=1&y=2\n\n[Extra]\nURL=http://other/\n"
     "Name=Other\n"},
    {"link entry as KDE writes it", u"Kde.desktop",
     "[Desktop Entry]\nIcon=text-html\nName=New name\nType=Link\nURL[$e]=http://old/\n",
     "[Desktop Entry]\nIcon=text-html\nName=New name\nType=Link\nURL[$e]=https://new.example/a?x=1&y=2\n"},
    {"link entry without name", u"NoName.desktop", "[Desktop Entry]\nType=Link\nURL=http://old/\n",
     "[Desktop Entry]\nName=New name\nType=Link\nURL=https://new.example/a?x=1&y=2\n"},
    {"link entry with a key twice",
     u"Twice.desktop",
     "[Desktop Entry]\nType=Link\nURL=http://a/\nURL=http://b/\n",
     {}},
    {"application entry",
     u"App.desktop",
     "[Desktop Entry]\nType=Application\nExec=rm -rf ~\nURL=http://old/\n",
     {}},
    {"Pindlo's link document", u"Doc.html", LinkFileBytes(LinkFormatId::Html, u"http://old/"_s, u"Old"_s),
     LinkFileBytes(LinkFormatId::Html, kNewAddress, u"New name"_s)},
    {"another web page",
     u"Page.html",
     "<html><head><meta http-equiv=\"refresh\" content=\"0; url=http://old/\"><title>T</title></head>"
     "<body>A page of its own</body></html>",
     {}},
};

// Adds reading back to ReaderTest, which supplies Write() and the folder `dir`.
class UpdatedFiles : public ReaderTest {
protected:
    // Returns a value, so it cannot use ASSERT. If opening fails, the failure is recorded and the
    // comparison goes on with an empty array.
    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

TEST_F(UpdatedFiles, OnlyTheAddressAndTitleChange) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        const QString path = Write(QString::fromUtf16(shape.fileName), shape.before);
        // An empty optional means success. A refusal carries the cause and the path, and both are
        // checked below.
        const std::optional<FileError> error = UpdateLinkFile(path, kNewAddress, u"New name"_s);
        // An empty `after` marks a shape that must be refused, so the file has to hold its old
        // bytes afterwards.
        if (shape.after.isEmpty()) {
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->cause, FileError::Cause::CannotUpdateWithoutLoss);
            EXPECT_EQ(error->path, path);
            EXPECT_EQ(Read(path), shape.before);
        } else {
            EXPECT_FALSE(error.has_value());
            EXPECT_EQ(Read(path), shape.after);
            // The XML list's own escapes are read by plistlib here; Pindlo reads every other file.
            if (path.endsWith(u".webloc"_s)) {
                EXPECT_EQ(PlistLibDictionary(Read(path)).value(u"URL"_s).toString(), kNewAddress);
            } else {
                // Reads the file afresh from disk, which shows that the new bytes also give the
                // address back and do not merely match the table.
                const cHenvisning link{FolderItem(path)};
                EXPECT_EQ(link.Url(), kNewAddress);
            }
        }
    }
}

// A binary list cannot keep its bytes, only everything it holds and its binary form.
TEST_F(UpdatedFiles, BinaryWeblocKeepsItsOtherEntries) {
    // Besides the address, the list holds a string, a date and an array with a number and a
    // boolean, so a rewrite that loses one of these types is noticed.
    const QByteArray before = test::BinaryPropertyList(
        XmlPropertyList("<key>URL</key><string>http://old/</string><key>Title</key><string>Keep</string>"
                        "<key>when</key><date>2020-01-02T03:04:05Z</date><key>list</key><array><integer>1</"
                        "integer><true/></array>"));
    const QString path = Write(u"Binary.webloc"_s, before);
    ASSERT_FALSE(UpdateLinkFile(path, kNewAddress, u"Ignored"_s).has_value());
    const QByteArray after = Read(path);
    EXPECT_TRUE(after.startsWith("bplist00"));
    const std::vector<QJsonObject> read = test::PlistLibDictionaries({before, after});
    // Starts from what plistlib read before the update and changes only `URL`. The title passed to
    // the update must therefore not reach the `Title` entry, which stays "Keep".
    QJsonObject expected = read[0];
    // Makes sure that plistlib read all four entries; otherwise two equally incomplete readings
    // could compare as equal.
    ASSERT_EQ(expected.size(), 4);
    expected.insert(u"URL"_s, kNewAddress);
    EXPECT_EQ(read[1], expected);
}

// A link document keeps its title, escapes and all, when only its address changes; one an earlier
// Pindlo wrote (with "&" and "\\" as they were) is still Pindlo's own, and keeps its title as it
// was read (a bare "&" as text, the reference after it decoded).
TEST_F(UpdatedFiles, ALinkDocumentKeepsItsTitle) {
    // Holds backslashes, including one before `u0041`, so the refresh and the script need
    // different bytes for the same address.
    const QString address = u"http://new.example/a\\b?q=\\u0041"_s;
    // The titles cover a reference typed as plain text, two spaces in a row, and a leading U+FEFF
    // that belongs to the title and is no byte-order mark.
    for (const QString& title : {u"R&D \"lab\" <b> &amp;"_s, u"Alleba  | Philippines"_s, u"\uFEFFx"_s}) {
        SCOPED_TRACE(title.toStdString());
        const QByteArray before = LinkFileBytes(LinkFormatId::Html, u"http://old/c\\d"_s, title);
        // The empty title argument asks to keep the title found in the file. The result must equal
        // a document written anew with that title, so reading and escaping have to undo each other
        // exactly.
        EXPECT_EQ(UpdatedLinkFileBytes(u"Doc.html", before, address, {}),
                  LinkFileBytes(LinkFormatId::Html, address, title));
    }
    // Here the `&` in the title and the backslash in the script are unescaped. The title reads as
    // `R&D "lab"`, and the updated document writes it in today's form, as `R&amp;D
    // &quot;lab&quot;`.
    const QByteArray earlier =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>R&D &quot;lab&quot;</title>\n"
        "<meta http-equiv=\"refresh\" content=\"0; url='http://old/c\\d'\" />\n<script>\n"
        "location.href=\"http://old/c\\d\";\n</script>\n</head>\n<body>\n"
        "<p><a href=\"http://old/c\\d\">R&D &quot;lab&quot;</a></p>\n</body>\n</html>";
    EXPECT_EQ(UpdatedLinkFileBytes(u"Doc.html", earlier, address, {}),
              LinkFileBytes(LinkFormatId::Html, address, u"R&D \"lab\""_s));
    // A script that goes elsewhere than its refresh is no document Pindlo wrote.
    QByteArray other = earlier;
    // This puts four backslashes into the file, which JavaScript reads as two, while the refresh
    // holds one. Two would not do for this test, because that is how the script's string is
    // written for the same address.
    other.replace("location.href=\"http://old/c\\d\"", "location.href=\"http://old/c\\\\\\\\d\"");
    EXPECT_FALSE(UpdatedLinkFileBytes(u"Doc.html", other, address, {}).has_value());
}

// A shortcut's address goes in as ASCII whatever the file's encoding; one it already holds in
// another encoding is read as it was written.
TEST_F(UpdatedFiles, AShortcutTakesANonAsciiAddressAsAscii) {
    const QString address = u"https://bücher.example/søg?q=æ#å"_s;
    // The host becomes Punycode and the rest percent-encoded UTF-8: `ø` is the bytes C3 B8 and so
    // `%C3%B8`. The delimiters `?`, `=` and `#` keep their meaning and stay as they are.
    const QByteArray ascii = "https://xn--bcher-kva.example/s%C3%B8g?q=%C3%A6#%C3%A5";
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    // Writes no byte-order mark by itself, so the UTF-16 case puts `\xFF\xFE` in front by hand.
    QStringEncoder wide(QStringConverter::Utf16LE);
    // The comments with `ø` and `æ` lie outside the changed value and must come back in the file's
    // own encoding: the single byte F8 stays F8, and the UTF-16 file stays UTF-16.
    const Case cases[] = {
        {"UTF-8", "[InternetShortcut]\r\nURL=https://bücher.example/\r\n",
         "[InternetShortcut]\r\nURL=" + ascii + "\r\n"},
        {"old code page",
         "[InternetShortcut]\r\nURL=http://old/\r\n; K\xF8"
         "benhavn\r\n",
         "[InternetShortcut]\r\nURL=" + ascii +
             "\r\n; K\xF8"
             "benhavn\r\n"},
        {"UTF-16", "\xFF\xFE" + QByteArray(wide(u"[InternetShortcut]\nURL=https://søg.example/\n; æ\n"_s)),
         "\xFF\xFE" +
             QByteArray(wide(u"[InternetShortcut]\nURL="_s + QString::fromLatin1(ascii) + u"\n; æ\n"_s))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(u"Shortcut.url"_s, c.before);
        ASSERT_FALSE(UpdateLinkFile(path, address, {}).has_value());
        EXPECT_EQ(Read(path), c.after);
        // The link gives back the ASCII form that stands in the file, not the address that was
        // passed to the update.
        EXPECT_EQ(cHenvisning{FolderItem(path)}.Url(), QString::fromLatin1(ascii));
    }
    // This file is only read, never updated: an address that already stands there in UTF-8 comes
    // back with its letters, neither as Punycode nor percent-encoded.
    const QString unicode = Write(u"Unicode.website"_s, "[InternetShortcut]\nURL=https://søg.example/æ\n");
    EXPECT_EQ(cHenvisning{FolderItem(unicode)}.Url(), u"https://søg.example/æ"_s);
}

TEST_F(UpdatedFiles, KeepsPermissionsAndSkipsAnUnchangedFile) {
    const QString path = Write(u"Private.url"_s, "[InternetShortcut]\r\nURL=http://old/\r\n");
    // A mode of 0640 differs from the 0644 that a new file gets under the common umask 022, so a
    // replacement that does not copy the mode would be noticed.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_FALSE(UpdateLinkFile(path, kNewAddress, {}).has_value());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask removes the file type from `st_mode` and leaves the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(Read(path), "[InternetShortcut]\r\nURL=" + kNewAddress.toUtf8() + "\r\n");
    // The same address again writes nothing, so a read-only file is no obstacle.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_FALSE(UpdateLinkFile(path, kNewAddress, {}).has_value());
}

// Every name of a hard-linked file sees the new address: the file is written where it is, not
// replaced by a new one under one of its names. Shorter and longer addresses both fit exactly.
TEST_F(UpdatedFiles, AHardLinkedFileIsUpdatedUnderEveryName) {
    // The old address has 18 characters. The first new one has 9, so the file must shrink or old
    // bytes would remain at its end; the second is longer, so the file must grow.
    for (const QString& address :
         QStringList{u"http://n/"_s, kNewAddress + u"/a-much-longer-path/than-before"_s}) {
        SCOPED_TRACE(address.toStdString());
        const QString path = Write(u"Linked.url"_s, "[InternetShortcut]\r\nURL=http://old/address\r\n");
        const QString other = path + u".other"_s;
        // link() fails if the new name already exists, so the name has to be free first.
        QFile::remove(other);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        ASSERT_FALSE(UpdateLinkFile(path, address, {}).has_value());
        const QByteArray expected = "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
        EXPECT_EQ(Read(path), expected);
        EXPECT_EQ(Read(other), expected);
        struct stat first {};
        struct stat second {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &first), 0);
        ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &second), 0);
        // Equal contents alone would also result from writing two separate files. The same inode
        // with a link count of two shows that both names still lead to one file.
        EXPECT_EQ(first.st_ino, second.st_ino);
        EXPECT_EQ(first.st_nlink, 2u);
        QFile::remove(other);
    }
}

// Run by another user than the file's owner (root, say), the file stays its owner's.
TEST_F(UpdatedFiles, TheFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString path = Write(u"Theirs.url"_s, "[InternetShortcut]\r\nURL=http://old/\r\n");
    constexpr uid_t kOwner = 65534; // nobody
    constexpr gid_t kGroup = 65534;
    // The owner changes only after the file is written. A new file put in its place would belong
    // to root, who runs this test, unless its owner and group were set as well.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kGroup), 0);
    ASSERT_FALSE(UpdateLinkFile(path, kNewAddress, {}).has_value());
    EXPECT_EQ(Read(path), "[InternetShortcut]\r\nURL=" + kNewAddress.toUtf8() + "\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, kOwner);
    EXPECT_EQ(status.st_gid, kGroup);
}

TEST_F(UpdatedFiles, FailuresLeaveTheFileWhole) {
    const QByteArray before = "[InternetShortcut]\r\nURL=http://old/\r\n";
    const QString missing = dir.filePath(u"Missing.url"_s);
    const std::optional<FileError> unread = UpdateLinkFile(missing, kNewAddress, {});
    ASSERT_TRUE(unread.has_value());
    EXPECT_EQ(unread->cause, FileError::Cause::CannotRead);
    // An update must not create a file that was not there before.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Skips only the rest: the checks on the missing file have already run, for root as well.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    const QString folder = dir.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + u"/Locked.url"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // The file itself stays writable and only its folder is locked, so the error shows that
    // updating a file with a single name needs a writable folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<FileError> error = UpdateLinkFile(path, kNewAddress, {});
    // Unlocked before the first ASSERT can leave the test, so the temporary folder can still be
    // deleted with its contents.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::CannotWrite);
    EXPECT_EQ(Read(path), before);
}

} // namespace
} // namespace pindlo
