// The declared file types as the user meets them: the files each names, the dialogs' words and
// patterns, and the one record that both forms of a .webloc share.
#include "FileType.h"
#include "LinkFileReader.h"
#include "LinkFormat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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

// A type's name as a file dialog shows it: the text before its patterns.
QString NameShown(const QString& type) {
    return type.left(type.lastIndexOf(u'(')).trimmed();
}

TEST(FileType, EachRecordNamesTheFilesOfItsRowInAnyLetterCase) {
    for (const FileType* record : {&FileType::Html(), &FileType::Webloc(), &FileType::Website()}) {
        for (const QString& extension : record->Extensions.split(u';')) {
            SCOPED_TRACE(extension.toStdString());
            for (const QString& name : QStringList{u"News"_s + extension, u"News"_s + extension.toUpper()}) {
                EXPECT_EQ(&LinkFormat::ByName(name).record, record);
                EXPECT_EQ(WithoutTitleEndings(name), u"News"_s);
            }
        }
    }
}

// What a file dialog lists under a type is what Qt's own matching of its patterns lets through.
TEST(FileType, OpenDialogTypesInWordsListTheFilesPindloReads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList files = {u"a.htm"_s, u"b.HTML"_s,    u"c.webloc"_s,  u"d.website"_s,
                               u"e.url"_s, u"f.desktop"_s, u"g.php"_s,     u"h.shtml"_s,
                               u"i.asp"_s, u"j.txt"_s,     u"k.weblocx"_s, u"web.loc"_s};
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList types = LinkFormat::OpenFilter().split(u";;"_s);
    EXPECT_EQ(types, (QStringList{u"Link document (*.htm *.html)"_s, u"Web location (*.webloc)"_s,
                                  u"Website shortcut (*.website)"_s, u"Internet shortcut (*.url)"_s,
                                  u"Desktop link (*.desktop)"_s}));
    QStringList listed;
    for (const QString& type : types) {
        EXPECT_FALSE(NameShown(type).contains(u'/')) << type.toStdString(); // words, not a type's code
        listed << QDir(dir.path()).entryList(Patterns(type), QDir::Files, QDir::Name);
    }
    // Endings that only the title logic cuts off (.php, .shtml, .asp) are no type of their own.
    EXPECT_EQ(listed, (QStringList{u"a.htm"_s, u"b.HTML"_s, u"c.webloc"_s, u"d.website"_s, u"e.url"_s,
                                   u"f.desktop"_s}));
}

// Save As and the import's list name each form Pindlo writes alike, and tell the two .webloc
// forms apart; the Open dialog knows them as one type, whose record both forms read back as.
TEST(FileType, WrittenFormsAreNamedAlikeInEveryDialogAndReadBackAsTheirType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList saveNames;
    for (const LinkFormatId id : kLinkFormatIds) {
        const LinkFormat& format = LinkFormat::Row(id);
        SCOPED_TRACE(format.name.toStdString());
        const QString saveType = format.SaveType();
        EXPECT_EQ(NameShown(format.Caption()), NameShown(saveType));
        EXPECT_TRUE(format.Caption().endsWith(u"(." + format.ending + u')'));
        EXPECT_TRUE(Patterns(saveType).contains(u"*." + format.ending)) << saveType.toStdString();
        EXPECT_TRUE(LinkFormat::OpenFilter().split(u";;"_s).contains(format.OpenType()));
        EXPECT_FALSE(saveNames.contains(NameShown(saveType)));
        saveNames << NameShown(saveType);

        const QString path = dir.filePath(format.name + u'.' + format.ending);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(format.write(u"https://example.org/"_s, u"Example"_s));
        file.close();
        const LinkFileReading read = ReadLinkFile(path);
        ASSERT_NE(read.format, nullptr);
        EXPECT_EQ(read.format->id, id);
        EXPECT_EQ(&read.format->record, &format.record);
        EXPECT_EQ(read.address, u"https://example.org/"_s);
    }
    const FileType& binary = LinkFormat::Row(LinkFormatId::WeblocBinary).record;
    EXPECT_EQ(binary.Name, FileType::Webloc().Name);
    EXPECT_EQ(binary.Extensions, FileType::Webloc().Extensions);
    EXPECT_EQ(binary.UTI, FileType::Webloc().UTI);
}

} // namespace
} // namespace pindlo
