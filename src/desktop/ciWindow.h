#pragma once
// What the application's registry and Window menu know of a document window.

#include "FolderItem.h"

#include <QString>

#include <optional>

namespace pindlo {

class ciWindow {
public:
    virtual ~ciWindow() = default;
    virtual QString WindowTitle() const = 0;
    // Shows the window and brings it to the front; nothing on a window that has closed.
    virtual void Show() = 0;
    // True when the window's link holds no address.
    virtual bool Empty() const = 0;
    // The file the window's link was read from or last saved to, or none.
    virtual std::optional<FolderItem> Document() const = 0;
    // The shortcut file (.webloc, .website, .url) the window's link was read from, or none; only
    // for finding the window again when the same file is opened once more.
    virtual std::optional<FolderItem> ShortcutFile() const = 0;
    virtual bool IsInFront() const = 0;
    // Asks the window to close; its own closing rules may refuse. True when it closed.
    virtual bool Close() = 0;
};

} // namespace pindlo
