#pragma once
// The registry of open document windows, each listed in the Window menu after About.

#include "FolderItem.h"

#include <QList>
#include <QString>

#include <optional>

class QMenu;

namespace pindlo {

class ciMenuBar;
class ciWindow;
class cWindowMenuItem;

class cWindows {
public:
    // The window entries go into the Window menu of `menuBar`.
    explicit cWindows(ciMenuBar& menuBar);
    ~cWindows();

    void WindowIsOpened(ciWindow& window);
    void WindowIsClosed(ciWindow& window);
    int Count() const;
    void WindowChangesTitle(ciWindow& window);
    // Closes the one empty window when exactly one is registered; its own rules may refuse.
    void CloseOnlyEmptyWindow();
    // The registered window whose document is the file `item` names, or nullptr.
    ciWindow* WindowFor(const std::optional<FolderItem>& item) const;

    // The registered windows in the order of registration.
    QList<ciWindow*> Windows() const { return pWindows; }
    bool Contains(const ciWindow* window) const;
    // Refreshes every window entry's checkmark.
    void RefreshMenuEntries() const;

private:
    QMenu* WindowMenu() const;
    QList<cWindowMenuItem*> Entries() const;
    // A window's entry shows its title; windows of equal titles are told apart.
    QString CaptionOf(const ciWindow& window) const;
    void RefreshCaptions() const;

    ciMenuBar& pMenuBar;
    QList<ciWindow*> pWindows;
};

} // namespace pindlo
