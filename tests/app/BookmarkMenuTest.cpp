// File ▸ Import Bookmarks and Export Bookmarks through the menu, with real files and a scripted desktop.
#include "App.h"
#include "BookmarkJob.h"
#include "LinkCheckModel.h"
#include "LinkCheckWindow.h"
#include "PindloMenuBar.h"
#include "ScriptedDesktop.h"
#include "cWindows.h"
#include "wVindueHenvisningsdokument.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo::test {
namespace {

// Drives a whole App through its menu entries. A test queues answers for the open, save, folder,
// format and summary dialogs on the desktop, triggers an entry by name, then reads the files on
// disk and the dialogs the desktop recorded. Answers have to be queued before the trigger, and the
// records pile up until a test clears them, so expected counts depend on what ran before. Imports
// and exports run as a job held by the App, which RunToTheEnd waits for with the event loop
// running. A test's files live in one temporary folder.
class BookmarkMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, so no test works with paths
        // in a folder that was not made.
        ASSERT_TRUE(folder.isValid());
        app.RegisterMenuHandlers();
        app.Event_Open();
        desktop.desktopFolder = folder.path();
    }

    // deleteLater only posts an event, and no event loop runs during teardown, so the pending
    // deletions are sent by hand once Quit has returned.
    void TearDown() override {
        app.Quit();
        // A link check window the test opened goes while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns the full path, ready to be queued as a dialog answer. An existing file is
    // overwritten, but folders are not created, so a name such as "busy/notes.txt" needs its
    // folder made first. The bytes reach the disk when the local QFile is destroyed on return.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Triggers the entry and waits, with the event loop running, for the summary.
    void RunToTheEnd(const char* entry) {
        bar.Item(QLatin1String(entry))->trigger();
        // A null job means that a dialog was cancelled or ran out of answers. The assertion leaves
        // this helper only; the calling test carries on with its own checks.
        ASSERT_NE(app.Bookmarks(), nullptr);
        // While the job runs its entry must be disabled, so that a second run cannot be started on
        // top of it. A job that has already finished by now passes too, which keeps the check free
        // of timing.
        EXPECT_FALSE(bar.Item(QLatin1String(entry))->isEnabled() && !app.Bookmarks()->Finished());
        ASSERT_TRUE(QTest::qWaitFor([this] { return app.Bookmarks()->Finished(); }, 20'000));
        // The state of the entries is brought up to date by a refresh, so it is asked for before
        // the entry is expected to be enabled again.
        app.RefreshMenus();
        EXPECT_TRUE(bar.Item(QLatin1String(entry))->isEnabled());
    }

    // Members are built in this order and destroyed in reverse. App takes the bar by reference, so
    // the bar has to come before it; the desktop and the folder outlive the app too.
    ScriptedDesktop desktop;
    QTemporaryDir folder;
    PindloMenuBar bar;
    App app{bar};
};

TEST_F(BookmarkMenuTest, ImportMakesTheTreeAndExportWritesItBack) {
    // One folder with a date, one web link inside it and one javascript link beside it: the last
    // cannot become a file and has to turn up in the summary as skipped. No format answer is
    // queued, and the import still goes ahead, with .html files.
    desktop.openAnswers.push_back(Write(u"in.html"_s, "<DL><DT><H3 ADD_DATE=\"1500000000\">News</H3><DL>"
                                                      "<DT><A HREF=\"https://news.example/\">Daily</A></DL>"
                                                      "<DT><A HREF=\"javascript:void(0)\">Script</A></DL>"));
    desktop.folderAnswers.push_back(folder.filePath(u"tree"_s));
    RunToTheEnd("FileImportBookmarks");
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"tree/News/Daily.html"_s)));
    // The summary, which offers to check the new links.
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
    ASSERT_EQ(desktop.sheets.size(), 1u);
    EXPECT_EQ(desktop.sheets[0].message,
              u"1 bookmarks in 1 folders were made in "_s + folder.filePath(u"tree"_s) + u'.');
    EXPECT_EQ(desktop.sheets[0].explanation,
              u"1 skipped:\n  Script <javascript:void(0)>: not a web address Pindlo writes"_s);
    EXPECT_EQ(desktop.sheets[0].alternateCaption, u"Check Links"_s);

    // The export asks for the folder to read first and the file to write second. It starts from
    // the tree just imported, so the folder's date has to survive the way through the files to be
    // found in out.html.
    desktop.folderAnswers.push_back(folder.filePath(u"tree"_s));
    desktop.saveAnswers.push_back(folder.filePath(u"out.html"_s));
    RunToTheEnd("FileExportBookmarks");
    QFile out(folder.filePath(u"out.html"_s));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_TRUE(text.contains("<DT><H3 ADD_DATE=\"1500000000\">News</H3>"));
    // The text stops before the closing bracket, which leaves room for further attributes after
    // the address.
    EXPECT_TRUE(text.contains("<DT><A HREF=\"https://news.example/\""));
    // The import left no message box, as checked above, so this single one is the export's
    // summary.
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_TRUE(desktop.messageBoxes[0].startsWith(u"1 bookmarks in 1 folders were written to"_s));
}

TEST_F(BookmarkMenuTest, AFileOfNoKnownKindIsToldAndNothingIsMade) {
    desktop.openAnswers.push_back(Write(u"notes.txt"_s, "just words"));
    desktop.folderAnswers.push_back(folder.filePath(u"tree"_s));
    // RunToTheEnd insists on a job, so the unknown kind is reported by the running import, after
    // the dialogs, and the chosen folder must still not have been created.
    RunToTheEnd("FileImportBookmarks");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"tree"_s)));
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_TRUE(desktop.messageBoxes[0].startsWith(u"The file is no bookmark file Pindlo knows"_s));
}

TEST_F(BookmarkMenuTest, CancellingADialogStartsNothing) {
    desktop.openAnswers.push_back(Write(u"in.html"_s, "<DL></DL>"));
    bar.Item(u"FileImportBookmarks"_s)->trigger(); // the folder dialog is cancelled
    EXPECT_EQ(app.Bookmarks(), nullptr);
    EXPECT_EQ(desktop.folderDialogs.size(), 1u);
    // No folder answer is queued here either, so the export stops at its first dialog and must not
    // go on to ask for a file to save.
    bar.Item(u"FileExportBookmarks"_s)->trigger();
    EXPECT_EQ(app.Bookmarks(), nullptr);
    EXPECT_TRUE(desktop.saveDialogs.empty());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(BookmarkMenuTest, TheChosenFormatIsMadeAndTheSummaryChecksTheNewFolder) {
    // The address points at the machine itself, so the link check started at the end needs no
    // outside network.
    const QString bookmarks = Write(u"in.html"_s, "<DL><DT><A HREF=\"http://127.0.0.1:9/\">Local</A></DL>");
    // Cancelling the choice of format starts nothing.
    desktop.openAnswers.push_back(bookmarks);
    desktop.itemAnswers.push_back(std::nullopt);
    bar.Item(u"FileImportBookmarks"_s)->trigger();
    EXPECT_EQ(app.Bookmarks(), nullptr);
    // The format is asked for before the folder, so cancelling it must leave the folder dialog
    // unopened.
    EXPECT_TRUE(desktop.folderDialogs.empty());

    desktop.openAnswers.push_back(bookmarks);
    // The answer is an index counted from 0, so 2 picks the third format, the XML .webloc.
    desktop.itemAnswers.push_back(2);
    desktop.folderAnswers.push_back(folder.filePath(u"tree"_s));
    desktop.sheetAnswers.push_back(MessageAnswer::Alternate);
    RunToTheEnd("FileImportBookmarks");
    // The cancelled attempt above recorded a format dialog as well, so the one answered here is
    // the second, at index 1.
    ASSERT_EQ(desktop.itemDialogs.size(), 2u);
    EXPECT_EQ(desktop.itemDialogs[1].current, 0);
    EXPECT_EQ(desktop.itemDialogs[1].items.size(), 6);
    EXPECT_EQ(desktop.itemDialogs[1].items.value(2), u"Web location, XML (.webloc)"_s);
    QFile made(folder.filePath(u"tree/Local.webloc"_s));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll().startsWith("<?xml"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"tree/Local.html"_s)));

    // "Check Links" in the summary opens the link check of the folder made.
    LinkCheckWindow* check = nullptr;
    // The list holds windows of the common base type, so the cast picks out the link check and
    // gives null for the others.
    for (ciWindow* window : app.Windows()->Windows()) {
        if (auto* found = dynamic_cast<LinkCheckWindow*>(window))
            check = found;
    }
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->WindowTitle().contains(u"tree"_s));
    // The check runs on the event loop, and the rows are read once it has stopped.
    ASSERT_TRUE(QTest::qWaitFor([check] { return !check->Running(); }, 20'000));
    ASSERT_EQ(check->Model().rowCount(), 1);
    EXPECT_EQ(check->Model().Row(0).file.shownPath, u"Local.webloc"_s);
}

TEST_F(BookmarkMenuTest, TheSummaryOfAnImportThatMadeNothingOffersNoCheck) {
    // The only link is one that gets skipped, so the import finishes with no files. The summary is
    // then a plain message box instead of a sheet with buttons.
    desktop.openAnswers.push_back(
        Write(u"in.html"_s, "<DL><DT><A HREF=\"javascript:void(0)\">Script</A></DL>"));
    desktop.folderAnswers.push_back(folder.filePath(u"tree"_s));
    RunToTheEnd("FileImportBookmarks");
    EXPECT_TRUE(desktop.sheets.empty());
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_TRUE(desktop.messageBoxes[0].startsWith(u"0 bookmarks"_s))
        << desktop.messageBoxes[0].toStdString();
}

// An import into a folder that holds anything gets a folder of its own, named after the bookmark
// file, and says so; a second import gets another. The user's own files stay as they were.
TEST_F(BookmarkMenuTest, AnImportIntoAFolderInUseMakesAFolderOfItsOwn) {
    const QString target = folder.filePath(u"Documents"_s);
    ASSERT_TRUE(QDir().mkpath(target));
    // The user's file has the very name the imported bookmark would get, so an import straight
    // into this folder would collide with it.
    Write(u"Documents/Daily.html"_s, "mine");
    const QString bookmarks =
        Write(u"bookmarks.html"_s, "<DL><DT><A HREF=\"https://news.example/\">Daily</A></DL>");
    // The first round makes "bookmarks", after bookmarks.html; in the second that name is taken,
    // so " 2" is added.
    for (const QString& made : {u"bookmarks"_s, u"bookmarks 2"_s}) {
        SCOPED_TRACE(made.toStdString());
        desktop.sheets.clear();
        desktop.openAnswers.push_back(bookmarks);
        desktop.folderAnswers.push_back(target);
        RunToTheEnd("FileImportBookmarks");
        EXPECT_TRUE(QFileInfo::exists(target + u'/' + made + u"/Daily.html"_s));
        ASSERT_EQ(desktop.sheets.size(), 1u);
        // The folder made for the import is not counted: the bookmark file itself holds no
        // folders, hence 0.
        EXPECT_EQ(desktop.sheets[0].message,
                  u"1 bookmarks in 0 folders were made in "_s + target + u'/' + made + u'.');
        EXPECT_EQ(desktop.sheets[0].secondAlternateCaption, u"Undo Import"_s);
    }
    // QDir sorts by name without regard to case, which puts "bookmarks" before "Daily.html".
    // Hidden entries are listed as well, so a leftover dot file would fail the check.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({u"bookmarks"_s, u"bookmarks 2"_s, u"Daily.html"_s}));
    QFile mine(target + u"/Daily.html"_s);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mine");
}

// Undo Import in the summary moves what the import made to the trash: the folder it made in a
// folder in use; in an empty folder the user chose, what it made there, never the folder itself.
TEST_F(BookmarkMenuTest, UndoImportInTheSummaryMovesWhatItMadeToTheTrash) {
    // The trash of this test lives in its own folder, on the same file system as the files.
    const QString trash = folder.filePath(u"data/Trash/files"_s);
    ASSERT_TRUE(QDir().mkpath(trash));
    // On Unix desktops the trash sits under XDG_DATA_HOME, so this keeps the test out of the
    // user's real one. The variable holds for the whole process and is unset again at the end.
    qputenv("XDG_DATA_HOME", folder.filePath(u"data"_s).toLocal8Bit());
    const QString bookmarks = Write(u"in.html"_s, "<DL><DT><H3>News</H3><DL>"
                                                  "<DT><A HREF=\"https://news.example/\">Daily</A></DL>"
                                                  "<DT><A HREF=\"https://top.example/\">Top</A></DL>");
    const QString busy = folder.filePath(u"busy"_s);
    const QString empty = folder.filePath(u"empty"_s);
    ASSERT_TRUE(QDir().mkpath(busy) && QDir().mkpath(empty));
    Write(u"busy/notes.txt"_s, "mine");
    struct Case {
        QString chosen;
        QStringList trashed;   // what the trash holds afterwards
        QStringList leftThere; // what the chosen folder holds afterwards
    };
    // The rows build on each other, because the trash is not emptied in between. The first adds
    // the folder "in", made inside busy; the second adds News and Top.html, made straight in
    // empty, so three entries are expected after it.
    const Case cases[] = {{busy, {u"in"_s}, {u"notes.txt"_s}},
                          {empty, {u"in"_s, u"News"_s, u"Top.html"_s}, {}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.chosen.toStdString());
        desktop.messageBoxes.clear();
        desktop.openAnswers.push_back(bookmarks);
        desktop.folderAnswers.push_back(row.chosen);
        // This answer stands for the second alternate button of the summary, Undo Import.
        desktop.sheetAnswers.push_back(MessageAnswer::SecondAlternate);
        RunToTheEnd("FileImportBookmarks");
        ASSERT_EQ(desktop.messageBoxes,
                  QStringList{u"The import was taken back: what it made is in the trash."_s})
            << desktop.messageBoxExplanations.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo(row.chosen).isDir());
        EXPECT_EQ(QDir(row.chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  row.leftThere);
        EXPECT_EQ(QDir(trash).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), row.trashed);
    }
    // Daily.html is found twice, once under News from the empty folder and once under in/News from
    // the busy one: whole folders were moved with their contents.
    EXPECT_TRUE(QFileInfo::exists(trash + u"/News/Daily.html"_s));
    EXPECT_TRUE(QFileInfo::exists(trash + u"/in/News/Daily.html"_s));
    qunsetenv("XDG_DATA_HOME");
}

// After the summary, Edit ▸ Undo of the window the import was started in names the import and
// takes it back as the summary's Undo Import does; another window in front, or typing in the
// window's field, which is taken back first, leave the import where it is.
TEST_F(BookmarkMenuTest, EditUndoOfTheStartingWindowTakesTheImportBack) {
    const QString trash = folder.filePath(u"data/Trash/files"_s);
    ASSERT_TRUE(QDir().mkpath(trash));
    qputenv("XDG_DATA_HOME", folder.filePath(u"data"_s).toLocal8Bit());
    const QString busy = folder.filePath(u"busy"_s);
    ASSERT_TRUE(QDir().mkpath(busy));
    Write(u"busy/notes.txt"_s, "mine");
    const QString bookmarks = Write(u"in.html"_s, "<DL><DT><A HREF=\"https://news.example/\">Daily</A>"
                                                  "<DT><A HREF=\"https://top.example/\">Top</A></DL>");
    QAction* undo = bar.Item(u"EditUndo"_s);
    // Undo depends on which window is in front, so the activation is waited for and its result
    // returned for the caller to assert.
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    };
    // Opens a new window and takes the last in the list. The cast gives null if that is of another
    // type, which the callers have to check.
    const auto newest = [this] {
        app.NytHenvisningsdokument();
        return dynamic_cast<wVindueHenvisningsdokument*>(app.Windows()->Windows().constLast());
    };
    enum class Before { Nothing, OtherWindowInFront, Typing };
    struct Case {
        const char* name;
        Before before;
    };
    const Case cases[] = {{"the starting window in front", Before::Nothing},
                          {"another window in front first", Before::OtherWindowInFront},
                          {"typing in the field first", Before::Typing}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        desktop.messageBoxes.clear();
        wVindueHenvisningsdokument* started = newest();
        ASSERT_NE(started, nullptr);
        // The starting window must be active before the import is triggered, since that is the
        // window whose Undo will name it.
        ASSERT_TRUE(activate(started));
        desktop.openAnswers.push_back(bookmarks);
        desktop.folderAnswers.push_back(busy);
        RunToTheEnd("FileImportBookmarks");
        // No sheet answer is queued this time, and the import must still be in place after the
        // summary.
        ASSERT_TRUE(QFileInfo::exists(busy + u"/in/Top.html"_s));

        if (row.before == Before::OtherWindowInFront) {
            QWidget* other = newest();
            ASSERT_NE(other, started);
            ASSERT_TRUE(activate(other));
            app.RefreshMenus();
            // With the other window in front, Undo has nothing to offer: it is disabled and bears
            // its plain caption, although the import can still be undone from the first window.
            EXPECT_FALSE(undo->isEnabled());
            EXPECT_EQ(undo->text(), u"&Undo"_s);
            other->close();
            ASSERT_TRUE(activate(started));
        }
        if (row.before == Before::Typing) {
            started->Urlfelt()->setFocus();
            QTest::keyClicks(started->Urlfelt(), u"example.org"_s);
            app.RefreshMenus();
            ASSERT_TRUE(undo->isEnabled());
            EXPECT_EQ(undo->text(), u"&Undo"_s);
            // One trigger has to clear all the typed text and leave the imported files alone; the
            // import comes next in line.
            undo->trigger();
            EXPECT_EQ(started->Urlfelt()->text(), QString());
            EXPECT_TRUE(QFileInfo::exists(busy + u"/in/Top.html"_s));
        }

        app.RefreshMenus();
        ASSERT_TRUE(undo->isEnabled());
        // All three cases meet here with the import still undoable. The two files are Daily.html
        // and Top.html.
        EXPECT_EQ(undo->text(), u"&Undo Import (2 files)"_s);
        undo->trigger();
        // Taking the import back runs as a job too, so its message and the folders are looked at
        // after it has finished.
        ASSERT_TRUE(QTest::qWaitFor([this] { return app.Bookmarks()->Finished(); }, 20'000));
        EXPECT_EQ(desktop.messageBoxes,
                  QStringList{u"The import was taken back: what it made is in the trash."_s});
        EXPECT_EQ(QDir(busy).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"notes.txt"_s});
        EXPECT_TRUE(QFileInfo::exists(trash + u"/in/Top.html"_s));
        // Taken back once: the entry is the plain one again.
        app.RefreshMenus();
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_EQ(undo->text(), u"&Undo"_s);
        // The next round imports under the same name "in". Were this round's copy left in the
        // trash, the check for in/Top.html could pass without anything having been moved, so files
        // and their info records are cleared.
        ASSERT_TRUE(QDir(trash).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(trash));
        ASSERT_TRUE(QDir(folder.filePath(u"data/Trash/info"_s)).removeRecursively());
        // The window is closed and its pending deletion carried out now, so the next round begins
        // without it.
        started->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace pindlo::test
