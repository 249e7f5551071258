#pragma once
// The running application: start-up, New, Open..., About, the windows it creates and
// the registry they report to.

#include "FolderItem.h"
#include "ciWindowNotifications.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace pindlo {

class PindloMenuBar;
class cWindows;
class BookmarkJob;
class ciWindow;

class App : public QObject, public ciWindowNotifications {
    Q_OBJECT
public:
    explicit App(PindloMenuBar& menuBar);
    ~App() override;

    // Start-up: the menu handlers of the table of commands, and the menu refresh before menus
    // and shortcuts.
    void RegisterMenuHandlers();

    void Event_EnableMenuItems();
    void Event_NewDocument();
    void Event_OpenDocument(const FolderItem& item);
    void Event_Open();
    void Event_Activate();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileCheckLinks_Action();
    // A link check window for the files and folders `paths`.
    void OpenLinkCheck(const QStringList& paths);
    bool _WindowAbout_Action();
    bool _FileImportBookmarks_Action();
    bool _FileExportBookmarks_Action();
    // The running or last import or export of bookmarks, or nullptr.
    BookmarkJob* Bookmarks() const { return pBookmarkJob.get(); }
    void NytHenvisningsdokument();
    void AabnDokument(const FolderItem& item);

    void WindowIsOpened(ciWindow& window) override;
    void WindowIsClosed(ciWindow& window) override;
    void WindowChangesTitle(ciWindow& window) override;
    int WindowCount() const;
    void NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() override;
    // Opened once the drop is over, each as File > Open opens a file.
    void OpenDroppedFiles(const QStringList& paths) override;

    // A new window holding `address` as if typed, checked at once. An only empty window closes
    // first, as it does for a document.
    void OpenAddress(const QString& address);
    // What a launch asks for: its files, then its addresses; with neither, a new document at
    // start or activation later. More than kAskBeforeOpening at once are opened only when the
    // user says so; false when the user said no and nothing was opened.
    bool OpenFromLaunch(const QStringList& files, const QStringList& addresses);
    static constexpr qsizetype kAskBeforeOpening = 50;

    // A second launch without files: the front window comes forward; with none left, a new one.
    void ActivateFromDesktop();
    // Asks every window to close as if closed by itself; the first refusal stops the quit.
    // True when no window is left and the event loop was told to end.
    bool Quit();

    // The whole menu refresh: auto-enable, the application's entries, the front window's, the checkmarks.
    void RefreshMenus();

    // The About box's text for the given version numbers.
    static QString AboutText(int major, int minor, int patch);

    // The registry, or nullptr before the first window notification.
    cWindows* Windows() const { return pWindows.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StartBookmarkJob(std::unique_ptr<BookmarkJob> (*start)());
    // Offers the last import's undo in Edit ▸ Undo when its window is in front and nothing of
    // that window claims the entry first.
    void OfferImportUndo();
    void CloseOnlyEmptyWindow();
    cWindows& Registry();
    ciWindow* FrontWindow() const;
    // Opens the file, or tells that it is not there.
    void OpenFileThatIsThere(const QString& path);
    // Asks before `count` windows open at once; true when the user says open.
    bool MayOpenMany(qsizetype count);

    PindloMenuBar& pMenuBar;
    std::unique_ptr<cWindows> pWindows;
    std::unique_ptr<BookmarkJob> pBookmarkJob;
    QPointer<QWidget> pBookmarkWindow; // the window the last import or export was chosen in
    bool pImportUndoOffered = false;   // as the last refresh of the menus left Edit ▸ Undo
    QPointer<QWidget> pLastActive;
    QString pLastCheckedFolder; // the folder File ▸ Check Links… was last given
};

} // namespace pindlo
