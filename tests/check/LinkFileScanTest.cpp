// Finding the link files below a folder: every format by content, hidden folders and
// symbolic-link loops passed over, unreadable files kept with their reason.

#include "LinkFileScan.h"

#include "ForeignLinkFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// Runs the scan over a small folder tree on the real disk and compares the FoundLink entries it
// returns with what was put there. The fixture writes the tree anew for each test, so a test may
// rewrite, remove or lock a file without touching its neighbours. Some tests then change a file
// behind an entry's back and ask that entry whether it still matches the disk. The last test needs
// no files: it feeds hand-made links to AddressPlan.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion returns from Write alone; the caller goes on with the failure recorded.
    // On success the QFile closes as it leaves scope, so the bytes are written before a scan looks
    // for them.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray LinkDocument(const char* address, const char* title) {
    return QByteArray("<html><head><meta http-equiv=\"refresh\" content=\"0; url='") + address +
           "'\"><title>" + title + "</title></head></html>";
}

class LinkFileScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write(Path(u"a.url"_s), "[InternetShortcut]\nURL=http://a.example/\n");
        Write(Path(u"sub/b.webloc"_s),
              test::XmlPropertyList("<key>URL</key><string>https://b.example/page</string>"));
        Write(Path(u"sub/deeper/c.html"_s), LinkDocument("http://c.example/", "Sea"));
        // Known by its content, whatever its name.
        Write(Path(u"sub/no name"_s), "[InternetShortcut]\nURL=http://d.example/\n");
        Write(Path(u".hidden/e.url"_s), "[InternetShortcut]\nURL=http://e.example/\n");
        Write(Path(u"notes.txt"_s), "nothing to see here");
        Write(Path(u"mail.url"_s), "[InternetShortcut]\nURL=mailto:someone@example.test\n");
        // The link leads from sub back to the root. A scan that followed it would meet a.url again
        // as sub/loop/a.url.
        ASSERT_TRUE(QFile::link(dir.path(), Path(u"sub/loop"_s)));
    }
    QString Path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
};

TEST_F(LinkFileScanTest, FindsEveryLinkFileOnceAndOnlyThose) {
    int lastProgress = -1;
    const std::vector<FoundLink> found =
        LinkFileScan::Run({dir.path()}, nullptr, [&lastProgress](int looked) { lastProgress = looked; });
    // The rows stand in the order the scan must return, since found is compared by index: a.url
    // and mail.url before anything under sub. The mailto link is listed but not checkable.
    // notes.txt and .hidden/e.url have no row, so the size check fails if either turns up.
    const struct {
        QString shown;
        QString address;
        bool checkable;
    } expected[] = {
        {u"a.url"_s, u"http://a.example/"_s, true},
        {u"mail.url"_s, u"mailto:someone@example.test"_s, false},
        {u"sub/b.webloc"_s, u"https://b.example/page"_s, true},
        {u"sub/deeper/c.html"_s, u"http://c.example/"_s, true},
        {u"sub/no name"_s, u"http://d.example/"_s, true},
    };
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].shownPath, expected[i].shown) << i;
        EXPECT_EQ(found[i].address, expected[i].address) << i;
        EXPECT_EQ(found[i].checkable, expected[i].checkable) << i;
        EXPECT_TRUE(found[i].problem.isEmpty()) << i;
        EXPECT_TRUE(found[i].Unchanged()) << i;
    }
    EXPECT_EQ(found[3].title, u"Sea"_s);
    // Six files lie outside the hidden folder: the five links and notes.txt, which counts as
    // looked at though it yields no entry.
    EXPECT_GE(lastProgress, 6);
}

TEST_F(LinkFileScanTest, AFileGivenByItselfShowsItsName) {
    const std::vector<FoundLink> found = LinkFileScan::Run({Path(u"sub/b.webloc"_s)});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].shownPath, u"b.webloc"_s);
}

TEST_F(LinkFileScanTest, WhatCannotBeReadIsKeptWithItsReason) {
    const std::vector<FoundLink> missing = LinkFileScan::Run({Path(u"not-there"_s)});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].problem.isEmpty());
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // With write permission alone the owner can't read the file. It sorts first, so its entry is
    // found[0].
    ASSERT_TRUE(QFile::setPermissions(Path(u"a.url"_s), QFileDevice::WriteOwner));
    const std::vector<FoundLink> found = LinkFileScan::Run({dir.path()});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].shownPath, u"a.url"_s);
    EXPECT_TRUE(found[0].problem.contains(u"a.url")) << found[0].problem.toStdString();
}

TEST_F(LinkFileScanTest, ANameThatIsNoTextIsListedAsNotRead) {
    // "café.url" in Latin-1, as a file copied from an old disk is named: no UTF-8.
    const QByteArray name = QFile::encodeName(Path(u"sub/"_s)) + "caf\xe9.url";
    // Plain open() takes the name as bytes; a QString can't carry a lone 0xE9 through an encoding
    // to UTF-8.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray shortcut = "[InternetShortcut]\nURL=http://f.example/\n";
    ASSERT_EQ(::write(fd, shortcut.constData(), shortcut.size()), shortcut.size());
    ::close(fd);

    const std::vector<FoundLink> found = LinkFileScan::Run({dir.path()});
    const auto odd = std::find_if(found.begin(), found.end(), [](const FoundLink& link) {
        return link.shownPath.startsWith(u"sub/caf");
    });
    ASSERT_NE(odd, found.end()) << "the file is left out without a word";
    EXPECT_FALSE(odd->problem.isEmpty());
    EXPECT_FALSE(odd->checkable);
    // Every other file is still found, and found once.
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const FoundLink& link) { return link.problem.isEmpty(); }),
              5);
}

TEST_F(LinkFileScanTest, AFileChangedSinceItWasReadIsTold) {
    const std::vector<FoundLink> found = LinkFileScan::Run({Path(u"a.url"_s)});
    ASSERT_EQ(found.size(), 1u);
    // The new address is longer, so the size differs even if both writes get the same time stamp.
    Write(Path(u"a.url"_s), "[InternetShortcut]\nURL=http://a.example/changed-and-longer\n");
    EXPECT_FALSE(found[0].Unchanged());
    QFile::remove(Path(u"a.url"_s));
    EXPECT_FALSE(found[0].Unchanged());
}

// Another address of the same length, written with the file's time set back as "touch -r" and
// copies that keep times do: the status time of the file still moved.
TEST_F(LinkFileScanTest, AFileRewrittenWithItsSizeAndTimeKeptIsChanged) {
    const QString path = Path(u"a.url"_s);
    const std::vector<FoundLink> found = LinkFileScan::Run({path});
    ASSERT_EQ(found.size(), 1u);
    const QDateTime written = QFileInfo(path).lastModified();
    // The kernel stamps files from a clock that moves every few milliseconds; the rewrite must
    // fall after the tick the file was first written in.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Write(path, "[InternetShortcut]\nURL=http://b.example/\n");
    QFile file(path);
    // ReadWrite keeps the content; WriteOnly would truncate the file and spoil the equal size.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    // Size and modification time now match the entry, so the false expected below has to come from
    // something else.
    ASSERT_EQ(QFileInfo(path).lastModified(), found[0].modified);
    ASSERT_EQ(QFileInfo(path).size(), found[0].size);
    EXPECT_FALSE(found[0].Unchanged());
    // Restamp takes the file's present state as the new reference; it works on a copy because
    // found is const.
    FoundLink restamped = found[0];
    restamped.Restamp();
    EXPECT_TRUE(restamped.Unchanged());
}

TEST(AddressPlan, FetchesEachAddressOnce) {
    std::vector<FoundLink> links(4);
    const char* addresses[] = {"http://a.example/", "http://b.example/", "http://a.example/", "mailto:x@y"};
    for (std::size_t i = 0; i < links.size(); ++i) {
        links[i].address = QString::fromLatin1(addresses[i]);
        links[i].checkable = i != 3;
    }
    const AddressPlan plan = AddressPlan::Of(links);
    EXPECT_EQ(plan.addresses, (QStringList{u"http://a.example/"_s, u"http://b.example/"_s}));
    // addressOf runs parallel to links: the third link repeats the first address and so points to
    // 0 again, and the mailto link, not checkable, gets -1 and no place in addresses.
    EXPECT_EQ(plan.addressOf, (std::vector<int>{0, 1, 0, -1}));
}

} // namespace
} // namespace pindlo
