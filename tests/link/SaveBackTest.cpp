// A link opened from a shortcut file is saved back into that file, in its own format, when the
// new address fits in without loss; Save As writes any format and makes that file the document.

#include "ForeignLinkFiles.h"
#include "LinkFileWriter.h"
#include "ReaderTest.h"
#include "cHenvisning.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::ReaderTest;

class SaveBack : public ReaderTest {
protected:
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

struct SaveBackCase {
    const char* what;
    const char16_t* fileName;
    QByteArray before;
    QByteArray after; // with the address http://new.example/?a=1&b=2
};

// A .url as some Windows programs save it: UTF-16, little-endian, with its byte-order mark.
constexpr char kWideUrl[] = "\xFF\xFE[\0I\0n\0t\0e\0r\0n\0e\0t\0S\0h\0o\0r\0t\0c\0u\0t\0]\0\n\0U\0R\0L\0="
                            "\0h\0t\0t\0p\0:\0/\0/\0w\0/"
                            "\0\n\0";

// `text` (ASCII) in UTF-16 after its byte-order mark, in either byte order.
QByteArray Wide(QByteArrayView text, bool bigEndian = false) {
    QByteArray wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        wide.append(bigEndian ? '\0' : c);
        wide.append(bigEndian ? c : '\0');
    }
    return wide;
}

const SaveBackCase kSavedBack[] = {
    {"url in UTF-16", u"Wide.url", QByteArray(kWideUrl, sizeof(kWideUrl) - 1),
     Wide("[InternetShortcut]\nURL=http://new.example/?a=1&b=2\n")},
    {"url in big-endian UTF-16 with CR LF and other lines", u"Big.url",
     Wide("; note\r\n[InternetShortcut]\r\nURL=http://old.example/\r\nIconIndex=1\r\n", true),
     Wide("; note\r\n[InternetShortcut]\r\nURL=http://new.example/?a=1&b=2\r\nIconIndex=1\r\n", true)},
    {"url with other keys, sections and CR LF", u"Site.url",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
     "URL=http://old.example/\r\nIconFile=C:\\icon.ico\r\nIconIndex=1\r\nHotKey=0\r\n[Other]\r\nA=b\r\n",
     "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
     "URL=http://new.example/"
     "?a=1&b=2\r\nIconFile=C:\\icon.ico\r\nIconIndex=1\r\nHotKey=0\r\n[Other]\r\nA=b\r\n"},
    {"website with LF", u"Site.website", "[InternetShortcut]\nURL=http://old.example/\nIconIndex=0\n",
     "[InternetShortcut]\nURL=http://new.example/?a=1&b=2\nIconIndex=0\n"},
    {"XML webloc with another key", u"Site.webloc",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>Count</key>\n"
     "\t<integer>3</integer>\n\t<key>URL</key>\n\t<string>http://old.example/</string>\n</dict>\n</plist>\n",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>Count</key>\n"
     "\t<integer>3</integer>\n\t<key>URL</key>\n\t<string>http://new.example/?a=1&amp;b=2</string>\n"
     "</dict>\n</plist>\n"},
    {"link entry with names, icon and comments", u"Site.desktop",
     "# made by hand\n[Desktop "
     "Entry]\nType=Link\nName=Old\nName[da]=Gammel\nIcon=web\nURL=http://old.example/\n",
     "# made by hand\n[Desktop Entry]\nType=Link\nName=Old\nName[da]=Gammel\nIcon=web\n"
     "URL=http://new.example/?a=1&b=2\n"},
};

TEST_F(SaveBack, ANewAddressGoesIntoTheShortcutAndNothingElseChanges) {
    for (const SaveBackCase& c : kSavedBack) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QString::fromUtf16(c.fileName), c.before);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        cHenvisning link{FolderItem(path)};
        ASSERT_TRUE(link.FindesDokument());
        EXPECT_EQ(link.Dokument()->Path(), path);
        EXPECT_TRUE(link.Arkiveret());
        EXPECT_TRUE(link.SavesInPlace());
        EXPECT_FALSE(link.WriteBackRefusal().has_value());
        const QString title = link.Titel();

        link.Url(u"http://new.example/?a=1&b=2"_s);
        EXPECT_FALSE(link.Arkiveret());
        EXPECT_FALSE(link.Arkiver(std::nullopt).has_value());

        EXPECT_TRUE(link.Arkiveret());
        EXPECT_EQ(Contents(path), c.after);
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
                  QFile::ReadGroup);
        EXPECT_EQ(link.Titel(), title); // the window keeps the name the file gives itself
        EXPECT_EQ(cHenvisning{FolderItem(path)}.Url(), u"http://new.example/?a=1&b=2"_s);
    }
}

TEST_F(SaveBack, ABinaryWebLocationStaysBinaryWithItsOtherEntries) {
    const QString path = Write(u"Binary.webloc"_s, test::BinaryPropertyList(test::XmlPropertyList(
                                                       "<key>URL</key><string>http://old.example/</string>"
                                                       "<key>Note</key><string>kept</string>")));
    cHenvisning link{FolderItem(path)};
    ASSERT_TRUE(link.FindesDokument());
    EXPECT_EQ(link.DocumentFormat(), LinkFormatId::WeblocBinary);
    link.Url(u"http://new.example/"_s);
    EXPECT_FALSE(link.Arkiver(std::nullopt).has_value());

    const QByteArray after = Contents(path);
    EXPECT_TRUE(after.startsWith("bplist00"));
    EXPECT_TRUE(after.contains("kept"));
    EXPECT_EQ(cHenvisning{FolderItem(path)}.Url(), u"http://new.example/"_s);
}

// Files whose address Pindlo cannot change without losing something: read as before, a new link
// that Save As writes elsewhere, and the reason kept for the window to tell.
TEST_F(SaveBack, AShortcutThatCannotTakeTheAddressWithoutLossIsNotTheDocument) {
    struct Case {
        const char* what;
        const char16_t* fileName;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"two URL lines", u"Two.url",
         "[InternetShortcut]\nURL=http://a.example/\n[Other]\nURL=http://b.example/\n"},
        {"UTF-16 with an odd last byte", u"Odd.url", Wide("[InternetShortcut]\nURL=http://w/\n") + 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QString::fromUtf16(c.fileName), c.bytes);
        cHenvisning link{FolderItem(path)};
        EXPECT_FALSE(link.Url().isEmpty());
        EXPECT_FALSE(link.FindesDokument());
        EXPECT_FALSE(link.Arkiveret());
        ASSERT_TRUE(link.WriteBackRefusal().has_value());
        EXPECT_EQ(link.WriteBackRefusal()->path, path);
        EXPECT_EQ(link.WriteBackRefusal()->cause, FileError::Cause::CannotUpdateWithoutLoss);
        EXPECT_EQ(link.ShortcutFile(), FolderItem(path));
        link.Arkiver(std::nullopt);
        EXPECT_EQ(Contents(path), c.bytes);
    }
    // A shortcut without an address has nothing to write back into: no reason to tell.
    const cHenvisning empty{FolderItem(Write(u"Empty.url"_s, "[InternetShortcut]\nURL=\n"))};
    EXPECT_FALSE(empty.FindesDokument());
    EXPECT_FALSE(empty.WriteBackRefusal().has_value());
}

TEST_F(SaveBack, AShortcutChangedOnDiskIntoOneThatCannotBeWrittenIsLeftWhole) {
    const QString path = Write(u"Site.url"_s, "[InternetShortcut]\nURL=http://old.example/\n");
    cHenvisning link{FolderItem(path)};
    ASSERT_TRUE(link.FindesDokument());
    const QByteArray changed = "[InternetShortcut]\nURL=http://a.example/\nURL=http://b.example/\n";
    Write(u"Site.url"_s, changed);
    link.Url(u"http://new.example/"_s);

    const std::optional<FileError> error = link.Arkiver(std::nullopt);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::CannotUpdateWithoutLoss);
    EXPECT_FALSE(link.Arkiveret());
    EXPECT_EQ(Contents(path), changed);
}

TEST_F(SaveBack, SaveAsWritesTheChosenFormatAndLaterSavesKeepIt) {
    for (const LinkFormatId format : kLinkFormatIds) {
        SCOPED_TRACE(LinkFormat::Row(format).name.toStdString());
        cHenvisning link;
        link.Url(u"http://first.example/"_s);
        const QString path =
            dir.filePath(u"Saved "_s + LinkFormat::Row(format).name + u'.' + LinkFormat::Row(format).ending);
        EXPECT_FALSE(link.Arkiver(FolderItem(path), format).has_value());
        EXPECT_EQ(link.DocumentFormat(), format);
        EXPECT_EQ(Contents(path), LinkFileBytes(format, u"http://first.example/"_s, link.Titel()));

        link.Url(u"http://second.example/"_s);
        EXPECT_FALSE(link.Arkiver(std::nullopt).has_value());
        const cHenvisning read{FolderItem(path)};
        EXPECT_EQ(read.Url(), u"http://second.example/"_s);
        EXPECT_EQ(read.DocumentFormat(), format);
        EXPECT_EQ(Contents(path).startsWith("bplist00"), format == LinkFormatId::WeblocBinary);
    }
}

} // namespace
} // namespace pindlo
