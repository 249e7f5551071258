// The pure reader and the link's document read every file alike: the folder check, the bookmark
// export and the terminal modes read with the reader alone, the window with the document, and a
// file must give each of them the same address, title and failure.

#include "LinkFileReader.h"
#include "cHenvisning.h"

#include "CheckPages.h"
#include "ForeignLinkFiles.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

void ExpectSameReading(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    const LinkFileReading read = ReadLinkFile(path);
    const cHenvisning link{FolderItem(path)};
    EXPECT_EQ(read.address, link.Url());
    EXPECT_EQ(read.title, link.TitelFraDokument());
    EXPECT_EQ(read.error.has_value(), link.FejlVedAabning());
    if (read.error && link.OpenError()) {
        EXPECT_EQ(read.error->cause, link.OpenError()->cause);
    }
}

// A shortcut as some Windows programs save it: UTF-16, little-endian, after a byte-order mark.
QByteArray Utf16WithMark(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
}

struct Case {
    const char* name;
    QByteArray bytes;
};

const Case kCases[] = {
    {"page.html", "<html><head><title>A &amp; B</title>"
                  "<meta http-equiv=\"refresh\" content=\"0; url='https://example.org/a'\"></head></html>"},
    {"no address.html", "<p>nothing here</p>"},
    {"shortcut.url", "[InternetShortcut]\r\nURL= https://example.org/b \r\n"},
    // Both readers find an address, the second differing only in letter case: the first stays.
    {"both.url", "[InternetShortcut]\nURL=https://example.org/C\n"
                 "<meta http-equiv=\"refresh\" content=\"0; url=https://EXAMPLE.org/C\">"},
    {"site.website", "[InternetShortcut]\nURL=https://example.org/d\n"},
    {"list.webloc",
     test::XmlPropertyList("<key>URL</key><string>https://example.org/e?a=1&amp;b=2</string>")},
    {"entry.desktop", "[Desktop Entry]\nType=Link\nName=Its own name\nURL=https://example.org/f\n"},
    {"launcher.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=app\n"},
    {"nameless.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/g\n"},
    {"utf16.url", Utf16WithMark(u"[InternetShortcut]\r\nURL=http://x.org\r\n"_s)},
    {"plain.txt", "just words"},
};

TEST(LinkFileReader, ReadsEveryFormatAsTheDocumentDoes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : kCases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ExpectSameReading(path);
    }
    const LinkFileReading launcher = ReadLinkFile(folder.filePath(u"launcher.desktop"_s));
    ASSERT_TRUE(launcher.error.has_value());
    EXPECT_EQ(launcher.error->cause, FileError::Cause::NotALinkEntry);
    const LinkFileReading entry = ReadLinkFile(folder.filePath(u"entry.desktop"_s));
    EXPECT_EQ(entry.ownName, u"Its own name"_s);
    EXPECT_EQ(entry.title, u"Its own name"_s);
    EXPECT_EQ(ReadLinkFile(folder.filePath(u"nameless.desktop"_s)).title, u"nameless.desktop"_s);
    EXPECT_EQ(ReadLinkFile(folder.filePath(u"both.url"_s)).address, u"https://example.org/C"_s);
}

// A page saved from the web reads as a browser opens it: in the encoding its head declares.
// A byte-order mark speaks louder than the head, as it does in browsers.
TEST(LinkFileReader, ASavedPageReadsInTheEncodingItDeclares) {
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    for (const test::DeclaredEncodingPage& page : test::DeclaredEncodingPages()) {
        const QString path =
            write(QString::fromLatin1(page.name) + u".html"_s, QByteArray::fromStdString(page.bytes));
        EXPECT_EQ(ReadLinkFile(path).title, QString::fromUtf8(page.title)) << page.name;
        ExpectSameReading(path);
    }
    const QString marked = write(u"marked.html"_s, "\xEF\xBB\xBF<html><head><meta charset=\"windows-1252\">"
                                                   "<title>Sm\xc3\xb8r</title></head></html>");
    EXPECT_EQ(ReadLinkFile(marked).title, u"Smør"_s);
}

TEST(LinkFileReader, WhatIsNoReadableFileGivesNothingAndNoError) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& path : {folder.filePath(u"missing.url"_s), folder.path()}) {
        const LinkFileReading read = ReadLinkFile(path);
        EXPECT_TRUE(read.address.isEmpty());
        EXPECT_FALSE(read.error.has_value());
        EXPECT_EQ(read.format, nullptr);
        ExpectSameReading(path);
    }
    const QString large = folder.filePath(u"large.html"_s);
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kLargestLinkFile + 1));
    file.close();
    const LinkFileReading read = ReadLinkFile(large);
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->cause, FileError::Cause::TooLarge);
    ExpectSameReading(large);
}

TEST(LinkFileReader, ReadsEveryRealLinkFileAsTheDocumentDoes) {
    const QString root = QStringLiteral(PINDLO_REAL_LINK_FILES);
    if (!QFile::exists(root))
        GTEST_SKIP() << "real link files absent: " << PINDLO_REAL_LINK_FILES;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        ExpectSameReading(files.next());
        ++read;
    }
    EXPECT_GT(read, 0);
}

// A .webloc's string gives every character it names by reference, as plistlib reads it: U+FEFF
// (no byte-order mark in the middle of an address) as much as "&".
TEST(LinkFileReader, XmlReferencesGiveTheirCharacterAsPlistLibDoes) {
    const std::pair<QByteArray, QString> cases[] = {
        {"&#xfeff;", u"\uFEFF"_s},
        {"&#65279;", u"\uFEFF"_s},
        {"&#xFEFF;&#xfeff;", u"\uFEFF\uFEFF"_s},
        {"&amp;&#38;&#x26;", u"&&&"_s},
        {"&#x1F600;", u"\U0001F600"_s},
    };
    std::vector<QByteArray> lists;
    for (const auto& [reference, character] : cases)
        lists.push_back(
            test::XmlPropertyList("<key>URL</key><string>https://e.example/a" + reference + "b</string>"));
    const std::vector<QJsonObject> read = test::PlistLibDictionaries(lists);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(cases[i].first.toStdString());
        const QString expected = u"https://e.example/a"_s + cases[i].second + u'b';
        EXPECT_EQ(ReadLinkBytes(u"Link.webloc"_s, lists[i]).address, expected);
        EXPECT_EQ(read[i].value(u"URL"_s).toString(), expected);
    }
}

} // namespace
} // namespace pindlo
