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
#include "TestServer.h"
#include "cWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(desktop.messageBoxes.first().contains(u"changed.url"_s));
    EXPECT_EQ(window->Model().rowCount(), 2);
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
    EXPECT_TRUE(desktop.messageBoxes.first().contains(u"gone.url could not be moved to the trash."_s))
        << desktop.messageBoxes.first().toStdString();
    EXPECT_EQ(window->Model().rowCount(), 1);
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
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    EXPECT_TRUE(desktop.messageBoxes.first().contains(u"refused.url"_s));
    EXPECT_TRUE(desktop.messageBoxes.first().contains(u"changed.url"_s));
    EXPECT_FALSE(desktop.messageBoxes.first().contains(u"moved."_s));

    // Undo takes the updates back, the last first, each file byte for byte as it was; a file
    // changed since Pindlo wrote it is left alone and named.
    const QByteArray mine = Bytes(u"moved.url"_s) + "; my own line\r\n";
    WriteBytes(u"moved.url"_s, mine);
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(window->CanUndo());
        window->UndoLastUpdate();
    }
    EXPECT_FALSE(window->CanUndo());
    EXPECT_EQ(Bytes(u"moved.html"_s), updated[2].bytes);
    EXPECT_EQ(Bytes(u"moved.webloc"_s), updated[1].bytes);
    EXPECT_EQ(Bytes(u"moved.url"_s), mine);
    ASSERT_EQ(desktop.messageBoxes.size(), 2);
    EXPECT_TRUE(desktop.messageBoxes.last().contains(u"moved.url"_s));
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

    window->Table().setFocus();
    emit bar.Menu(CommandMenu::Edit)->aboutToShow();
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(Bytes(u"moved.webloc"_s), before);
    EXPECT_FALSE(window->CanUndo());
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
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

} // namespace
} // namespace pindlo::test
