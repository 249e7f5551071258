// Finding the link files below a folder: every format by content, hidden folders and
// symbolic-link loops passed over, unreadable files kept with their reason.

#include "LinkFileScan.h"

#include "ForeignLinkFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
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
        ASSERT_TRUE(QFile::link(dir.path(), Path(u"sub/loop"_s)));
    }
    QString Path(const QString& relative) const { return dir.filePath(relative); }

    QTemporaryDir dir;
};

TEST_F(LinkFileScanTest, FindsEveryLinkFileOnceAndOnlyThose) {
    int lastProgress = -1;
    const std::vector<FoundLink> found =
        LinkFileScan::Run({dir.path()}, nullptr, [&lastProgress](int looked) { lastProgress = looked; });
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
    ASSERT_TRUE(QFile::setPermissions(Path(u"a.url"_s), QFileDevice::WriteOwner));
    const std::vector<FoundLink> found = LinkFileScan::Run({dir.path()});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].shownPath, u"a.url"_s);
    EXPECT_TRUE(found[0].problem.contains(u"a.url")) << found[0].problem.toStdString();
}

TEST_F(LinkFileScanTest, AFileChangedSinceItWasReadIsTold) {
    const std::vector<FoundLink> found = LinkFileScan::Run({Path(u"a.url"_s)});
    ASSERT_EQ(found.size(), 1u);
    Write(Path(u"a.url"_s), "[InternetShortcut]\nURL=http://a.example/changed-and-longer\n");
    EXPECT_FALSE(found[0].Unchanged());
    QFile::remove(Path(u"a.url"_s));
    EXPECT_FALSE(found[0].Unchanged());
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
    EXPECT_EQ(plan.addressOf, (std::vector<int>{0, 1, 0, -1}));
}

} // namespace
} // namespace pindlo
