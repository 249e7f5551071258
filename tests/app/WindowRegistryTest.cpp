// The registry of open windows and its Window-menu entries, with windows whose answers the
// test sets.
#include "FakeWindow.h"
#include "PindloMenuBar.h"
#include "cWindowMenuItem.h"
#include "cWindows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <deque>

namespace pindlo::test {
namespace {

// Checks that the registry keeps the Window menu in step with the open windows, and that it finds
// or closes the right one. The tests set a fake window's title, files or front state, tell the
// registry, and then read the menu's actions or the fake's counters. A window counts only once
// WindowIsOpened has been called for it; constructing it is not enough. Derived fixtures add a
// table of cases for closing an empty window and real files for looking up a window by its
// document.
class WindowRegistry : public ::testing::Test {
protected:
    // Creates and registers in one step. Tests keep the returned reference while opening more
    // windows, which a container that moves its elements would break.
    FakeWindow& Open(const QString& title, bool empty = true) {
        FakeWindow& window = windows.emplace_back(registry, title, empty);
        registry.WindowIsOpened(window);
        return window;
    }
    QMenu* WindowMenu() const { return bar.Item(QStringLiteral("WindowMenu"))->menu(); }
    QStringList Captions() const {
        QStringList captions;
        for (QAction* action : WindowMenu()->actions())
            captions << action->text();
        return captions;
    }
    // Index 0 is the About entry, so the first window is at 1. The cast gives null for an action
    // that is not a window's entry.
    cWindowMenuItem* EntryAt(int index) const {
        return qobject_cast<cWindowMenuItem*>(WindowMenu()->actions().at(index));
    }

    // The order of these members matters: the registry refers to the bar and the windows refer to
    // the registry, and members are destroyed in reverse, so each goes before what it refers to.
    PindloMenuBar bar;
    cWindows registry{bar};
    std::deque<FakeWindow> windows; // stable addresses
};

TEST_F(WindowRegistry, ListsWindowsAfterAboutInOrderOfOpening) {
    Open(QStringLiteral("One"));
    FakeWindow& two = Open(QStringLiteral("Two"));
    Open(QStringLiteral("Three"));
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^..."), QStringLiteral("One"),
                                       QStringLiteral("Two"), QStringLiteral("Three")}));
    EXPECT_EQ(registry.Count(), 3);
    // Closing the middle window shows that its own entry goes and the others keep their order.
    two.Close();
    EXPECT_EQ(Captions(),
              QStringList({QStringLiteral("About ^..."), QStringLiteral("One"), QStringLiteral("Three")}));
    EXPECT_EQ(registry.Count(), 2);
}

TEST_F(WindowRegistry, TwoWindowsWithOneTitleKeepTheirOwnEntries) {
    FakeWindow& first = Open(QStringLiteral("Same"));
    FakeWindow& second = Open(QStringLiteral("Same"));
    // The second entry is triggered first, because a lookup by title would stop at the first
    // window and go unnoticed the other way round.
    EntryAt(2)->trigger();
    EXPECT_EQ(first.shown, 0);
    EXPECT_EQ(second.shown, 1);
    EntryAt(1)->trigger();
    EXPECT_EQ(first.shown, 1);

    first.Close();
    // About and the one window left; its entry has moved up from index 2 to 1.
    ASSERT_EQ(WindowMenu()->actions().size(), 2);
    EXPECT_EQ(EntryAt(1)->Window(), &second);
}

// Windows of one title are told apart in the menu, by their files' names where those differ,
// else by their order; a title of its own shows exactly as it stands, also once its twin is gone.
TEST_F(WindowRegistry, EqualTitlesAreToldApartAndOthersShowAsTheyStand) {
    // Sets the files before registering, so the captions can use them from the start. A null
    // argument leaves that file unset.
    const auto open = [this](const QString& title, const char* document, const char* shortcut) {
        FakeWindow& window = windows.emplace_back(registry, title);
        if (document != nullptr)
            window.document = FolderItem(QString::fromUtf8(document));
        if (shortcut != nullptr)
            window.shortcutFile = FolderItem(QString::fromUtf8(shortcut));
        registry.WindowIsOpened(window);
        return &window;
    };
    const QString page = QStringLiteral("Example Domain");
    open(QStringLiteral("Other"), "/links/other.html", nullptr);
    FakeWindow* first = open(page, "/links/example.html", nullptr);
    open(page, nullptr, "/mac/Example.webloc");
    open(page, nullptr, nullptr);
    open(page, "/one/same.html", nullptr);
    open(page, "/two/same.html", nullptr);
    // The number is the window's place among those of equal title. The first two have file names
    // of their own; the third has no file and becomes (3); the last two are both same.html, and
    // since their folders do not help, they become (4) and (5).
    EXPECT_EQ(
        Captions(),
        QStringList({QStringLiteral("About ^..."), QStringLiteral("Other"),
                     QStringLiteral("Example Domain — example.html"),
                     QStringLiteral("Example Domain — Example.webloc"), QStringLiteral("Example Domain (3)"),
                     QStringLiteral("Example Domain (4)"), QStringLiteral("Example Domain (5)")}));

    // A title change that makes a title unique shows it as it is again; the others renumber.
    first->title = QStringLiteral("Example & Co");
    // With the first window out of the group, four are left: Example.webloc is now first and keeps
    // its file name, and the rest move from (3), (4), (5) to (2), (3), (4).
    registry.WindowChangesTitle(*first);
    EXPECT_EQ(
        Captions(),
        QStringList({QStringLiteral("About ^..."), QStringLiteral("Other"), QStringLiteral("Example && Co"),
                     QStringLiteral("Example Domain — Example.webloc"), QStringLiteral("Example Domain (2)"),
                     QStringLiteral("Example Domain (3)"), QStringLiteral("Example Domain (4)")}));
    // Closing leaves the fakes in the deque, so the loop may go on over them. The one window left
    // with this title then drops its number.
    for (FakeWindow& window : windows) {
        if (window.title == page && &window != &windows.back())
            window.Close();
    }
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^..."), QStringLiteral("Other"),
                                       QStringLiteral("Example && Co"), QStringLiteral("Example Domain")}));
}

TEST_F(WindowRegistry, TitleChangeRenamesOnlyItsOwnEntry) {
    Open(QStringLiteral("One"));
    FakeWindow& two = Open(QStringLiteral("Two"));
    two.title = QStringLiteral("Example Domain");
    registry.WindowChangesTitle(two);
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^..."), QStringLiteral("One"),
                                       QStringLiteral("Example Domain")}));
}

TEST_F(WindowRegistry, TitlesShowAsTheyStand) {
    FakeWindow& window = Open(QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(EntryAt(1)->text(), QStringLiteral("Tom && Jerry")); // one "&" shown, no mnemonic
    // Qt menus show what follows a tab as the shortcut column, so a tab in a title has to become a
    // space.
    window.title = QStringLiteral("A\tB");
    registry.WindowChangesTitle(window);
    EXPECT_EQ(EntryAt(1)->text(), QStringLiteral("A B"));
}

TEST_F(WindowRegistry, TitleChangeBeforeOpeningChangesNothing) {
    FakeWindow& early = windows.emplace_back(registry, QStringLiteral("First"));
    // The window is not registered yet, so it has no entry to rename, and none may be added.
    // Opening it later uses the title it has by then.
    registry.WindowChangesTitle(early);
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^...")}));
    early.title = QStringLiteral("Later");
    registry.WindowIsOpened(early);
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^..."), QStringLiteral("Later")}));
}

TEST_F(WindowRegistry, CheckmarkOnlyOnTheFrontWindow) {
    FakeWindow& a = Open(QStringLiteral("A"));
    FakeWindow& b = Open(QStringLiteral("B"));
    b.inFront = true;
    // The marks are set by this call, so a change of the front window shows only after it.
    registry.RefreshMenuEntries();
    EXPECT_FALSE(EntryAt(1)->isChecked());
    EXPECT_TRUE(EntryAt(2)->isChecked());
    EXPECT_FALSE(bar.Item(QStringLiteral("WindowAbout"))->isChecked());

    b.inFront = false;
    a.inFront = false;
    // With no window in front, the mark must also be taken away again, not just moved.
    registry.RefreshMenuEntries();
    EXPECT_FALSE(EntryAt(1)->isChecked());
    EXPECT_FALSE(EntryAt(2)->isChecked());
}

TEST_F(WindowRegistry, ClosingAnUnregisteredWindowChangesNothing) {
    Open(QStringLiteral("One"));
    // Has the same title as the registered window, so removing by title instead of by identity
    // would fail here.
    FakeWindow stranger(registry, QStringLiteral("One"));
    registry.WindowIsClosed(stranger);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(Captions(), QStringList({QStringLiteral("About ^..."), QStringLiteral("One")}));
}

// One set of open windows, in order of opening, with the one expected to close. A window closes
// only if it is the single empty one: {false, true} closes index 1, while {true, true} closes
// neither.
struct OnlyEmptyCase {
    const char* name;
    std::vector<bool> empty;
    int closed; // index of the window that closes, -1 = none
};

// Adds the parameter through WithParamInterface because WindowRegistry already derives from Test;
// TestWithParam would bring in a second Test base.
class CloseOnlyEmptyWindow : public WindowRegistry, public ::testing::WithParamInterface<OnlyEmptyCase> {};

TEST_P(CloseOnlyEmptyWindow, ClosesExactlyOneEmptyWindow) {
    const OnlyEmptyCase& c = GetParam();
    for (size_t i = 0; i < c.empty.size(); ++i)
        Open(QString::number(i), c.empty[i]);
    registry.CloseOnlyEmptyWindow();
    // Each window is checked, so a request sent to a wrong window fails even if the count comes
    // out right.
    for (size_t i = 0; i < c.empty.size(); ++i)
        EXPECT_EQ(windows[i].closeRequests, int(i) == c.closed ? 1 : 0) << i;
    EXPECT_EQ(registry.Count(), int(c.empty.size()) - (c.closed >= 0 ? 1 : 0));
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, CloseOnlyEmptyWindow,
                         ::testing::Values(OnlyEmptyCase{"Empty", {true}, 0},
                                           OnlyEmptyCase{"FilledEmpty", {false, true}, 1},
                                           OnlyEmptyCase{"EmptyEmpty", {true, true}, -1},
                                           OnlyEmptyCase{"Filled", {false}, -1},
                                           OnlyEmptyCase{"None", {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowRegistry, AnEmptyWindowMayRefuseToClose) {
    FakeWindow& window = Open(QStringLiteral("Untitled Link"));
    window.refuseClose = true;
    registry.CloseOnlyEmptyWindow();
    // The window was asked once, and its refusal keeps it registered.
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_EQ(registry.Count(), 1);
}

class WindowFor : public WindowRegistry {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Opening a file for writing does not create its folder, so "sub" has to come first. The
        // two spellings of link.html are separate files only where the file system tells case
        // apart.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        for (const char* name : {"sub/link.html", "sub/Link.html", "other.html"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir folder;
};

TEST_F(WindowFor, FindsTheWindowThroughASeparatelyMadeReference) {
    Open(QStringLiteral("Untitled Link")); // never saved: no document
    FakeWindow& other = Open(QStringLiteral("other"), false);
    // Set after the window was registered, so the lookup has to read the document when it is
    // asked, not when the window opened.
    other.document = FolderItem(folder.filePath(QStringLiteral("other.html")));
    FakeWindow& link = Open(QStringLiteral("link"), false);
    link.document = FolderItem(folder.filePath(QStringLiteral("sub/link.html")));

    // Another spelling of the same path, made on its own.
    const FolderItem again(folder.path() + QStringLiteral("/sub/../sub/./link.html"));
    // The untitled window comes first in the registry and has no document; the search must pass
    // over it.
    EXPECT_EQ(registry.WindowFor(again), &link);
    EXPECT_EQ(registry.WindowFor(FolderItem(folder.filePath(QStringLiteral("other.html")))), &other);
}

TEST_F(WindowFor, FindsNothingForOtherFilesOrNone) {
    FakeWindow& link = Open(QStringLiteral("link"), false);
    link.document = FolderItem(folder.filePath(QStringLiteral("sub/link.html")));
    // Linux file names differ by case: Link.html is another file.
    EXPECT_EQ(registry.WindowFor(FolderItem(folder.filePath(QStringLiteral("sub/Link.html")))), nullptr);
    EXPECT_EQ(registry.WindowFor(FolderItem(folder.filePath(QStringLiteral("other.html")))), nullptr);
    // No file to look for means no window, not a match with a window that lacks a document.
    EXPECT_EQ(registry.WindowFor(std::nullopt), nullptr);
}

} // namespace
} // namespace pindlo::test
