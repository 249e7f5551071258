// pindlo --import-bookmarks FILE DIR [--format FORMAT], the real binary without a display: each
// format's files made and read back by --export-bookmarks, an unknown format refused, addresses
// of other schemes skipped; --export-bookmarks never writes through a symbolic link.

#include "TerminalRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kBookmarks[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
    "<DT><H3 ADD_DATE=\"1500000000\">News</H3>\n<DL><p>\n"
    "<DT><A HREF=\"https://daily.example/?a=1&amp;b=2\" ADD_DATE=\"1500000001\">Daily</A>\n"
    "</DL><p>\n"
    "<DT><A HREF=\"mailto:a@example.org\">Write to us</A>\n"
    "</DL><p>\n";

TerminalRun Pindlo(const QStringList& arguments) {
    return RunWithoutDisplay(QStringLiteral(PINDLO_BINARY), arguments);
}

class ImportModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"bookmarks.html"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBookmarks);
    }
    QTemporaryDir dir;
};

TEST_F(ImportModeTest, EachFormatIsMadeWithItsEndingAndExportedBack) {
    const struct {
        QStringList format; // the options; none: the default
        QString ending;
    } rows[] = {
        {{}, u".html"_s},
        {{u"--format"_s, u"html"_s}, u".html"_s},
        {{u"--format"_s, u"url"_s}, u".url"_s},
        {{u"--format"_s, u"webloc"_s}, u".webloc"_s},
        {{u"--format"_s, u"webloc-binary"_s}, u".webloc"_s},
        {{u"--format"_s, u"WEBSITE"_s}, u".website"_s},
        {{u"--format"_s, u"desktop"_s}, u".desktop"_s},
    };
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format.join(u' ').toStdString());
        const QString tree = dir.filePath(u"tree"_s + QString::number(++number));
        const TerminalRun made = Pindlo(
            QStringList{u"--import-bookmarks"_s, dir.filePath(u"bookmarks.html"_s), tree} + row.format);
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        const QString daily = tree + u"/News/Daily"_s + row.ending;
        EXPECT_TRUE(QFileInfo::exists(daily)) << made.out.toStdString();
        EXPECT_EQ(QFileInfo(daily).lastModified().toSecsSinceEpoch(), 1500000001);
        EXPECT_EQ(QDir(tree + u"/News"_s).entryList(QDir::Files).size(), 1);
        // The mail address is no web page: skipped, with its reason, and no file made for it.
        EXPECT_EQ(QDir(tree).entryList(QDir::Files).size(), 0);
        EXPECT_TRUE(made.out.contains(u"mailto:a@example.org"_s)) << made.out.toStdString();
        EXPECT_TRUE(made.out.contains(u"not a web address Pindlo writes"_s)) << made.out.toStdString();

        const QString out = tree + u".html"_s;
        const TerminalRun exported = Pindlo({u"--export-bookmarks"_s, tree, out});
        EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains("<H3 ADD_DATE=\"1500000000\">News</H3>")) << text.toStdString();
        EXPECT_TRUE(text.contains("HREF=\"https://daily.example/?a=1&amp;b=2\" ADD_DATE=\"1500000001\""))
            << text.toStdString();
        EXPECT_TRUE(text.contains(">Daily</A>")) << text.toStdString();
    }
}

TEST_F(ImportModeTest, AnUnknownFormatIsRefusedBeforeAnythingIsMade) {
    const QString tree = dir.filePath(u"tree"_s);
    const TerminalRun run =
        Pindlo({u"--import-bookmarks"_s, dir.filePath(u"bookmarks.html"_s), tree, u"--format"_s, u"plist"_s});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"plist is no format Pindlo writes"_s)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tree));
}

TEST_F(ImportModeTest, AnExportNeverWritesThroughASymbolicLink) {
    const QString tree = dir.filePath(u"tree"_s);
    ASSERT_EQ(Pindlo({u"--import-bookmarks"_s, dir.filePath(u"bookmarks.html"_s), tree}).exitCode, 0);
    const QString target = dir.filePath(u"elsewhere.html"_s);
    const QString existing = dir.filePath(u"kept.html"_s);
    {
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
    }
    const struct {
        const char* what;
        QString linkTo;
    } rows[] = {{"a link to nowhere", target}, {"a link to a file", existing}};
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString out = dir.filePath(u"out"_s + QString::number(++number) + u".html"_s);
        ASSERT_TRUE(QFile::link(row.linkTo, out));
        const TerminalRun run = Pindlo({u"--export-bookmarks"_s, tree, out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(u"It exists already; nothing was written."_s)) << run.err.toStdString();
        EXPECT_EQ(QFileInfo(out).symLinkTarget(), row.linkTo);
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
}

// A file below the fixed limit but beyond what the memory left to the process can read is
// refused with a word before it is read, never ended by a failed allocation. The file is sparse:
// it is refused by its size alone.
TEST_F(ImportModeTest, AFileTooLargeForTheMemoryLeftIsRefusedWithAWord) {
#ifdef PINDLO_SANITIZED_BINARY
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, which ulimit -v refuses";
#endif
    const QString big = dir.filePath(u"big.html"_s);
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBookmarks);
        ASSERT_TRUE(file.resize(300LL * 1024 * 1024));
    }
    const QString tree = dir.filePath(u"tree"_s);
    // 1 GiB of address space: a Qt process takes some of it, and reading 300 MiB takes four times that.
    const TerminalRun run = RunWithoutDisplay(
        u"/bin/sh"_s, {u"-c"_s, u"ulimit -v 1048576 && exec \"$0\" --import-bookmarks \"$1\" \"$2\""_s,
                       QStringLiteral(PINDLO_BINARY), big, tree});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"larger than the memory this computer has free can read"_s))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tree));
}

} // namespace
