#include "FileType.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// The "*.ext" patterns a Qt name filter offers, in order.
QStringList Patterns(const QString& filter) {
    QStringList patterns;
    const QRegularExpression pattern(u"\\*\\.\\w+"_s);
    for (const QRegularExpressionMatch& match : pattern.globalMatch(filter))
        patterns.append(match.captured());
    return patterns;
}

TEST(FileType, TheThreeRecords) {
    struct Expected {
        const FileType& type;
        const char16_t* name;
        const char16_t* extensions;
        const char16_t* macType;
    };
    const Expected records[] = {
        {FileType::Html(), u"text/html", u".htm;.html", u"TEXT"},
        {FileType::Webloc(), u"text/webloc", u".webloc", u"????"},
        {FileType::Website(), u"text/website", u".website", u"????"},
    };
    for (const Expected& e : records) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        EXPECT_EQ(e.type.Name, QString::fromUtf16(e.name));
        EXPECT_EQ(e.type.Extensions, QString::fromUtf16(e.extensions));
        EXPECT_EQ(e.type.MacType, QString::fromUtf16(e.macType));
        EXPECT_EQ(e.type.MacCreator, u"VoRi"_s);
        EXPECT_EQ(e.type.MimeType, QString());
        EXPECT_TRUE(e.type.Imported);
        EXPECT_EQ(e.type.ConformsTo, QString());
    }
    EXPECT_EQ(FileType::Html().UTI, u"public.html"_s);
    EXPECT_EQ(FileType::Webloc().UTI, u"com.apple.webloc"_s);
    EXPECT_TRUE(FileType::Website().UTI.endsWith(u".website"_s));
    EXPECT_GE(FileType::Website().UTI.count(u'.'), 2); // reverse DNS under our own domain
}

TEST(FileType, OpenDialogOffersEveryFormatPindloReadsInOrder) {
    const QString filter = FileType::OpenFilter();
    EXPECT_EQ(filter.split(u";;"_s), (QStringList{u"text/html (*.htm *.html)"_s, u"text/webloc (*.webloc)"_s,
                                                  u"text/website (*.website)"_s, u"text/url (*.url)"_s,
                                                  u"text/desktop (*.desktop)"_s}));
    EXPECT_EQ(Patterns(filter), (QStringList{u"*.htm"_s, u"*.html"_s, u"*.webloc"_s, u"*.website"_s,
                                             u"*.url"_s, u"*.desktop"_s}));
}

TEST(FileType, SaveDialogOffersHtmlOnly) {
    EXPECT_EQ(FileType::SaveFilter(), u"text/html (*.htm *.html)"_s);
}

} // namespace
} // namespace pindlo
