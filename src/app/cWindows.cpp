#include "cWindows.h"

#include "cWindowMenuItem.h"
#include "ciMenuBar.h"
#include "ciWindow.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace pindlo {

cWindows::cWindows(ciMenuBar& menuBar) : pMenuBar(menuBar) {}

cWindows::~cWindows() {
    // The entries point at windows; they must not outlive the registry that keeps them honest.
    for (cWindowMenuItem* entry : Entries()) {
        entry->ClearWindow();
        delete entry;
    }
}

QMenu* cWindows::WindowMenu() const {
    return pMenuBar.Menu(CommandMenu::Window);
}

QList<cWindowMenuItem*> cWindows::Entries() const {
    QList<cWindowMenuItem*> entries;
    for (QAction* action : WindowMenu()->actions()) {
        if (auto* entry = qobject_cast<cWindowMenuItem*>(action))
            entries << entry;
    }
    return entries;
}

void cWindows::WindowIsOpened(ciWindow& window) {
    pWindows.append(&window);
    QMenu* menu = WindowMenu();
    menu->addAction(new cWindowMenuItem(window, menu));
}

void cWindows::WindowIsClosed(ciWindow& window) {
    pWindows.removeAll(&window);
    const QList<cWindowMenuItem*> entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->Window() == &window) {
            (*it)->ClearWindow();
            delete *it;
        }
    }
}

int cWindows::Count() const {
    return static_cast<int>(pWindows.size());
}

void cWindows::WindowChangesTitle(ciWindow& window) {
    for (cWindowMenuItem* entry : Entries()) {
        if (entry->Window() == &window)
            entry->SetCaption(window.WindowTitle());
    }
}

void cWindows::CloseOnlyEmptyWindow() {
    // Every registered window is a link-document window: it is the only kind there is. Only an
    // untitled window counts: one that shows an opened file without an address is the user's.
    int emptyCount = 0;
    ciWindow* empty = nullptr;
    for (ciWindow* window : pWindows) {
        if (window->Empty() && !window->Document() && !window->ShortcutFile()) {
            ++emptyCount;
            empty = window;
        }
    }
    if (emptyCount == 1)
        empty->Close();
}

ciWindow* cWindows::WindowFor(const std::optional<FolderItem>& item) const {
    if (!item)
        return nullptr;
    const QString wanted = item->SaveInfo();
    // File names on Linux differ by case, so the identity is compared exactly.
    const auto names = [&wanted](const std::optional<FolderItem>& file) {
        return file && file->SaveInfo() == wanted;
    };
    for (ciWindow* window : pWindows) {
        // A window read from a shortcut file is found by that file too.
        if (names(window->Document()) || names(window->ShortcutFile()))
            return window;
    }
    return nullptr;
}

bool cWindows::Contains(const ciWindow* window) const {
    return std::find(pWindows.begin(), pWindows.end(), window) != pWindows.end();
}

void cWindows::RefreshMenuEntries() const {
    for (cWindowMenuItem* entry : Entries())
        entry->Event_EnableMenu();
}

} // namespace pindlo
