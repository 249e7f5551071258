#pragma once
// The one kind of document window: shows and edits one link.
// (Skeleton of the public surface the application relies on; the window's own
// implementation owns the rest of this class.)

#include "FolderItem.h"
#include "ciWindow.h"

#include <QMainWindow>

#include <memory>
#include <optional>

namespace pindlo {

class cHenvisning;
class ciMenuBar;
class ciWindowNotifications;

class wVindueHenvisningsdokument : public QMainWindow, public ciWindow {
    Q_OBJECT
public:
    // Builds the window for `document` (or a new link), shows it and registers it through
    // `app`. When the document cannot be read, the window closes itself before returning.
    wVindueHenvisningsdokument(const std::optional<FolderItem>& document, ciWindowNotifications& app,
                               ciMenuBar& menuBar);
    ~wVindueHenvisningsdokument() override;

    // ciWindow
    QString WindowTitle() const override;
    void Show() override;
    bool Empty() const override;
    std::optional<FolderItem> Document() const override;
    bool IsInFront() const override;
    bool Close() override;

    // The menu refresh for this window while it is in front: FileSave, FileSaveAs,
    // EditGetTitle, EditOpenInBrowser follow the link's state.
    void Event_EnableMenuItems();

    // The link (nullptr only after a failed open).
    cHenvisning* Henvisning() const;
};

} // namespace pindlo
