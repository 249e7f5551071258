// The format table: which row a file belongs to, by its bytes first and its name after.
#include "LinkFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

QString NameOf(const LinkFormat& format) {
    return format.record.Name;
}

TEST(LinkFormat, EachFileFindsItsRow) {
    const QByteArray page = "<html><head><title>x</title></head></html>";
    const QByteArray binaryList = QByteArray("bplist00") + QByteArray(40, '\0');
    const QByteArray linkEntry = "[Desktop Entry]\nType=Link\nURL=http://a.example/\n";
    const struct {
        const char16_t* fileName;
        QByteArray bytes;
        const char16_t* format;
    } cases[] = {
        {u"page.html", page, u"text/html"},
        {u"page.HTM", page, u"text/html"},
        {u"page.php", page, u"text/html"}, // any other file is read as HTML
        {u"noending", page, u"text/html"},
        {u"a.webloc", "<plist><string>http://a.example/</string></plist>", u"text/webloc"},
        {u"a.WEBLOC", page, u"text/webloc"},
        {u"a.website", "[InternetShortcut]\nURL=http://a.example/\n", u"text/website"},
        {u"a.url", "[InternetShortcut]\nURL=http://a.example/\n", u"text/url"},
        {u"a.desktop", linkEntry, u"text/desktop"},
        {u"a.desktop", page, u"text/desktop"}, // by its name when its bytes say nothing
        // By content, whatever the name.
        {u"saved.html", binaryList, u"text/webloc"},
        {u"saved.html", linkEntry, u"text/desktop"},
        {u"a.url", binaryList, u"text/webloc"},
    };
    for (const auto& c : cases) {
        const QString fileName = QString::fromUtf16(c.fileName);
        EXPECT_EQ(NameOf(LinkFormat::Of(fileName, c.bytes)), QString::fromUtf16(c.format))
            << fileName.toStdString() << " " << c.bytes.left(20).toStdString();
    }
}

TEST(LinkFormat, OnlyHtmlBecomesTheDocumentAndOnlyContentRowsHaveATest) {
    for (const LinkFormat& format : LinkFormat::All()) {
        SCOPED_TRACE(NameOf(format).toStdString());
        EXPECT_EQ(format.becomesDocument, &format == &LinkFormat::All().front());
        EXPECT_NE(format.read, nullptr);
        EXPECT_FALSE(format.record.Extensions.isEmpty());
        EXPECT_FALSE(format.mimeType.isEmpty());
        EXPECT_NE(format.write, nullptr);
        EXPECT_EQ(&LinkFormat::Row(format.id), &format);
        EXPECT_EQ(LinkFormat::Named(format.name), format.id);
        // A second form is its type's, known by content: the row before it cuts the ending off.
        if (format.secondForm) {
            EXPECT_NE(format.hasContent, nullptr);
            EXPECT_EQ((&format - 1)->record.Extensions, format.record.Extensions);
            EXPECT_TRUE(format.titleEndings.isEmpty());
            continue;
        }
        // Every file ending of a row is also cut off a title.
        for (const QString& ending : format.record.Extensions.split(u';'))
            EXPECT_TRUE(format.titleEndings.contains(ending)) << ending.toStdString();
    }
}

TEST(LinkFormat, NoTwoRowsShareAnEnding) {
    QStringList seen;
    for (const LinkFormat& format : LinkFormat::All()) {
        for (const QString& ending : format.titleEndings) {
            EXPECT_FALSE(seen.contains(ending, Qt::CaseInsensitive)) << ending.toStdString();
            seen.append(ending);
        }
    }
}

} // namespace
} // namespace pindlo
