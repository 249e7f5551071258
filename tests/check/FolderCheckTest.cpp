// One folder check for the window and the terminal: every file found is reported once, a file
// with nothing to fetch as soon as the check starts, and one fetch answers every file that holds
// the same address.

#include "FolderCheck.h"

#include "ShortcutFile.h"
#include "TestServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <mutex>

using namespace pindlo;
using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

CheckSettings Quick() {
    CheckSettings settings;
    settings.spacingMs = 0;
    return settings;
}

// A folder of shortcuts and a server whose one page counts how often it is asked for.
class FolderCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/page", [this](const httplib::Request&, httplib::Response& response) {
            ++asked;
            response.set_content("<title>Page</title>", "text/html");
        });
        server.Start();
        ASSERT_TRUE(folder.isValid());
    }

    TestServer server;
    std::atomic<int> asked{0};
    QTemporaryDir folder;
};

TEST_F(FolderCheckTest, ReportsEveryFileOnceAndFetchesEachAddressOnce) {
    WriteShortcut(folder.filePath(u"a.url"_s), server.Url("/page"));
    WriteShortcut(folder.filePath(u"b.url"_s), server.Url("/page"));
    WriteShortcut(folder.filePath(u"c.url"_s), u"mailto:someone@example.org"_s);

    std::mutex mutex;
    std::map<QString, Verdict> reported;
    int reports = 0;
    FolderCheck check(Quick(), [&](const CheckedLink& link) {
        const std::lock_guard lock(mutex);
        ++reports;
        reported[link.file.shownPath] = link.judgement.verdict;
    });
    EXPECT_EQ(check.Search({folder.path()}).size(), 3u);
    EXPECT_EQ(check.AddressCount(), 1);
    check.Start();
    check.Wait();

    EXPECT_EQ(reports, 3);
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(reported[u"a.url"_s], Verdict::Ok);
    EXPECT_EQ(reported[u"b.url"_s], Verdict::Ok);
    EXPECT_EQ(reported[u"c.url"_s], Verdict::NotChecked);
}

TEST_F(FolderCheckTest, StoppedBeforeItStartsFetchesNothing) {
    WriteShortcut(folder.filePath(u"a.url"_s), server.Url("/page"));

    std::atomic<int> reports{0};
    FolderCheck check(Quick(), [&](const CheckedLink&) { ++reports; });
    EXPECT_EQ(check.Search({folder.path()}).size(), 1u);
    check.Stop();
    check.Start();
    check.Wait();
    EXPECT_TRUE(check.Stopped());
    EXPECT_EQ(asked.load(), 0);
    EXPECT_EQ(reports.load(), 0);
}

} // namespace
