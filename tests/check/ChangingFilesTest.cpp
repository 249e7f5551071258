// A check whose link files change under it: files removed, rewritten, or turned into a pipe or a
// folder while the search reads them or while their addresses are fetched. Nothing hangs, no file
// is passed over without a word, and every row whose file changed says so.

#include "LinkCheckReport.h"
#include "LinkChecker.h"
#include "LinkFileScan.h"

#include "ShortcutFile.h"
#include "TestServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using namespace pindlo;
using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

// Changes link files on disk at a chosen moment and checks what the rows then say. The first test
// does it from the progress callback of LinkFileScan::Run, between the listing of the files and
// the reading of the later ones. The second scans first, turns the rows into an AddressPlan, and
// changes files while a local server holds back its answer to LinkChecker. In both, the change has
// to fall inside that window: earlier it would be ordinary content, later it would go unseen.
QString Named(int number) {
    // The padding makes name order the same as number order: 64 becomes 064.url and sorts before
    // 100.url, which an unpadded 64.url would not.
    return QString::asprintf("%03d.url", number);
}

const QString kChangedText = u"changed or removed while its link was checked"_s;

// What happens to a file once the search has looked at the first files of the folder.
enum class Change { None, Removed, Rewritten, Pipe, Folder };

// Both ends belong to the range, so {120, 121} stands for two files.
struct ChangeRow {
    int first;
    int last;
    Change change;
};

// The folder's 150 files in name order; the search hears of its progress at the 64th.
constexpr ChangeRow kChanges[] = {
    {100, 109, Change::Removed},
    {110, 119, Change::Rewritten},
    {120, 121, Change::Pipe},
    {122, 123, Change::Folder},
};

// Numbers outside the ranges are left alone: 115 gives Rewritten, 130 gives None. Of the 150
// files, 24 change and 126 stay as they were.
Change ChangeOf(int number) {
    for (const ChangeRow& row : kChanges) {
        if (number >= row.first && number <= row.last)
            return row.change;
    }
    return Change::None;
}

TEST(ChangingFiles, TheSearchNamesEveryFileThatWentAwayAndReadsTheRestAsTheyAre) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int kFiles = 150;
    // These addresses are only read as text; this test scans and never fetches them.
    for (int number = 0; number < kFiles; ++number)
        WriteShortcut(folder.filePath(Named(number)), u"http://127.0.0.1:9/old/"_s + QString::number(number));

    bool changed = false;
    // The flag lets only the first progress call make changes; later calls return at once. The
    // first changed file is number 100, well past the 64th, so the files to be changed have not
    // been read when the callback runs.
    const std::vector<FoundLink> found = LinkFileScan::Run({folder.path()}, nullptr, [&](int) {
        if (changed)
            return;
        changed = true;
        for (int number = 0; number < kFiles; ++number) {
            const QString path = folder.filePath(Named(number));
            switch (ChangeOf(number)) {
            case Change::None:
                break;
            case Change::Removed:
                QFile::remove(path);
                break;
            case Change::Rewritten:
                WriteShortcut(path, u"http://127.0.0.1:9/new/"_s + QString::number(number));
                break;
            case Change::Pipe:
                // The name must be free first, since mkfifo fails on an existing path, as mkdir
                // does below.
                QFile::remove(path);
                // Nothing ever opens this pipe for writing, so an ordinary blocking open for
                // reading would wait forever. A search that did so would hang the test here.
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case Change::Folder:
                QFile::remove(path);
                ASSERT_TRUE(QDir().mkdir(path));
                break;
            }
        }
    });
    // An ASSERT inside the lambda leaves only the lambda, so this checks separately that the
    // changes were begun at all.
    ASSERT_TRUE(changed);

    std::map<QString, const FoundLink*> rows;
    // emplace reports false for a name already present, so a file listed twice fails here. The map
    // points into found, which must stay unmodified while it is used.
    for (const FoundLink& link : found)
        EXPECT_TRUE(rows.emplace(link.shownPath, &link).second) << link.shownPath.toStdString();
    for (int number = 0; number < kFiles; ++number) {
        const QString name = Named(number);
        SCOPED_TRACE(name.toStdString());
        const auto row = rows.find(name);
        // A missing row becomes nullptr instead of an immediate failure, because a pipe or folder
        // may rightly have none. The other cases insist on a row.
        const FoundLink* link = row == rows.end() ? nullptr : row->second;
        switch (ChangeOf(number)) {
        case Change::None:
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->problem.isEmpty());
            EXPECT_TRUE(link->address.endsWith(u"/old/"_s + QString::number(number)));
            EXPECT_TRUE(link->Unchanged());
            break;
        case Change::Removed:
            // Listed, then gone before it was read: a row that says it could not be read.
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->problem.contains(name)) << link->problem.toStdString();
            EXPECT_FALSE(link->checkable);
            break;
        case Change::Rewritten:
            // Read as it is now, and known as the file that was read.
            ASSERT_NE(link, nullptr);
            EXPECT_TRUE(link->address.endsWith(u"/new/"_s + QString::number(number)));
            // Unchanged holds although the file was rewritten, because that happened before it was
            // read: the row is measured against what the search read, not what it listed.
            EXPECT_TRUE(link->Unchanged());
            break;
        case Change::Pipe:
        case Change::Folder:
            // Never waited on; no link file any more, so no link to check.
            if (link != nullptr) {
                EXPECT_FALSE(link->checkable);
                EXPECT_FALSE(link->problem.isEmpty());
            }
            break;
        }
    }
}

TEST(ChangingFiles, ARowWhoseFileChangedWhileItsAddressWasFetchedSaysSo) {
    TestServer server;
    // Both flags are shared between the test and the server's handler, which runs on another
    // thread; they hold the fetch open while the files are changed.
    std::atomic<bool> asked{false};
    std::atomic<bool> released{false};
    server.Get("/held", [&](const httplib::Request&, httplib::Response& response) {
        asked = true;
        // Waits at most 1000 times 10 ms, about ten seconds, so that a test that fails before
        // setting released does not hold the handler for good.
        for (int wait = 0; wait < 1000 && !released; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content("<title>Held</title>", "text/html");
    });
    server.Start();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        QString name;
        Change change;
    } files[] = {
        {u"kept.url"_s, Change::None},
        {u"removed.url"_s, Change::Removed},
        {u"rewritten.url"_s, Change::Rewritten},
    };
    for (const auto& file : files)
        WriteShortcut(folder.filePath(file.name), server.Url("/held"));
    const std::vector<FoundLink> found = LinkFileScan::Run({folder.path()});
    ASSERT_EQ(found.size(), std::size(files));
    const AddressPlan plan = AddressPlan::Of(found);
    // Three files with the same address come to one address to fetch, so one held request covers
    // them all.
    ASSERT_EQ(plan.addresses.size(), 1);

    std::mutex mutex;
    std::vector<CheckedLink> rows;
    CheckSettings settings;
    settings.spacingMs = 0;
    LinkChecker checker(plan.addresses, settings, [&](int index, const CheckTrace& trace) {
        // The checker may report from a thread of its own, so rows is guarded here. After Wait it
        // is read without the lock.
        const std::lock_guard lock(mutex);
        // A report names an address, not a file, so each file whose addressOf entry matches gets
        // its own row from the same trace.
        for (std::size_t file = 0; file < found.size(); ++file) {
            if (plan.addressOf[file] == index)
                rows.push_back(CheckedLink::Checked(found[file], trace));
        }
    });
    checker.Start();
    for (int wait = 0; wait < 1000 && !asked; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(asked);
    QFile::remove(folder.filePath(u"removed.url"_s));
    WriteShortcut(folder.filePath(u"rewritten.url"_s), server.Url("/held") + u"?and-more"_s);
    // Must come after both changes. If the answer were let go earlier, the rows could be made
    // while the files were still as the scan had found them.
    released = true;
    checker.Wait();

    ASSERT_EQ(rows.size(), std::size(files));
    for (const auto& file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const CheckedLink& link) {
            return link.file.shownPath == file.name;
        });
        ASSERT_NE(row, rows.end());
        // The verdict is about the address, which did answer, so it stays Ok even for the removed
        // file; the change shows only in the reason.
        EXPECT_EQ(row->judgement.verdict, Verdict::Ok);
        // Compares two truths, so it also fails if the untouched kept.url is said to have changed.
        EXPECT_EQ(row->judgement.reason.contains(kChangedText), file.change != Change::None)
            << row->judgement.reason.toStdString();
    }
}

} // namespace
