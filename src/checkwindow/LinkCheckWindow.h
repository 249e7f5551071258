#pragma once
// The link check window: the links below a folder, checked as the table fills, with a filter
// by verdict, a search field, progress with the time left, Stop, and what can be done about a
// link (open it, open it in the browser, put a moved link's new address into its file, move a
// dead link's file to the trash, save a report). An address update can be taken back with
// Edit ▸ Undo until the window closes; the trash asks first instead. Listed in the Window menu
// like a document window and closed with File ▸ Close.

#include "AddressUpdate.h"
#include "FileTrash.h"
#include "LinkCheckReport.h"
#include "LinkCheckWindowForm.h"
#include "LinkChecker.h"
#include "ciWindow.h"

#include <QMainWindow>
#include <QSet>
#include <QTimer>

#include <memory>

namespace pindlo {

class ciMenuBar;
class ciWindowNotifications;
class LinkCheckRun;
class TrashMoves;

class LinkCheckWindow : public QMainWindow, public ciWindow {
    Q_OBJECT
public:
    LinkCheckWindow(const QStringList& paths, ciWindowNotifications& app, ciMenuBar& menuBar,
                    CheckSettings settings = {});
    ~LinkCheckWindow() override;

    // Checks `paths` from the start, the current check stopped.
    void Check(const QStringList& paths);
    void StopCheck();
    bool Running() const;
    // After Stop: checks the files the stopped check had not reported, its rows kept.
    void ContinueCheck();
    bool CanContinue() const;
    // Checks the files of the selected rows, or of the rows whose verdict is a failure (Dead,
    // Changed, Unknown), anew; each row takes its new result in its place.
    void CheckSelectedAgain();
    void CheckFailuresAgain();

    LinkCheckModel& Model() const { return *pForm.model; }
    QTableView& Table() const { return *pForm.table; }

    // The fixes, on the selected rows.
    void OpenSelected();
    void OpenSelectedInBrowser();
    void ShowSelectedInFolder();
    void UpdateSelectedAddresses();
    // Asks, then moves the selected dead links' files to the trash on a thread of its own;
    // their rows go as each file is moved, and the files that could not be are named at the end.
    void MoveSelectedToTrash();
    bool TrashRunning() const;
    void SaveReport();
    // The last Update Address or Move to Trash not yet taken back, undone in one step, every file
    // it wrote or moved (Edit ▸ Undo while the search field is not being edited): the files changed
    // since, and those whose place another file has taken, are named.
    bool CanUndo() const;
    void UndoLastUpdate();
    // The Undo entry's caption: what it would take back, or the plain one.
    QString UndoCaption() const;

    // ciWindow
    QString WindowTitle() const override;
    void Show() override;
    bool Empty() const override { return false; }
    std::optional<FolderItem> Document() const override { return std::nullopt; }
    std::optional<FolderItem> ShortcutFile() const override { return std::nullopt; }
    bool IsInFront() const override;
    bool Close() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildUi();
    void ConnectMenus();
    // Runs a check of `paths` whose results are added as new rows, or put in place of the rows
    // of their files (`replace`); the files at the paths in `skip` are passed over.
    void StartRun(const QStringList& paths, QSet<QString> skip, bool replace);
    void CheckRowsAgain(const std::vector<int>& rows);
    void ReplaceRows(std::vector<CheckedLink> batch);
    void Collect();
    void ShowProgress();
    // The row commands as a menu at `at`, a point of the table's viewport.
    void ShowRowMenu(const QPoint& at);
    // Each row command enabled when the selected rows give it something to do.
    void EnableCommands();
    // The filter's verdicts with how many rows have each.
    void ShowCounts();
    void RowsChanged();
    std::vector<int> SelectedRows() const;
    void TrashMoved(const QString& path, const QString& failure);
    void TrashDone();
    // Runs an action that may wait for the user's answer; the window is neither closed nor
    // given a new check until it has returned.
    void Answering(void (LinkCheckWindow::*action)());

    struct UndoableUpdate {
        AddressUpdate update;
        CheckedLink row; // the row as it was
    };
    struct UndoableTrash {
        TrashedFile file;
        CheckedLink row;
    };
    // One command's files: updated, or moved to the trash.
    struct UndoStep {
        std::vector<UndoableUpdate> updates;
        std::vector<UndoableTrash> trashed;
    };
    void UndoUpdates(const std::vector<UndoableUpdate>& updates, QStringList& untouched);
    void UndoTrash(const std::vector<UndoableTrash>& trashed, QStringList& untouched);

    ciWindowNotifications& pApp;
    ciMenuBar& pMenuBar;
    const CheckSettings pSettings;
    QString pTitle;
    QStringList pChecked; // what is checked
    QStringList pPaths;   // the same, as the user writes it
    std::unique_ptr<LinkCheckRun> pRun;
    QStringList pRunPaths;   // what the run was given
    bool pReplacing = false; // the run's results replace rows rather than add them
    QSet<QString> pReported; // the files the run, and the stopped ones it continues, reported
    int pCollected = 0;      // the results of the run in the table
    QTimer pCollect;
    bool pRegistered = false;
    int pAnswering = 0;                 // actions under way that may wait for the user
    std::vector<UndoStep> pUndo;        // one step per command, the last one last
    std::unique_ptr<TrashMoves> pTrash; // the moves to the trash under way
    QStringList pTrashFailures;
    std::vector<UndoableTrash> pTrashStep; // the files the moves under way have put in the trash

    LinkCheckWindowForm pForm;
};

} // namespace pindlo
