#include "cWindows.h"

#include "Tekster.h"
#include "cWindowMenuItem.h"
#include "ciMenuBar.h"
#include "ciWindow.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace pindlo {

namespace {

// `text` with ^1 and ^2 filled in at once, so that neither value is searched for markers.
QString Filled(QStringView text, const QString& one, const QString& two) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'^' && i + 1 < text.size() && (text[i + 1] == u'1' || text[i + 1] == u'2')) {
            filled += text[++i] == u'1' ? one : two;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// The name of the file a window shows, or "" for a new link.
QString FileNameOf(const ciWindow& window) {
    if (const std::optional<FolderItem> file = window.Document() ? window.Document() : window.ShortcutFile())
        return file->Name();
    return QString();
}

} // namespace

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
    RefreshCaptions();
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
    RefreshCaptions();
}

int cWindows::Count() const {
    return static_cast<int>(pWindows.size());
}

void cWindows::WindowChangesTitle(ciWindow& window) {
    if (Contains(&window))
        RefreshCaptions();
}

QString cWindows::CaptionOf(const ciWindow& window) const {
    const QString title = window.WindowTitle();
    QList<const ciWindow*> alike;
    for (const ciWindow* other : pWindows) {
        if (other->WindowTitle() == title)
            alike << other;
    }
    if (alike.size() < 2)
        return title;
    // Five windows of one page are told apart by their files' names where those differ, else by
    // their order; the first of a title keeps it as it is.
    const QString name = FileNameOf(window);
    const auto sameName = [&name](const ciWindow* other) { return FileNameOf(*other) == name; };
    if (!name.isEmpty() && std::count_if(alike.begin(), alike.end(), sameName) == 1)
        return Filled(Tekster::kWindowMenuTitleAndFile(), title, name);
    const qsizetype number = alike.indexOf(&window) + 1;
    return number <= 1 ? title : Filled(Tekster::kWindowMenuTitleAndNumber(), title, QString::number(number));
}

void cWindows::RefreshCaptions() const {
    for (cWindowMenuItem* entry : Entries()) {
        if (const ciWindow* window = entry->Window())
            entry->SetCaption(CaptionOf(*window));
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
