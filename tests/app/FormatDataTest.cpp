// The files that tell the desktop and the reader of the manual about Pindlo's formats list the
// same formats as the format table.
#include "LinkFormat.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pindlo {
namespace {

using Types = std::set<QString>;

QByteArray ReadData(const char* name) {
    QFile file(QStringLiteral(PINDLO_DATA_DIR "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The MIME types of the formats Pindlo offers to open.
Types OpenedTypes() {
    Types types;
    for (const LinkFormat& format : LinkFormat::All()) {
        if (format.openerOnDesktop)
            types.insert(format.mimeType);
    }
    return types;
}

// The file name patterns of a format ("*.webloc").
QStringList Globs(const LinkFormat& format) {
    QStringList globs;
    for (const QString& ending : format.record.Extensions.split(u';', Qt::SkipEmptyParts))
        globs.append(u'*' + ending);
    return globs;
}

const LinkFormat* FormatOfType(const QString& type) {
    for (const LinkFormat& format : LinkFormat::All()) {
        if (format.mimeType == type)
            return &format;
    }
    return nullptr;
}

TEST(FormatData, DesktopEntryOpensTheTypesOfTheTable) {
    Types listed;
    for (const QByteArray& line : ReadData("dk.pindlo.pindlo.desktop").split('\n')) {
        if (line.startsWith("MimeType=")) {
            for (const QByteArray& type : line.mid(9).split(';'))
                if (!type.isEmpty())
                    listed.insert(QString::fromUtf8(type));
        }
    }
    EXPECT_EQ(listed, OpenedTypes());
}

TEST(FormatData, MetainfoProvidesTheTypesOfTheTable) {
    Types provided;
    QXmlStreamReader xml(ReadData("dk.pindlo.pindlo.metainfo.xml"));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"mediatype")
            provided.insert(xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(provided, OpenedTypes());
}

// Pindlo defines the types no shared-mime-info database has; each is a row with the same globs,
// and every other type Pindlo opens is the system's, with the row's globs.
TEST(FormatData, EveryOpenedTypeIsDefinedWithTheTablesEndings) {
    std::map<QString, QStringList> defined;
    QString current;
    QXmlStreamReader xml(ReadData("dk.pindlo.pindlo.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"mime-type")
            current = xml.attributes().value(QLatin1StringView("type")).toString();
        else if (xml.name() == u"glob")
            defined[current].append(xml.attributes().value(QLatin1StringView("pattern")).toString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_FALSE(defined.empty());
    for (const auto& [type, globs] : defined) {
        const LinkFormat* format = FormatOfType(type);
        ASSERT_NE(format, nullptr) << type.toStdString();
        EXPECT_TRUE(format->openerOnDesktop) << type.toStdString();
        EXPECT_EQ(globs, Globs(*format)) << type.toStdString();
    }
    const QMimeDatabase system;
    for (const QString& type : OpenedTypes()) {
        if (defined.contains(type))
            continue;
        const QMimeType known = system.mimeTypeForName(type);
        ASSERT_TRUE(known.isValid()) << type.toStdString() << " is neither Pindlo's nor the system's";
        for (const QString& glob : Globs(*FormatOfType(type)))
            EXPECT_TRUE(known.globPatterns().contains(glob))
                << type.toStdString() << " " << glob.toStdString();
    }
}

// The manual's list of the files Pindlo opens besides HTML names each other format's endings.
TEST(FormatData, ManualNamesEveryShortcutFormat) {
    const QString manual = QString::fromUtf8(ReadData("pindlo.1"));
    const qsizetype start = manual.indexOf(u"Pindlo also opens");
    ASSERT_GE(start, 0);
    const QString paragraph = manual.mid(start, manual.indexOf(u"\n.PP", start) - start);
    std::set<QString> named;
    const QRegularExpression ending(QStringLiteral("[ (](\\.[a-z]+)\\b"));
    for (const QRegularExpressionMatch& match : ending.globalMatch(paragraph))
        named.insert(match.captured(1));
    std::set<QString> expected;
    for (const LinkFormat& format : LinkFormat::All()) {
        if (!format.becomesDocument) // HTML is named as such, with any ending
            for (const QString& extension : format.record.Extensions.split(u';', Qt::SkipEmptyParts))
                expected.insert(extension);
    }
    EXPECT_EQ(named, expected);
}

} // namespace
} // namespace pindlo
