// pindlo --convert FORMAT FILE…: the real binary, without a display, converting real files in a
// temporary folder.
#include "ForeignLinkFiles.h"
#include "TerminalRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

using Ended = pindlo::test::TerminalRun;

// The binary run in `folder` with no display at all: converting must not need one.
Ended Convert(const QString& folder, const QStringList& arguments) {
    // The option goes in front, so the first of `arguments` is the format and the rest are the
    // files; a relative name among them is looked up in `folder`.
    return pindlo::test::RunWithoutDisplay(QStringLiteral(PINDLO_BINARY),
                                           QStringList{u"--convert"_s} + arguments, folder);
}

// A file that can't be opened reads as empty bytes, so a missing output shows up as a failed
// comparison in the caller.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because gtest's ASSERT macros need it; a failure here ends only this helper, and
// the calling test runs on.
void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ConvertE2e, WritesEachFileBesideItselfNeverOverAnother) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // The & in the address must be escaped in a property list's XML, so it tells whether the
    // address survives the way there and back.
    Put(folder.filePath(u"Shop.url"_s), "[InternetShortcut]\r\nURL=https://shop.example/?a=1&b=2\r\n");
    // Takes the name Shop.url would be converted to, so that its output has to become "Shop
    // 2.webloc".
    Put(folder.filePath(u"Shop.webloc"_s), "taken");
    Put(folder.filePath(u"Entry.desktop"_s),
        "[Desktop Entry]\nType=Link\nName=Our wiki\nURL=https://wiki.example/\n");

    const Ended webloc = Convert(dir.path(), {u"webloc"_s, u"Shop.url"_s, u"Entry.desktop"_s});
    EXPECT_EQ(webloc.exitCode, 0) << webloc.err.toStdString();
    // One full path a line, in the order of the arguments, though the files were given by relative
    // names.
    EXPECT_EQ(webloc.out,
              folder.filePath(u"Shop 2.webloc"_s) + u'\n' + folder.filePath(u"Entry.webloc"_s) + u'\n');
    EXPECT_EQ(Contents(folder.filePath(u"Shop.webloc"_s)), "taken");
    const std::vector<QJsonObject> lists = pindlo::test::PlistLibDictionaries(
        {Contents(folder.filePath(u"Shop 2.webloc"_s)), Contents(folder.filePath(u"Entry.webloc"_s))});
    EXPECT_EQ(lists[0].value(u"URL"_s).toString(), u"https://shop.example/?a=1&b=2"_s);
    EXPECT_EQ(lists[1].value(u"URL"_s).toString(), u"https://wiki.example/"_s);

    // The entry's name goes with it into formats that hold a title.
    const Ended html = Convert(dir.path(), {u"HTML"_s, folder.filePath(u"Entry.desktop"_s)});
    // The format was given in capitals and the file by its full path; both are accepted.
    EXPECT_EQ(html.exitCode, 0) << html.err.toStdString();
    const QByteArray page = Contents(folder.filePath(u"Entry.html"_s));
    EXPECT_TRUE(page.contains("<title>Our wiki</title>")) << page.toStdString();
    EXPECT_TRUE(page.contains("location.href=\"https://wiki.example/\";")) << page.toStdString();
}

TEST(ConvertE2e, NamesEveryFileItCouldNotConvert) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Named last on the command line, so it is converted only if the three failures before it
    // don't end the run.
    Put(folder.filePath(u"Good.url"_s), "[InternetShortcut]\r\nURL=https://good.example/\r\n");
    Put(folder.filePath(u"Empty.url"_s), "[InternetShortcut]\r\n");
    Put(folder.filePath(u"App.desktop"_s), "[Desktop Entry]\nType=Application\nExec=true\n");

    const Ended ended = Convert(
        dir.path(), {u"desktop"_s, u"Missing.url"_s, u"Empty.url"_s, u"App.desktop"_s, u"Good.url"_s});
    // One failed file is enough for 1, even with another converted; 2 is kept for a command line
    // that can't be carried out, as below.
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.out, folder.filePath(u"Good.desktop"_s) + u'\n');
    const QStringList lines = ended.err.split(u'\n', Qt::SkipEmptyParts);
    // Asserted, since the lines are indexed next: one message for each failed file, in argument
    // order.
    ASSERT_EQ(lines.size(), 3) << ended.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"pindlo: Missing.url: "_s)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u"pindlo: Empty.url: It holds no web address."_s);
    EXPECT_TRUE(lines[2].contains(u"App.desktop: It is a desktop entry of another type"_s))
        << lines[2].toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(u"App.desktop.desktop"_s)));

    const Ended unknown = Convert(dir.path(), {u"plist"_s, u"Good.url"_s});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith(u"pindlo: plist is no format Pindlo writes"_s))
        << unknown.err.toStdString();
    // A known format but no file to convert.
    const Ended none = Convert(dir.path(), {u"url"_s});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_FALSE(none.err.isEmpty());
}

} // namespace
