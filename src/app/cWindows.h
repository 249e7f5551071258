#pragma once
// The registry of open document windows, each listed in the Window menu after About.

#include "FolderItem.h"

#include <QList>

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
    virtual ~cWindows();

    virtual void WindowIsOpened(ciWindow& window);
    virtual void WindowIsClosed(ciWindow& window);
    virtual int Count() const;
    virtual void WindowChangesTitle(ciWindow& window);
    // Closes the one empty window when exactly one is registered; its own rules may refuse.
    virtual void CloseOnlyEmptyWindow();
    // The registered window whose document is the file `item` names, or nullptr.
    virtual ciWindow* WindowFor(const std::optional<FolderItem>& item) const;

    // The registered windows in the order of registration.
    QList<ciWindow*> Windows() const { return pWindows; }
    bool Contains(const ciWindow* window) const;
    // Refreshes every window entry's checkmark.
    void RefreshMenuEntries() const;

private:
    QMenu* WindowMenu() const;
    QList<cWindowMenuItem*> Entries() const;

    ciMenuBar& pMenuBar;
    QList<ciWindow*> pWindows;
};

} // namespace pindlo
