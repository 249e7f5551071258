// Link files as real programs wrote them, kept outside the repository (they are not ours to copy):
// read where that folder is there, skipped with one line where it is not.
#include "DesktopEntry.h"
#include "ReaderTest.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::ReaderTest;

class RealLinkFile : public ReaderTest {
protected:
    // The real file at `path` below the folder of real link files; skips the test where it is absent.
    static QString RealFile(const char* path) {
        const QString file = QDir(QStringLiteral(PINDLO_REAL_LINK_FILES)).filePath(QString::fromUtf8(path));
        return QFile::exists(file) ? file : QString();
    }
};

#define REAL_FILE_OR_SKIP(variable, path)                                                                    \
    const QString variable = RealFile(path);                                                                 \
    if (variable.isEmpty())                                                                                  \
    GTEST_SKIP() << "real link files absent: " << PINDLO_REAL_LINK_FILES

struct RealCase {
    const char* what;
    const char* path;
    const char16_t* url;
    const char16_t* title;
};

// Each read as File ▸ Open reads it; before they were mended these gave `&amp;` in the address,
// no address, or "Error opening file.".
const RealCase kRealFiles[] = {
    {"Safari's XML list: one & of a query", "webloc-xml/Addydevs__Habeshahive/Home.webloc",
     u"https://www.linkedin.com/feed/?nis=true&", u"Home.webloc"},
    {"a shortcut saved as UTF-16", "url/JamStudios__DynamicClient/software/AutoHotkey/AutoHotkey Website.url",
     u"https://autohotkey.com/", u"AutoHotkey Website.url"},
    {"an entry with a stray line", "desktop/Garzon-hub__1st/examples.desktop",
     u"file:///usr/share/example-content/", u"Examples"},
};

TEST_F(RealLinkFile, ReadsAsItsWriterMeantIt) {
    REAL_FILE_OR_SKIP(folder, "");
    for (const RealCase& c : kRealFiles) {
        SCOPED_TRACE(c.what);
        const QString path = RealFile(c.path);
        ASSERT_FALSE(path.isEmpty()) << c.path;
        const cHenvisning link{FolderItem(path)};
        EXPECT_FALSE(link.FejlVedAabning());
        EXPECT_EQ(link.Url(), QString::fromUtf16(c.url));
        EXPECT_EQ(link.TitelFraDokument(), QString::fromUtf16(c.title));
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(RealLinkFile, AnEntryNamesItselfInTheLocalesModifiedLanguage) {
    REAL_FILE_OR_SKIP(path, "desktop/iphelf__home-iphelf/Desktop/trash.desktop");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // How Qt and the environment name Serbian in Latin letters.
    const DesktopEntry latin(bytes, DesktopEntry::LocaleForKeys(u"sr-Latn-RS"_s, u"sr_RS.UTF-8@latin"_s));
    EXPECT_EQ(latin.Name(), u"Smeće"_s);
    const DesktopEntry cyrillic(bytes, DesktopEntry::LocaleForKeys(u"sr-RS"_s, u"sr_RS.UTF-8"_s));
    EXPECT_EQ(cyrillic.Name(), u"Смеће"_s);
}

} // namespace
} // namespace pindlo
