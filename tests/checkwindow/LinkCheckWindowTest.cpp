// The link check window with the application, real widgets on the offscreen platform, real
// files and a real server on 127.0.0.1: File ▸ Check Links…, the table as it fills, the filter
// and search, Stop, the fixes, the report, the Window menu and File ▸ Close.

#include "LinkCheckWindow.h"
#include "../window/InterruptingDesktop.h"
#include "App.h"
#include "LinkCheckModel.h"
#include "LinkFileScan.h"
#include "LinkFileWriter.h"
#include "PindloMenuBar.h"
#include "ScriptedDesktop.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cWindows.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include <httplib.h>

// GIO names a struct member "signals", which Qt's headers make a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <string_view>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace pindlo::test {
namespace {

using namespace Qt::StringLiterals;

std::string Titled(const std::string& title) {
    return "<html><head><title>" + title + "</title></head></html>";
}

class LinkCheckWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The trash of this test lives in its own folder, on the same file system as the files.
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"data/Trash"_s)));
        qputenv("XDG_DATA_HOME", folder.filePath(u"data"_s).toLocal8Bit());
        server.Page("/ok", 200, Titled("Fine"));
        server.Page("/gone", 404, Titled("Gone"));
        server.Redirect("/old", 301, [this] { return server.Url("/ok").toStdString(); });
        server.Silent("/silent", 10);
        server.Start();
        links = folder.filePath(u"links"_s);
        app.RegisterMenuHandlers();
    }
    void TearDown() override {
        app.Quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("XDG_DATA_HOME");
    }
    void Write(const QString& name, const QString& address) {
        QDir().mkpath(QFileInfo(links + u'/' + name).absolutePath());
        QFile file(links + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[InternetShortcut]\nURL=" + address + "\n").toUtf8());
    }
    // The moves to the trash run on their own thread and end with the window's events.
    static void WaitForTrash(const LinkCheckWindow& window) {
        QElapsedTimer waited;
        waited.start();
        while (window.TrashRunning() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(window.TrashRunning());
    }
    // A check of one dead link, gone.url, whose file is then moved to the trash, as confirmed.
    LinkCheckWindow* TrashOneDeadLink() {
        Write(u"gone.url"_s, server.Url("/gone"));
        LinkCheckWindow* window = CheckThroughTheMenu();
        if (window == nullptr)
            return nullptr;
        window->Table().selectAll();
        desktop.sheetAnswers.push_back(MessageAnswer::Action);
        window->MoveSelectedToTrash();
        WaitForTrash(*window);
        return window;
    }
    void WriteBytes(const QString& name, const QByteArray& bytes) {
        QFile file(links + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Bytes(const QString& name) const {
        QFile file(links + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file as the check reads it.
    FoundLink Read(const QString& name) const {
        const std::vector<FoundLink> found = LinkFileScan::Run({links + u'/' + name});
        return found.size() == 1 ? found.front() : FoundLink{};
    }
    LinkCheckWindow* CheckWindow() const {
        for (ciWindow* window : app.Windows()->Windows()) {
            if (auto* check = dynamic_cast<LinkCheckWindow*>(window))
                return check;
        }
        return nullptr;
    }
    // Opens the window through File ▸ Check Links… and waits for its check to end.
    LinkCheckWindow* CheckThroughTheMenu() {
        desktop.folderAnswers.push_back(links);
        bar.Action(Command::FileCheckLinks)->trigger();
        LinkCheckWindow* window = CheckWindow();
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window->Running(); }, 20000));
        }
        return window;
    }
    // Brings the window to the front, where its keys go.
    static void Activate(LinkCheckWindow* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static QString VerdictOf(const LinkCheckModel& model, const QString& file) {
        for (const CheckedLink& link : model.Rows()) {
            if (link.file.shownPath == file)
                return VerdictKey(link.judgement.verdict);
        }
        return {};
    }

    ScriptedDesktop desktop;
    QTemporaryDir folder;
    QString links;
    TestServer server;
    PindloMenuBar bar;
    App app{bar};
};

TEST_F(LinkCheckWindowTest, TheMenuCommandChecksAFolderAndListsItInTheWindowMenu) {
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"sub/gone.url"_s, server.Url("/gone"));
    Write(u"old.url"_s, server.Url("/old"));
    Write(u"mail.url"_s, u"mailto:someone@example.test"_s);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(desktop.folderDialogs.size(), 1u);
    const LinkCheckModel& model = window->Model();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(VerdictOf(model, u"ok.url"_s), u"ok"_s);
    EXPECT_EQ(VerdictOf(model, u"sub/gone.url"_s), u"dead"_s);
    EXPECT_EQ(VerdictOf(model, u"old.url"_s), u"moved"_s);
    EXPECT_EQ(VerdictOf(model, u"mail.url"_s), u"not-checked"_s);
    EXPECT_TRUE(window->WindowTitle().contains(u"links"_s));
    QStringList captions;
    for (QAction* action : bar.Menu(CommandMenu::Window)->actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains(window->WindowTitle())) << captions.join(u", ").toStdString();

    // The filter counts the rows of each verdict.
    auto* verdicts = window->findChild<QComboBox*>(u"VerdictFilter"_s);
    ASSERT_NE(verdicts, nullptr);
    EXPECT_EQ(verdicts->itemText(0), u"All verdicts (4)"_s);
    EXPECT_EQ(verdicts->itemText(verdicts->findData(static_cast<int>(Verdict::Dead))), u"Dead (1)"_s);
    EXPECT_EQ(verdicts->itemText(verdicts->findData(static_cast<int>(Verdict::Changed))), u"Changed (0)"_s);
    // The line under the table names the verdicts found, in the filter's order.
    auto* summary = window->findChild<QLabel*>(u"Summary"_s);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), u"4 links: 1 OK, 1 Moved, 1 Dead, 1 Not checked"_s);

    // The reason shows as the verdict's tooltip.
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_FALSE(
            model.index(row, LinkCheckModel::VerdictColumn).data(Qt::ToolTipRole).toString().isEmpty());
}

// Rows come in bounded batches; however many wait at once, every one reaches the table.
TEST_F(LinkCheckWindowTest, ManyResultsAtOnceAllReachTheTable) {
    for (int i = 0; i < 450; ++i)
        Write(u"mail %1.url"_s.arg(i), u"mailto:someone@example.test"_s);
    Write(u"ok.url"_s, server.Url("/ok"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Model().rowCount(), 451);
    EXPECT_EQ(VerdictOf(window->Model(), u"mail 449.url"_s), u"not-checked"_s);
    EXPECT_EQ(VerdictOf(window->Model(), u"ok.url"_s), u"ok"_s);
}

TEST_F(LinkCheckWindowTest, FilterAndSearchNarrowTheTable) {
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"gone.url"_s, server.Url("/gone"));
    Write(u"also-gone.url"_s, server.Url("/gone"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    QTableView& table = window->Table();
    EXPECT_EQ(table.model()->rowCount(), 3);
    auto* verdicts = window->findChild<QComboBox*>(u"VerdictFilter"_s);
    ASSERT_NE(verdicts, nullptr);
    verdicts->setCurrentIndex(verdicts->findData(static_cast<int>(Verdict::Dead)));
    EXPECT_EQ(table.model()->rowCount(), 2);
    window->findChild<QLineEdit*>(u"SearchField"_s)->setText(u"also"_s);
    EXPECT_EQ(table.model()->rowCount(), 1);
    verdicts->setCurrentIndex(0);
    window->findChild<QLineEdit*>(u"SearchField"_s)->clear();
    EXPECT_EQ(table.model()->rowCount(), 3);
}

TEST_F(LinkCheckWindowTest, StopEndsTheCheckAtOnceAndCloseClosesTheWindow) {
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"silent.url"_s, server.Url("/silent"));
    app.OpenLinkCheck({links});
    LinkCheckWindow* window = CheckWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Model().rowCount() == 1; }, 10000));
    EXPECT_TRUE(window->Running());
    window->findChild<QPushButton*>(u"StopButton"_s)->click();
    EXPECT_FALSE(window->Running());
    EXPECT_EQ(window->Model().rowCount(), 1);

    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const int before = app.WindowCount();
    bar.Action(Command::FileClose)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.WindowCount(), before - 1);
    EXPECT_EQ(CheckWindow(), nullptr);
}

// Quit chosen in another window while this one asks: the window, and the question on it, stay
// until the answer is in; a close after that goes through.
TEST_F(LinkCheckWindowTest, ACloseWhileItsQuestionWaitsIsRefused) {
    Write(u"gone.url"_s, server.Url("/gone"));
    LinkCheckWindow* found = CheckThroughTheMenu();
    ASSERT_NE(found, nullptr);
    const QPointer<LinkCheckWindow> window = found;
    window->Table().selectAll();
    test::InterruptingDesktop interrupting(desktop);
    bool closed = true;
    interrupting.whileWaiting = [&] {
        closed = window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    desktop.sheetAnswers.push_back(MessageAnswer::Cancel);
    window->findChild<QPushButton*>(u"TrashButton"_s)->click();
    EXPECT_FALSE(closed);
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(desktop.sheets.size(), 1u);
    EXPECT_TRUE(QFile::exists(links + u"/gone.url"_s));

    EXPECT_TRUE(window->Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(LinkCheckWindowTest, DeadLinksGoToTheTrashOnlyWhenConfirmedAndUnchanged) {
    Write(u"gone.url"_s, server.Url("/gone"));
    Write(u"changed.url"_s, server.Url("/gone"));
    Write(u"ok.url"_s, server.Url("/ok"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    window->Table().selectAll();

    desktop.sheetAnswers.push_back(MessageAnswer::Cancel);
    window->MoveSelectedToTrash();
    EXPECT_TRUE(QFile::exists(links + u"/gone.url"_s));

    Write(u"changed.url"_s, server.Url("/gone") + u"?now-different"_s);
    desktop.sheetAnswers.push_back(MessageAnswer::Action);
    window->Table().selectAll();
    window->MoveSelectedToTrash();
    WaitForTrash(*window);
    EXPECT_FALSE(QFile::exists(links + u"/gone.url"_s));
    EXPECT_TRUE(QFile::exists(folder.filePath(u"data/Trash/files/gone.url"_s)));
    EXPECT_TRUE(QFile::exists(links + u"/changed.url"_s));
    EXPECT_TRUE(QFile::exists(links + u"/ok.url"_s));
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_EQ(desktop.messageBoxes.first(), u"1 file was left as it was."_s);
    EXPECT_TRUE(desktop.messageBoxExplanations.first().contains(u"changed.url"_s));
    EXPECT_EQ(window->Model().rowCount(), 2);
    // The progress and the counts leave the trashed file out.
    EXPECT_EQ(window->findChild<QProgressBar*>()->accessibleDescription(), u"2 of 2 checked"_s);
    auto* verdicts = window->findChild<QComboBox*>(u"VerdictFilter"_s);
    EXPECT_EQ(verdicts->itemText(verdicts->findData(static_cast<int>(Verdict::Dead))), u"Dead (1)"_s);
    EXPECT_EQ(window->findChild<QLabel*>(u"Summary"_s)->text(), u"2 links: 1 OK, 1 Dead"_s);
}

TEST_F(LinkCheckWindowTest, AMissingDataFolderGetsItsTrashAndTheCurrentFolderNothing) {
    // A home without ~/.local/share: the trash is made there, never in the current folder.
    const QString home = folder.filePath(u"home"_s);
    ASSERT_TRUE(QDir().mkpath(home));
    const QString data = home + u"/.local/share"_s;
    qunsetenv("XDG_DATA_HOME");
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    const QString current = folder.filePath(u"current"_s);
    ASSERT_TRUE(QDir().mkpath(current));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current));
    LinkCheckWindow* window = TrashOneDeadLink();
    ASSERT_NE(window, nullptr);
    QDir::setCurrent(before);
    qputenv("HOME", realHome);
    EXPECT_TRUE(desktop.messageBoxes.isEmpty()) << desktop.messageBoxes.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(links + u"/gone.url"_s));
    EXPECT_TRUE(QFile::exists(data + u"/Trash/files/gone.url"_s));
    EXPECT_TRUE(QFile::exists(data + u"/Trash/info/gone.url.trashinfo"_s));
    EXPECT_EQ(QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(window->Model().rowCount(), 0);
}

TEST_F(LinkCheckWindowTest, ATrashThatCannotBeWrittenIsNamedAndTheFileStays) {
    // A file where the trash's info/ folder should be stops root as well as anyone (chmod would
    // not): the move fails at once, with the reason, and the file and its row stay.
    QFile info(folder.filePath(u"data/Trash/info"_s));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.close();
    LinkCheckWindow* window = TrashOneDeadLink();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QFile::exists(links + u"/gone.url"_s));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"data/Trash/files/gone.url"_s)));
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_TRUE(desktop.messageBoxExplanations.first().startsWith(
        links + u"/gone.url could not be moved to the trash. "_s))
        << desktop.messageBoxExplanations.first().toStdString();
    EXPECT_EQ(window->Model().rowCount(), 1);
}

// One Move to Trash is one undo step: its files come back from the trash to where they were, two
// of one name included, and their rows with them; a file that has since taken the place of one
// is kept, and the one in the trash stays there, named.
TEST_F(LinkCheckWindowTest, UndoTakesAMoveToTheTrashBackButNeverOverANewFile) {
    const struct {
        const char* name;
        bool occupied; // a new file at gone.url's place before the undo
    } cases[] = {{"both back", false}, {"a new file in the way", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Write(u"gone.url"_s, server.Url("/gone"));
        Write(u"sub/gone.url"_s, server.Url("/gone") + u"?sub"_s);
        Write(u"ok.url"_s, server.Url("/ok"));
        const QByteArray gone = Bytes(u"gone.url"_s);
        const QByteArray subGone = Bytes(u"sub/gone.url"_s);
        LinkCheckWindow* window = CheckThroughTheMenu();
        ASSERT_NE(window, nullptr);
        window->Table().selectAll();
        desktop.sheetAnswers.push_back(MessageAnswer::Action);
        window->MoveSelectedToTrash();
        WaitForTrash(*window);
        ASSERT_FALSE(QFile::exists(links + u"/gone.url"_s));
        ASSERT_FALSE(QFile::exists(links + u"/sub/gone.url"_s));
        ASSERT_EQ(window->Model().rowCount(), 1);
        ASSERT_TRUE(window->CanUndo());
        EXPECT_EQ(window->UndoCaption(), u"&Undo Move to Trash (2 files)"_s);
        const QByteArray mine = "[InternetShortcut]\nURL=https://mine.example/\n";
        if (row.occupied)
            WriteBytes(u"gone.url"_s, mine);

        window->UndoLastUpdate();
        EXPECT_FALSE(window->CanUndo());
        EXPECT_EQ(Bytes(u"sub/gone.url"_s), subGone);
        EXPECT_EQ(VerdictOf(window->Model(), u"sub/gone.url"_s), u"dead"_s);
        const QDir trash(folder.filePath(u"data/Trash/files"_s));
        if (row.occupied) {
            EXPECT_EQ(Bytes(u"gone.url"_s), mine);
            EXPECT_EQ(trash.entryList(QDir::Files), QStringList{u"gone.url"_s});
            EXPECT_EQ(window->Model().rowCount(), 2);
            ASSERT_FALSE(desktop.messageBoxExplanations.isEmpty());
            EXPECT_EQ(desktop.messageBoxExplanations.last(),
                      u"%1 was not taken back from the trash: another file is there now."_s.arg(
                          QDir::toNativeSeparators(links + u"/gone.url"_s)));
        } else {
            EXPECT_EQ(Bytes(u"gone.url"_s), gone);
            EXPECT_EQ(trash.entryList(QDir::Files), QStringList());
            EXPECT_EQ(QDir(folder.filePath(u"data/Trash/info"_s)).entryList(QDir::Files), QStringList());
            EXPECT_EQ(window->Model().rowCount(), 3);
            EXPECT_TRUE(desktop.messageBoxes.isEmpty()) << desktop.messageBoxes.join(u'\n').toStdString();
            EXPECT_EQ(window->findChild<QLabel*>(u"Summary"_s)->text(), u"3 links: 1 OK, 2 Dead"_s);
        }
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir(links).removeRecursively();
        QDir(folder.filePath(u"data/Trash"_s)).removeRecursively();
        desktop.messageBoxes.clear();
        desktop.messageBoxExplanations.clear();
    }
}

TEST_F(LinkCheckWindowTest, UpdateAddressWritesEachFormatInPlaceAndUndoTakesItBack) {
    const QString old = server.Url("/old");
    const QString moved = server.Url("/ok");
    QDir().mkpath(links);
    // Moved links in three formats, each to be updated in its own format, its title kept.
    const struct {
        QString name;
        QByteArray bytes;
        QString title; // as the file names it, before and after
    } updated[] = {
        {u"moved.url"_s, LinkFileBytes(LinkFormatId::Url, old, {}), u"moved.url"_s},
        {u"moved.webloc"_s, LinkFileBytes(LinkFormatId::Webloc, old, {}), u"moved.webloc"_s},
        {u"moved.html"_s, LinkFileBytes(LinkFormatId::Html, old, u"Kept Title"_s), u"Kept Title"_s},
    };
    for (const auto& file : updated)
        WriteBytes(file.name, file.bytes);
    // Never touched: a link that is fine, one the updater cannot change without loss, one
    // rewritten after the check read it.
    const QByteArray refused =
        "[InternetShortcut]\r\nURL=" + old.toUtf8() + "\r\nURL=" + old.toUtf8() + "\r\n";
    WriteBytes(u"refused.url"_s, refused);
    Write(u"changed.url"_s, old);
    Write(u"ok.url"_s, moved);
    const QByteArray okBytes = Bytes(u"ok.url"_s);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(VerdictOf(window->Model(), u"moved.webloc"_s), u"moved"_s);
    ASSERT_EQ(VerdictOf(window->Model(), u"refused.url"_s), u"moved"_s);

    const QByteArray rewritten = "[InternetShortcut]\r\nURL=" + old.toUtf8() + "?rewritten\r\n";
    WriteBytes(u"changed.url"_s, rewritten);
    EXPECT_FALSE(window->CanUndo());
    window->Table().selectAll();
    window->UpdateSelectedAddresses();

    for (const auto& file : updated) {
        SCOPED_TRACE(file.name.toStdString());
        const FoundLink now = Read(file.name);
        EXPECT_EQ(now.address, moved);
        EXPECT_EQ(now.title, file.title);
        // The row shows the new address, judged as it answered, and says what was done.
        const int row = window->Model().RowOf(now.path);
        ASSERT_GE(row, 0);
        const CheckedLink& shown = window->Model().Row(row);
        EXPECT_EQ(shown.file.address, moved);
        EXPECT_EQ(shown.judgement.verdict, Verdict::Ok);
        EXPECT_TRUE(shown.judgement.reason.contains(old)) << shown.judgement.reason.toStdString();
        EXPECT_TRUE(shown.file.Unchanged());
    }
    // The binary and XML forms stay what they were.
    EXPECT_TRUE(Bytes(u"moved.webloc"_s).startsWith("<?xml"));
    EXPECT_EQ(Bytes(u"refused.url"_s), refused);
    EXPECT_EQ(Bytes(u"changed.url"_s), rewritten);
    EXPECT_EQ(Bytes(u"ok.url"_s), okBytes);
    EXPECT_EQ(VerdictOf(window->Model(), u"refused.url"_s), u"moved"_s);
    // The two refusals come in one message, a line each behind its Details.
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_EQ(desktop.messageBoxes.first(), u"2 files were left as they were."_s);
    const QStringList refusals = desktop.messageBoxExplanations.first().split(u'\n');
    ASSERT_EQ(refusals.size(), 2) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.filter(u"refused.url"_s).size() == 1 &&
                refusals.filter(u"changed.url"_s).size() == 1)
        << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.filter(u"moved."_s).isEmpty());

    // One undo takes the command's updates back, each file byte for byte as it was; a file
    // changed since Pindlo wrote it is left alone and named.
    const QByteArray mine = Bytes(u"moved.url"_s) + "; my own line\r\n";
    WriteBytes(u"moved.url"_s, mine);
    ASSERT_TRUE(window->CanUndo());
    EXPECT_EQ(window->UndoCaption(), u"&Undo Update Address (3 files)"_s);
    window->UndoLastUpdate();
    EXPECT_FALSE(window->CanUndo());
    EXPECT_EQ(Bytes(u"moved.html"_s), updated[2].bytes);
    EXPECT_EQ(Bytes(u"moved.webloc"_s), updated[1].bytes);
    EXPECT_EQ(Bytes(u"moved.url"_s), mine);
    ASSERT_EQ(desktop.messageBoxes.size(), 2);
    EXPECT_EQ(desktop.messageBoxExplanations.last(),
              u"%1 has changed since it was read and was not touched."_s.arg(
                  QDir::toNativeSeparators(links + u"/moved.url"_s)));
    EXPECT_EQ(VerdictOf(window->Model(), u"moved.html"_s), u"moved"_s);
    EXPECT_EQ(VerdictOf(window->Model(), u"moved.webloc"_s), u"moved"_s);
}

TEST_F(LinkCheckWindowTest, EditUndoTakesBackAnUpdateUnlessTheSearchFieldIsBeingEdited) {
    const QByteArray before = LinkFileBytes(LinkFormatId::WeblocBinary, server.Url("/old"), {});
    QDir().mkpath(links);
    WriteBytes(u"moved.webloc"_s, before);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    window->Table().selectAll();
    window->UpdateSelectedAddresses();
    const QByteArray after = Bytes(u"moved.webloc"_s);
    EXPECT_TRUE(after.startsWith("bplist00"));
    EXPECT_EQ(Read(u"moved.webloc"_s).address, server.Url("/ok"));

    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAction* undo = bar.Action(Command::EditUndo);
    // Typing in the search field: Undo is the field's own.
    auto* search = window->findChild<QLineEdit*>(u"SearchField"_s);
    search->setFocus();
    QTest::keyClicks(search, u"x"_s);
    // Opening the Edit menu brings its entries up to date.
    emit bar.Menu(CommandMenu::Edit)->aboutToShow();
    EXPECT_FALSE(window->CanUndo());
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(Bytes(u"moved.webloc"_s), after);
    EXPECT_TRUE(search->text().isEmpty());

    EXPECT_EQ(undo->text(), Tekster::kMenuUndo());
    window->Table().setFocus();
    emit bar.Menu(CommandMenu::Edit)->aboutToShow();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), u"&Undo Update Address (1 file)"_s);
    undo->trigger();
    EXPECT_EQ(Bytes(u"moved.webloc"_s), before);
    EXPECT_FALSE(window->CanUndo());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
    emit bar.Menu(CommandMenu::Edit)->aboutToShow();
    EXPECT_EQ(undo->text(), Tekster::kMenuUndo());
}

// Two Update Address commands are two steps: Edit ▸ Undo takes back the last command's files,
// all of them at once, then the first's.
TEST_F(LinkCheckWindowTest, EachUpdateOfManyRowsIsOneUndoStep) {
    QDir().mkpath(links);
    const QByteArray before = LinkFileBytes(LinkFormatId::Url, server.Url("/old"), {});
    for (int i = 0; i < 21; ++i)
        WriteBytes(u"moved %1.url"_s.arg(i), before);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    QTableView& table = window->Table();
    table.sortByColumn(LinkCheckModel::FileColumn, Qt::AscendingOrder);
    table.selectRow(0);
    window->UpdateSelectedAddresses();
    table.selectAll();
    window->UpdateSelectedAddresses();
    const auto updated = [this] {
        int count = 0;
        for (int i = 0; i < 21; ++i)
            count += Read(u"moved %1.url"_s.arg(i)).address == server.Url("/ok") ? 1 : 0;
        return count;
    };
    ASSERT_EQ(updated(), 21);

    EXPECT_EQ(window->UndoCaption(), u"&Undo Update Address (20 files)"_s);
    window->UndoLastUpdate();
    EXPECT_EQ(updated(), 1);
    EXPECT_EQ(window->UndoCaption(), u"&Undo Update Address (1 file)"_s);
    window->UndoLastUpdate();
    EXPECT_EQ(updated(), 0);
    EXPECT_FALSE(window->CanUndo());
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(Bytes(u"moved %1.url"_s.arg(i)), before);
    EXPECT_TRUE(desktop.messageBoxes.isEmpty()) << desktop.messageBoxes.join(u'\n').toStdString();
}

TEST_F(LinkCheckWindowTest, OpenAndOpenInBrowserTakeTheSelectedLinks) {
    Write(u"ok.url"_s, server.Url("/ok"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    window->Table().selectAll();
    window->OpenSelectedInBrowser();
    EXPECT_EQ(desktop.openedInBrowser, QStringList{server.Url("/ok")});
    const int before = app.WindowCount();
    window->OpenSelected();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.WindowCount(), before + 1);
}

TEST_F(LinkCheckWindowTest, TheReportKeepsEveryRowInCsvAndJson) {
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"gone.url"_s, server.Url("/gone"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    const QString csv = folder.filePath(u"report.csv"_s);
    const QString json = folder.filePath(u"report.json"_s);
    desktop.saveAnswers = {csv, json};
    window->SaveReport();
    window->SaveReport();
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csvFile.readAll();
    EXPECT_EQ(csvBytes.count("\r\n"), 3);
    EXPECT_TRUE(csvBytes.contains("\"dead\""));
    QFile jsonFile(json);
    ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(jsonFile.readAll()).array();
    ASSERT_EQ(rows.size(), 2);
    for (const QJsonValue& row : rows) {
        EXPECT_FALSE(row[u"reason"_s].toString().isEmpty());
        EXPECT_FALSE(row[u"checkedAt"_s].toString().isEmpty());
    }
}

// The window fits the screen; rows are one line high however long the address, which the
// address column shows in the room the window gives it, whole in its tooltip.
TEST_F(LinkCheckWindowTest, RowsAreOneLineAndTheAddressTakesTheRoom) {
    const QString longAddress = server.Url("/ok") + u"?"_s + QString(800, u'a');
    Write(u"long.url"_s, longAddress);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    window->show();
    const QSize room = window->screen()->availableGeometry().size();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());
    QTableView& table = window->Table();
    EXPECT_LT(table.rowHeight(0), 2 * table.fontMetrics().lineSpacing());
    const QModelIndex address = table.model()->index(0, LinkCheckModel::AddressColumn);
    EXPECT_EQ(address.data(Qt::ToolTipRole).toString(), longAddress);
    // Made wider, the window gives all its new room to the address column.
    QWidget& viewport = *table.viewport();
    const int viewportBefore = viewport.width();
    const int addressBefore = table.columnWidth(LinkCheckModel::AddressColumn);
    window->resize(window->width() + 150, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport.width() != viewportBefore; }));
    EXPECT_GT(viewport.width(), viewportBefore);
    EXPECT_EQ(table.columnWidth(LinkCheckModel::AddressColumn) - addressBefore,
              viewport.width() - viewportBefore);
}

// Check Again, offered once a check has ended, checks the same folder anew: what changed in
// it since shows.
TEST_F(LinkCheckWindowTest, CheckAgainChecksTheFolderAnew) {
    Write(u"ok.url"_s, server.Url("/ok"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    auto* again = window->findChild<QPushButton*>(u"AgainButton"_s);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isEnabled());
    Write(u"gone.url"_s, server.Url("/gone"));
    again->click();
    EXPECT_FALSE(again->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Running(); }, 20000));
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(window->Model().rowCount(), 2);
    EXPECT_EQ(VerdictOf(window->Model(), u"gone.url"_s), u"dead"_s);
    EXPECT_EQ(window->findChild<QProgressBar*>()->accessibleDescription(), u"2 of 2 checked"_s);
}

// A server whose pages change while the window is open, counting what it is asked: /held waits
// while `held` is set (as a slow server does), /fixed answers 404 until `fixed` is set.
class ChangingServer {
public:
    ChangingServer() {
        for (const std::string path : {"/ok", "/other", "/held", "/fixed"}) {
            server.Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
                Count(path);
                while (path == "/held" && held && !server.Stopping())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                response.status = path == "/fixed" && !fixed ? 404 : 200;
                response.set_content(Titled(path.substr(1)), "text/html");
            });
        }
        server.Start();
    }
    int Asked(const std::string& path) {
        const std::lock_guard lock(mutex);
        return asked[path];
    }
    QString Url(const std::string& path) const { return server.Url(path); }

    std::atomic<bool> held{true};
    std::atomic<bool> fixed{false};

private:
    void Count(const std::string& path) {
        const std::lock_guard lock(mutex);
        ++asked[path];
    }
    std::mutex mutex;
    std::map<std::string, int> asked;
    TestServer server;
};

// Stopped while a slow server keeps one link waiting, the check keeps its rows; Continue checks
// only the file it had not reported, and the rows and counts carry on from there.
TEST_F(LinkCheckWindowTest, ContinueChecksOnlyWhatAStoppedCheckHadNotReported) {
    ChangingServer changing;
    Write(u"ok.url"_s, changing.Url("/ok"));
    Write(u"other.url"_s, changing.Url("/other"));
    Write(u"held.url"_s, changing.Url("/held"));
    app.OpenLinkCheck({links});
    LinkCheckWindow* window = CheckWindow();
    ASSERT_NE(window, nullptr);
    auto* cont = window->findChild<QPushButton*>(u"ContinueButton"_s);
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->Model().rowCount() == 2 && changing.Asked("/held") == 1; }, 10000));
    window->StopCheck();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Running(); }, 10000));
    auto* progress = window->findChild<QProgressBar*>();
    EXPECT_EQ(progress->accessibleDescription(), u"Stopped: 2 of 3 checked"_s);
    EXPECT_EQ(window->Model().rowCount(), 2);
    ASSERT_TRUE(cont->isEnabled());

    changing.held = false;
    cont->click();
    EXPECT_FALSE(cont->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Running(); }, 20000));
    EXPECT_EQ(window->Model().rowCount(), 3);
    EXPECT_EQ(VerdictOf(window->Model(), u"held.url"_s), u"ok"_s);
    EXPECT_EQ(VerdictOf(window->Model(), u"ok.url"_s), u"ok"_s);
    EXPECT_EQ(changing.Asked("/ok"), 1);
    EXPECT_EQ(changing.Asked("/other"), 1);
    EXPECT_EQ(changing.Asked("/held"), 2);
    EXPECT_EQ(progress->accessibleDescription(), u"3 of 3 checked"_s);
    EXPECT_FALSE(cont->isEnabled());
    auto* verdicts = window->findChild<QComboBox*>(u"VerdictFilter"_s);
    EXPECT_EQ(verdicts->itemText(verdicts->findData(static_cast<int>(Verdict::Ok))), u"OK (3)"_s);
}

// Check Again on the selected rows or on the failures asks again for those rows' links only,
// each row taking its new verdict in its place.
TEST_F(LinkCheckWindowTest, CheckAgainTakesTheSelectedRowsOrTheFailuresOnly) {
    ChangingServer changing;
    changing.held = false;
    Write(u"ok.url"_s, changing.Url("/ok"));
    Write(u"sub/fixed.url"_s, changing.Url("/fixed"));
    Write(u"other.url"_s, changing.Url("/other"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(VerdictOf(window->Model(), u"sub/fixed.url"_s), u"dead"_s);
    const int deadAsked = changing.Asked("/fixed");
    changing.fixed = true;

    const struct {
        const char* name;
        void (LinkCheckWindow::*command)();
        std::map<std::string, int> asked; // more than before, by path
    } commands[] = {
        {"selected", &LinkCheckWindow::CheckSelectedAgain, {{"/ok", 1}, {"/other", 0}, {"/fixed", 0}}},
        {"failures", &LinkCheckWindow::CheckFailuresAgain, {{"/ok", 0}, {"/other", 0}, {"/fixed", 1}}},
        {"nothing failed", &LinkCheckWindow::CheckFailuresAgain, {{"/ok", 0}, {"/other", 0}, {"/fixed", 0}}},
    };
    QTableView& table = window->Table();
    table.sortByColumn(LinkCheckModel::FileColumn, Qt::AscendingOrder);
    table.selectRow(0); // ok.url
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        std::map<std::string, int> before;
        for (const auto& [path, more] : command.asked)
            before[path] = changing.Asked(path);
        (window->*command.command)();
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Running(); }, 20000));
        for (const auto& [path, more] : command.asked)
            EXPECT_EQ(changing.Asked(path) - before[path], more) << path;
        // Every row stays, in its place below the folder.
        EXPECT_EQ(window->Model().rowCount(), 3);
        EXPECT_EQ(window->Model().Row(window->Model().RowOf(links + u"/sub/fixed.url"_s)).file.shownPath,
                  u"sub/fixed.url"_s);
        EXPECT_EQ(window->findChild<QProgressBar*>()->accessibleDescription(), u"3 of 3 checked"_s);
    }
    EXPECT_GT(deadAsked, 0);
    EXPECT_EQ(VerdictOf(window->Model(), u"sub/fixed.url"_s), u"ok"_s);
    auto* verdicts = window->findChild<QComboBox*>(u"VerdictFilter"_s);
    EXPECT_EQ(verdicts->itemText(verdicts->findData(static_cast<int>(Verdict::Dead))), u"Dead (0)"_s);
    EXPECT_EQ(window->findChild<QLabel*>(u"Summary"_s)->text(), u"3 links: 3 OK"_s);
}

// The folder dialog starts at home, then where the last one ended; a cancelled one changes nothing.
TEST_F(LinkCheckWindowTest, TheFolderDialogStartsWhereTheLastOneEnded) {
    QDir().mkpath(links);
    ASSERT_NE(CheckThroughTheMenu(), nullptr);
    desktop.folderAnswers.push_back(std::nullopt);
    bar.Action(Command::FileCheckLinks)->trigger();
    ASSERT_NE(CheckThroughTheMenu(), nullptr);
    ASSERT_EQ(desktop.folderDialogs.size(), 3u);
    EXPECT_EQ(desktop.folderDialogs[0].initialFolder, QDir::homePath());
    EXPECT_EQ(desktop.folderDialogs[1].initialFolder, links);
    EXPECT_EQ(desktop.folderDialogs[2].initialFolder, links);
}

TEST_F(LinkCheckWindowTest, AFolderWithoutLinkFilesSaysSo) {
    QDir().mkpath(links);
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QProgressBar*>()->accessibleDescription(),
              u"No link files found in %1."_s.arg(QDir::toNativeSeparators(links)));
    EXPECT_FALSE(window->findChild<QPushButton*>(u"ReportButton"_s)->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>(u"Summary"_s)->text(), QString());
}

// Tab walks the window from the filter to Save Report and on through the table, never caught in
// it; Shift+Tab and Ctrl+Tab leave it too, and Ctrl+F goes to the search from anywhere.
TEST_F(LinkCheckWindowTest, TheKeyboardWalksThroughTheWindowAndOutOfTheTable) {
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"gone.url"_s, server.Url("/gone"));
    Write(u"old.url"_s, server.Url("/old"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    Activate(window);
    window->Table().selectAll(); // every row command has something to do
    QWidget* const expected[] = {
        window->findChild<QComboBox*>(u"VerdictFilter"_s),
        window->findChild<QLineEdit*>(u"SearchField"_s),
        &window->Table(),
        window->findChild<QPushButton*>(u"OpenButton"_s),
        window->findChild<QPushButton*>(u"BrowserButton"_s),
        window->findChild<QPushButton*>(u"UpdateButton"_s),
        window->findChild<QPushButton*>(u"TrashButton"_s),
        window->findChild<QPushButton*>(u"ReportButton"_s),
    };
    expected[0]->setFocus(Qt::TabFocusReason);
    for (QWidget* next : expected) {
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << QApplication::focusWidget()->objectName().toStdString() << " instead of "
            << next->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Save Report is reached and pressed with keys alone.
    expected[7]->setFocus(Qt::TabFocusReason);
    desktop.saveAnswers = {folder.filePath(u"walk.csv"_s)};
    QTest::keyClick(expected[7], Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(folder.filePath(u"walk.csv"_s)));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    } leaving[] = {
        {Qt::Key_Tab, Qt::NoModifier, expected[3]},
        {Qt::Key_Backtab, Qt::ShiftModifier, expected[1]},
        {Qt::Key_Tab, Qt::ControlModifier, expected[3]},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, expected[1]},
        {Qt::Key_F, Qt::ControlModifier, expected[1]},
    };
    for (const auto& key : leaving) {
        SCOPED_TRACE(QKeySequence(key.key | key.modifiers).toString().toStdString());
        window->Table().setFocus(Qt::TabFocusReason);
        QTest::keyClick(&window->Table(), key.key, key.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), key.to)
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // An access key takes its label's control.
    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), expected[0]);
}

// Shift+F10 and the Menu key show the row commands, which act on the selected rows; Enter on a
// row opens its link.
TEST_F(LinkCheckWindowTest, TheRowMenuAndEnterActOnTheSelectedRows) {
    Write(u"ok.url"_s, server.Url("/ok"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    Activate(window);
    QTableView& table = window->Table();
    table.setFocus(Qt::TabFocusReason);
    table.clearSelection();
    for (const QString& name : {u"OpenButton"_s, u"BrowserButton"_s, u"UpdateButton"_s, u"TrashButton"_s})
        EXPECT_FALSE(window->findChild<QPushButton*>(name)->isEnabled())
            << name.toStdString() << " with nothing selected";
    table.selectRow(0);
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        QTest::keySequence(&table, keys);
        QMenu* menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
        QStringList captions;
        for (const QAction* action : menu->actions())
            captions << action->text();
        EXPECT_EQ(captions, (QStringList{Tekster::kCheckOpen(), Tekster::kCheckOpenInBrowser(),
                                         Tekster::kCheckUpdateAddress(), Tekster::kCheckMoveToTrash(),
                                         Tekster::kCheckShowInFolder(), QString(),
                                         Tekster::kCheckSelectedAgain(), Tekster::kCheckFailuresAgain()}));
        // A link that is fine can be opened and checked again, not updated nor trashed; with
        // no failure there are none to check again.
        QList<bool> enabled;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                enabled << action->isEnabled();
        }
        EXPECT_EQ(enabled, (QList<bool>{true, true, false, false, true, true, false}));
        menu->actions().at(1)->trigger();
        menu->close();
    }
    EXPECT_EQ(desktop.openedInBrowser, (QStringList{server.Url("/ok"), server.Url("/ok")}));

    const int before = app.WindowCount();
    table.setFocus(Qt::TabFocusReason);
    table.setCurrentIndex(table.model()->index(0, 0));
    QTest::keyClick(&table, Qt::Key_Return);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.WindowCount(), before + 1);
}

// Each verdict shows an icon beside its word, whatever the icon theme has; the failures' icons
// differ from the OK one's, so that they stand out without colour.
TEST(LinkCheckModel, EachVerdictHasAnIconOfItsOwnBesideItsWord) {
    const Verdict verdicts[] = {Verdict::Ok,   Verdict::Moved,   Verdict::Secure,  Verdict::Redirected,
                                Verdict::Dead, Verdict::Unknown, Verdict::Changed, Verdict::NotChecked};
    LinkCheckModel model;
    std::vector<CheckedLink> rows;
    for (const Verdict verdict : verdicts) {
        CheckedLink link;
        link.judgement.verdict = verdict;
        rows.push_back(link);
    }
    model.Append(rows);
    std::map<Verdict, QImage> shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(VerdictKey(verdicts[row]).toStdString());
        const QModelIndex index = model.index(row, LinkCheckModel::VerdictColumn);
        EXPECT_EQ(index.data().toString(), VerdictName(verdicts[row]));
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QPixmap pixmap = icon.pixmap(16, 16);
        ASSERT_FALSE(pixmap.isNull());
        shown[verdicts[row]] = pixmap.toImage();
        EXPECT_FALSE(model.index(row, LinkCheckModel::AddressColumn).data(Qt::DecorationRole).isValid());
    }
    for (const Verdict failure : {Verdict::Dead, Verdict::Unknown, Verdict::Changed})
        EXPECT_NE(shown[failure], shown[Verdict::Ok]) << VerdictKey(failure).toStdString();
    EXPECT_NE(shown[Verdict::Dead], shown[Verdict::Changed]);
}

// A file manager on a private session bus, as a real peer: it owns the name file managers own and
// answers ShowItems, keeping the addresses it was given, on a thread and main context of its own.
class FakeFileManager {
public:
    explicit FakeFileManager(const QString& bus) {
        worker = std::thread([this, address = bus.toStdString()] { Serve(address); });
        (void)QTest::qWaitFor([this] { return ready.load() || failed.load(); }, 10000);
    }
    ~FakeFileManager() {
        stop = true;
        worker.join();
    }
    QStringList Shown() {
        const std::lock_guard lock(mutex);
        return shown;
    }
    std::atomic<bool> ready{false};
    // While set, a question waits unanswered, as one to a file manager still starting does.
    std::atomic<bool> holding{false};

private:
    static void Call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, void* self) {
        auto* manager = static_cast<FakeFileManager*>(self);
        for (int waited = 0; manager->holding && waited < 1000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (std::string_view(method) == "ShowItems") {
            GVariantIter* uris = nullptr;
            const char* startup = nullptr;
            g_variant_get(parameters, "(as&s)", &uris, &startup);
            const char* uri = nullptr;
            const std::lock_guard lock(manager->mutex);
            while (g_variant_iter_next(uris, "&s", &uri))
                manager->shown.append(QString::fromUtf8(uri));
            g_variant_iter_free(uris);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    void Serve(const std::string& address) {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
            "<arg type='as' direction='in'/><arg type='s' direction='in'/></method></interface></node>",
            nullptr);
        if (connection != nullptr && node != nullptr) {
            const GDBusInterfaceVTable table{&Call, nullptr, nullptr, {}};
            g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                              node->interfaces[0], &table, this, nullptr, nullptr);
            GVariant* owned = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 0u), nullptr,
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            ready = owned != nullptr;
            if (owned != nullptr)
                g_variant_unref(owned);
            while (!stop) {
                if (!g_main_context_iteration(context, FALSE))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        failed = !ready;
        if (node != nullptr)
            g_dbus_node_info_unref(node);
        if (connection != nullptr)
            g_object_unref(connection);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }
    std::thread worker;
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    QStringList shown;
};

// Show in Folder asks the file manager on the session bus to show the selected files; with none
// there, the files' folders are opened, each once.
TEST_F(LinkCheckWindowTest, ShowInFolderAsksTheFileManagerOrOpensTheFolders) {
    QProcess bus;
    bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address"_s});
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    const QByteArray realBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    Write(u"ok.url"_s, server.Url("/ok"));
    Write(u"sub/gone.url"_s, server.Url("/gone"));
    Write(u"sub/also gone.url"_s, server.Url("/gone"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    window->Table().selectAll();

    // No file manager on the bus: the two folders open.
    window->ShowSelectedInFolder();
    QTRY_COMPARE(desktop.openedFolders.size(), 2);
    QStringList folders = desktop.openedFolders;
    folders.sort();
    EXPECT_EQ(folders, (QStringList{links, links + u"/sub"_s}));

    {
        // A file manager that takes its time: the window does not wait for it (a window that
        // did would give up on it and open the folders instead).
        FakeFileManager manager(address);
        ASSERT_TRUE(manager.ready);
        desktop.openedFolders.clear();
        manager.holding = true;
        window->ShowSelectedInFolder();
        manager.holding = false;
        QTRY_COMPARE(manager.Shown().size(), 3);
        QTest::qWait(300); // the answer's way back to the window
        QStringList shown = manager.Shown();
        shown.sort();
        QStringList expected;
        for (const QString& name : {u"ok.url"_s, u"sub/also gone.url"_s, u"sub/gone.url"_s})
            expected.append(QString::fromUtf8(QUrl::fromLocalFile(links + u'/' + name).toEncoded()));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(desktop.openedFolders, QStringList());
    }
    bus.kill();
    bus.waitForFinished();
    qputenv("DBUS_SESSION_BUS_ADDRESS", realBus);
}

QString AccessibleText(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(which) : u"(none)"_s;
}

TEST_F(LinkCheckWindowTest, ScreenReadersHearWhatTheSearchTheTableAndTheProgressAre) {
    Write(u"gone.url"_s, server.Url("/gone"));
    LinkCheckWindow* window = CheckThroughTheMenu();
    ASSERT_NE(window, nullptr);
    auto* search = window->findChild<QLineEdit*>(u"SearchField"_s);
    auto* progress = window->findChild<QProgressBar*>();
    const struct {
        QObject* control;
        QString name;
        QString description;
    } expected[] = {
        {search, Tekster::kCheckSearchPlaceholder(), Tekster::kCheckSearchDescription()},
        {&window->Table(), Tekster::kCheckTableName(), Tekster::kCheckTableDescription()},
        {progress, Tekster::kCheckProgressName(), u"1 of 1 checked"_s},
    };
    for (const auto& control : expected) {
        SCOPED_TRACE(control.name.toStdString());
        EXPECT_EQ(AccessibleText(control.control, QAccessible::Name), control.name);
        EXPECT_EQ(AccessibleText(control.control, QAccessible::Description), control.description);
    }
    // The columns are named by their headers.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&window->Table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnDescription(LinkCheckModel::AddressColumn),
              Tekster::kCheckColumnAddress());
    EXPECT_EQ(table->tableInterface()->columnDescription(LinkCheckModel::VerdictColumn),
              Tekster::kCheckColumnVerdict());
}

} // namespace
} // namespace pindlo::test
