#include "LinkCheckWindow.h"

#include "Desktop.h"
#include "FileErrorMessage.h"
#include "FileTrash.h"
#include "LinkCheckModel.h"
#include "LinkCheckRun.h"
#include "Tekster.h"
#include "ciMenuBar.h"
#include "ciWindowNotifications.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTableView>

#include <algorithm>
#include <map>
#include <utility>

namespace pindlo {
namespace {

// How often finished rows move into the table: often enough to look live, seldom enough that
// ten thousand results cost a few hundred model updates.
constexpr int kCollectEveryMs = 100;
// Rows added at one tick: a thousand at once (a fast local web, files without an address) stall
// the table for some 100 ms; this many stay well under 50 ms, and 2,000 rows a second outrun any
// polite check.
constexpr std::size_t kLargestBatch = 200;

QString Folded(const QString& text, const QString& one) {
    return Tekster::ReplaceAll(text, u"^", one);
}

QString Numbered(QString text, int first, int second) {
    text = Tekster::ReplaceAll(text, u"^1", QString::number(first));
    return Tekster::ReplaceAll(text, u"^2", QString::number(second));
}

// The window's name: the folder or file checked, or the first of several.
QString TitleFor(const QStringList& paths) {
    const QString first = paths.isEmpty() ? QString() : QFileInfo(paths.first()).fileName();
    return Folded(Tekster::kCheckWindowTitle(),
                  first.isEmpty() ? QDir::toNativeSeparators(paths.value(0)) : first);
}

// The row once its file holds the address the check ended at: judged as that address answered.
CheckedLink WithAddress(const CheckedLink& link, const QString& address) {
    CheckedLink updated = link;
    updated.file.address = address;
    updated.file.Restamp(); // the row knows the file Pindlo wrote
    updated.trace.address = address;
    updated.trace.chain = {address};
    updated.trace.redirections.clear();
    updated.judgement = Judge(updated.trace);
    updated.judgement.reason = Folded(Tekster::kCheckAddressUpdated(), link.file.address);
    return updated;
}

// What each row command needs of a row to do something with it.
bool Openable(const CheckedLink& link) {
    return link.file.problem.isEmpty();
}
bool Browsable(const CheckedLink& link) {
    return link.file.checkable;
}
bool Updatable(const CheckedLink& link) {
    return link.judgement.verdict == Verdict::Moved || link.judgement.verdict == Verdict::Secure;
}
bool Trashable(const CheckedLink& link) {
    return link.judgement.verdict == Verdict::Dead;
}
// What a check of the failures only takes again.
bool Failed(const CheckedLink& link) {
    const Verdict verdict = link.judgement.verdict;
    return verdict == Verdict::Dead || verdict == Verdict::Changed || verdict == Verdict::Unknown;
}

// The files a command left as they were, in one message with one line each: a count on its face,
// the files and why behind its Details.
void TellUntouched(const QStringList& untouched) {
    if (untouched.isEmpty())
        return;
    Desktop::Current().MessageWithDetails(Tekster::kCheckUntouched(static_cast<int>(untouched.size())),
                                          untouched);
}

} // namespace

LinkCheckWindow::LinkCheckWindow(const QStringList& paths, ciWindowNotifications& app, ciMenuBar& menuBar,
                                 CheckSettings settings)
    : pApp(app), pMenuBar(menuBar), pSettings(std::move(settings)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    BuildUi();
    ConnectMenus();
    pCollect.setInterval(kCollectEveryMs);
    connect(&pCollect, &QTimer::timeout, this, &LinkCheckWindow::Collect);
    Check(paths);
    pApp.WindowIsOpened(*this);
    pRegistered = true;
}

LinkCheckWindow::~LinkCheckWindow() {
    pTrash.reset();
    pRun.reset();
    if (pRegistered)
        pApp.WindowIsClosed(*this);
}

void LinkCheckWindow::BuildUi() {
    pForm.SetupUi(this, pMenuBar.Menus());
    const struct {
        QPushButton* button;
        void (LinkCheckWindow::*action)();
    } fixes[] = {
        {pForm.openButton, &LinkCheckWindow::OpenSelected},
        {pForm.browserButton, &LinkCheckWindow::OpenSelectedInBrowser},
        {pForm.updateButton, &LinkCheckWindow::UpdateSelectedAddresses},
        {pForm.trashButton, &LinkCheckWindow::MoveSelectedToTrash},
        {pForm.reportButton, &LinkCheckWindow::SaveReport},
    };
    for (const auto& fix : fixes)
        connect(fix.button, &QPushButton::clicked, this, [this, action = fix.action] { Answering(action); });
    connect(pForm.stopButton, &QPushButton::clicked, this, &LinkCheckWindow::StopCheck);
    connect(pForm.againButton, &QPushButton::clicked, this, [this] {
        // A new check clears the rows an action waiting for an answer has picked by number.
        if (pAnswering == 0)
            Check(pChecked);
    });
    connect(pForm.continueButton, &QPushButton::clicked, this, &LinkCheckWindow::ContinueCheck);

    // Enter and a double-click open the link, as in a file manager.
    connect(pForm.table, &QTableView::activated, this, [this] { Answering(&LinkCheckWindow::OpenSelected); });
    connect(pForm.table, &QTableView::customContextMenuRequested, this, &LinkCheckWindow::ShowRowMenu);
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(keys, pForm.table, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            const QRect row = pForm.table->visualRect(pForm.table->currentIndex());
            ShowRowMenu(row.isValid() ? row.center() : QPoint());
        });
    }
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        pForm.search->setFocus(Qt::ShortcutFocusReason);
        pForm.search->selectAll();
    });
    // A command is offered only when the selected rows give it something to do.
    connect(pForm.table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LinkCheckWindow::EnableCommands);
    connect(pForm.model, &QAbstractItemModel::dataChanged, this, &LinkCheckWindow::RowsChanged);
    connect(pForm.model, &QAbstractItemModel::rowsInserted, this, &LinkCheckWindow::RowsChanged);
    connect(pForm.model, &QAbstractItemModel::rowsRemoved, this, &LinkCheckWindow::RowsChanged);
    connect(pForm.model, &QAbstractItemModel::modelReset, this, &LinkCheckWindow::RowsChanged);
    RowsChanged();
    // An item view keeps Ctrl+Tab for itself; here it moves on like Tab.
    pForm.table->installEventFilter(this);
}

bool LinkCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pForm.table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    }
    return QMainWindow::eventFilter(watched, event);
}

void LinkCheckWindow::ShowRowMenu(const QPoint& at) {
    // The row buttons as a menu, each entry enabled as its button is.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QPushButton* button : {pForm.openButton, pForm.browserButton, pForm.updateButton, pForm.trashButton})
        menu->addAction(button->text(), button, &QPushButton::click)->setEnabled(button->isEnabled());
    const std::vector<int> selected = SelectedRows();
    menu->addAction(Tekster::kCheckShowInFolder(), this, &LinkCheckWindow::ShowSelectedInFolder)
        ->setEnabled(!selected.empty());
    menu->addSeparator();
    const auto& rows = pForm.model->Rows();
    menu->addAction(Tekster::kCheckSelectedAgain(), this, &LinkCheckWindow::CheckSelectedAgain)
        ->setEnabled(!Running() && !selected.empty());
    menu->addAction(Tekster::kCheckFailuresAgain(), this, &LinkCheckWindow::CheckFailuresAgain)
        ->setEnabled(!Running() && std::any_of(rows.begin(), rows.end(), Failed));
    menu->popup(pForm.table->viewport()->mapToGlobal(at));
}

void LinkCheckWindow::ShowCounts() {
    std::map<int, int> counts;
    for (const CheckedLink& link : pForm.model->Rows())
        ++counts[static_cast<int>(link.judgement.verdict)];
    // The count in brackets after the name reads alike in every language Pindlo speaks.
    const auto counted = [](const QString& name, int count) { return u"%1 (%2)"_qs.arg(name).arg(count); };
    QComboBox& verdicts = *pForm.verdicts;
    verdicts.setItemText(0, counted(Tekster::kCheckFilterAll(), pForm.model->rowCount()));
    // The line under the table names the verdicts that some row has, in the filter's order; a
    // count before a name and commas between read alike in every language Pindlo speaks.
    QStringList summary;
    for (int item = 1; item < verdicts.count(); ++item) {
        const int verdict = verdicts.itemData(item).toInt();
        const QString name = VerdictName(static_cast<Verdict>(verdict));
        verdicts.setItemText(item, counted(name, counts[verdict]));
        if (counts[verdict] > 0)
            summary.append(u"%1 %2"_qs.arg(counts[verdict]).arg(name));
    }
    const int rows = pForm.model->rowCount();
    pForm.summary->setText(rows == 0 ? QString()
                                     : Tekster::kCheckRowsSummary(rows) + u' ' + summary.join(u", "));
}

void LinkCheckWindow::RowsChanged() {
    ShowCounts();
    EnableCommands();
}

void LinkCheckWindow::EnableCommands() {
    const std::vector<int> rows = SelectedRows();
    const auto any = [&](bool (*wanted)(const CheckedLink&)) {
        return std::any_of(rows.begin(), rows.end(), [&](int row) { return wanted(pForm.model->Row(row)); });
    };
    pForm.openButton->setEnabled(any(Openable));
    pForm.browserButton->setEnabled(any(Browsable));
    pForm.updateButton->setEnabled(any(Updatable));
    pForm.trashButton->setEnabled(!TrashRunning() && any(Trashable));
    pForm.reportButton->setEnabled(pForm.model->rowCount() > 0);
}

void LinkCheckWindow::ConnectMenus() {
    // Every window connects the same entry; only the one in front acts.
    connect(pMenuBar.Action(Command::FileClose), &QAction::triggered, this, [this] {
        if (IsInFront())
            Close();
    });
    connect(pMenuBar.Action(Command::EditUndo), &QAction::triggered, this, [this] {
        if (IsInFront() && CanUndo())
            Answering(&LinkCheckWindow::UndoLastUpdate);
    });
    // The Undo entry names what it takes back while this window is in front; the caption goes
    // back to the plain one when the window leaves the front (changeEvent) or closes. With
    // nothing of its own to take back, the entry is left to the application's caption.
    connect(pMenuBar.Menu(CommandMenu::Edit), &QMenu::aboutToShow, this, [this] {
        if (IsInFront() && CanUndo())
            pMenuBar.Action(Command::EditUndo)->setText(UndoCaption());
    });
}

void LinkCheckWindow::Answering(void (LinkCheckWindow::*action)()) {
    ++pAnswering;
    (this->*action)();
    --pAnswering;
}

void LinkCheckWindow::Check(const QStringList& paths) {
    pRun.reset();
    pForm.model->Clear();
    pTitle = TitleFor(paths);
    setWindowTitle(pTitle);
    if (pRegistered)
        pApp.WindowChangesTitle(*this);
    pChecked = paths;
    pPaths = QStringList();
    for (const QString& path : paths)
        pPaths.append(QDir::toNativeSeparators(path));
    pReported.clear();
    StartRun(paths, {}, false);
}

void LinkCheckWindow::StartRun(const QStringList& paths, QSet<QString> skip, bool replace) {
    pRun.reset();
    pRunPaths = paths;
    pReplacing = replace;
    pCollected = 0;
    pRun = std::make_unique<LinkCheckRun>(paths, pSettings, std::move(skip));
    pRun->Start();
    pCollect.start();
    pForm.stopButton->setEnabled(true);
    pForm.againButton->setEnabled(false);
    pForm.continueButton->setEnabled(false);
    ShowProgress();
}

bool LinkCheckWindow::CanContinue() const {
    return pRun && pRun->Stopped() && !Running() && pAnswering == 0;
}

void LinkCheckWindow::ContinueCheck() {
    if (!CanContinue())
        return;
    // The same paths, less every file reported since the check began: what was not reached.
    StartRun(pRunPaths, pReported, pReplacing);
}

void LinkCheckWindow::CheckSelectedAgain() {
    CheckRowsAgain(SelectedRows());
}

void LinkCheckWindow::CheckFailuresAgain() {
    std::vector<int> rows;
    for (int row = 0; row < pForm.model->rowCount(); ++row) {
        if (Failed(pForm.model->Row(row)))
            rows.push_back(row);
    }
    CheckRowsAgain(rows);
}

void LinkCheckWindow::CheckRowsAgain(const std::vector<int>& rows) {
    if (Running() || pAnswering > 0 || rows.empty())
        return;
    QStringList paths;
    for (const int row : rows)
        paths.append(pForm.model->Row(row).file.path);
    pReported.clear();
    StartRun(paths, {}, true);
}

void LinkCheckWindow::StopCheck() {
    if (pRun)
        pRun->Stop();
    Collect();
}

bool LinkCheckWindow::Running() const {
    return pCollect.isActive();
}

void LinkCheckWindow::Collect() {
    if (!pRun)
        return;
    // Asked before taking: once the run has ended, every result is waiting, and a batch smaller
    // than the largest leaves none behind.
    const bool ended = pRun->Stopped() || pRun->Finished();
    std::vector<CheckedLink> batch = pRun->Take(kLargestBatch);
    const bool drained = batch.size() < kLargestBatch;
    pCollected += static_cast<int>(batch.size());
    for (const CheckedLink& link : batch)
        pReported.insert(link.file.path);
    if (pReplacing)
        ReplaceRows(std::move(batch));
    else
        pForm.model->Append(std::move(batch));
    ShowProgress();
    if (ended && drained) {
        pCollect.stop();
        pForm.stopButton->setEnabled(false);
        pForm.againButton->setEnabled(true);
        pForm.continueButton->setEnabled(CanContinue());
        EnableCommands();
    }
}

void LinkCheckWindow::ReplaceRows(std::vector<CheckedLink> batch) {
    QHash<QString, int> rowOf;
    for (int row = 0; row < pForm.model->rowCount(); ++row)
        rowOf.insert(pForm.model->Row(row).file.path, row);
    for (CheckedLink& link : batch) {
        const auto row = rowOf.constFind(link.file.path);
        if (row == rowOf.constEnd())
            continue; // its row went to the trash meanwhile
        // The row keeps its place below the folder first checked.
        link.file.shownPath = pForm.model->Row(*row).file.shownPath;
        pForm.model->Replace(*row, std::move(link));
    }
}

void LinkCheckWindow::ShowProgress() {
    const LinkCheckRun& run = *pRun;
    if (run.Searching() && !run.Stopped()) {
        pForm.progress->setRange(0, 0);
        pForm.status->setText(Folded(Tekster::kCheckFinding(), QString::number(run.Looked())));
        pForm.progress->setAccessibleDescription(pForm.status->text());
        return;
    }
    // Counted from the rows, so that rows moved to the trash leave the count: the files the run
    // has yet to report, and those it reported that are not yet in the table.
    const int waiting = std::max(0, run.Total() - run.Done());
    const int untaken = run.Done() - pCollected;
    const int rows = pForm.model->rowCount();
    const int total = pReplacing ? rows : rows + untaken + waiting;
    const int done = pReplacing ? rows - untaken - waiting : rows + untaken;
    pForm.progress->setRange(0, std::max(1, total));
    pForm.progress->setValue(done);
    if (rows == 0 && run.Total() == 0 && run.Finished()) {
        pForm.status->setText(Folded(Tekster::kCheckNoLinkFiles(), pPaths.join(u", ")));
    } else if (const int notChecked = run.NoNetwork(); notChecked > 0) {
        // Said as soon as it is known: the links that remain are not asked for.
        pForm.status->setText(Tekster::kCheckNoNetwork(notChecked));
    } else if (run.Stopped()) {
        pForm.status->setText(Numbered(Tekster::kCheckStopped(), done, total));
    } else if (done >= total) {
        pForm.status->setText(Numbered(Tekster::kCheckDone(), done, total));
    } else {
        pForm.status->setText(ProgressText(done, total, pRun->TimeLeft()));
    }
    // A screen reader reads the progress bar's count with what the line beside it says.
    pForm.progress->setAccessibleDescription(pForm.status->text());
}

std::vector<int> LinkCheckWindow::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : pForm.table->selectionModel()->selectedRows())
        rows.push_back(pForm.filter->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LinkCheckWindow::OpenSelected() {
    QStringList paths;
    for (const int row : SelectedRows()) {
        if (Openable(pForm.model->Row(row)))
            paths.append(pForm.model->Row(row).file.path);
    }
    if (!paths.isEmpty())
        pApp.OpenDroppedFiles(paths);
}

void LinkCheckWindow::OpenSelectedInBrowser() {
    for (const int row : SelectedRows()) {
        const CheckedLink& link = pForm.model->Row(row);
        if (Browsable(link))
            Desktop::Current().OpenInBrowser(link.file.address);
    }
}

void LinkCheckWindow::ShowSelectedInFolder() {
    QStringList paths;
    for (const int row : SelectedRows())
        paths.append(pForm.model->Row(row).file.path);
    Desktop::Current().ShowInFolder(paths);
}

void LinkCheckWindow::UpdateSelectedAddresses() {
    QStringList untouched;
    std::vector<UndoableUpdate> step;
    for (const int row : SelectedRows()) {
        const CheckedLink& link = pForm.model->Row(row);
        if (!Updatable(link))
            continue;
        const QString shown = QDir::toNativeSeparators(link.file.path);
        if (!link.file.Unchanged()) {
            untouched.append(Folded(Tekster::kCheckFileChanged(), shown));
            continue;
        }
        const QString address = link.trace.FinalAddress();
        std::variant<AddressUpdate, FileError> result = UpdateAddress(link.file.path, address);
        if (const auto* error = std::get_if<FileError>(&result)) {
            const QString failed =
                Folded(Tekster::kCheckUpdateFailed(), shown) + u' ' + FileErrorReason(*error);
            untouched.append(failed.trimmed());
            continue;
        }
        step.push_back({std::get<AddressUpdate>(std::move(result)), link});
        pForm.model->Replace(row, WithAddress(link, address));
    }
    // The files of one command are taken back together, as they were changed together.
    if (!step.empty())
        pUndo.push_back({.updates = std::move(step), .trashed = {}});
    TellUntouched(untouched);
}

bool LinkCheckWindow::CanUndo() const {
    return !pUndo.empty() && focusWidget() != pForm.search;
}

QString LinkCheckWindow::UndoCaption() const {
    if (!CanUndo())
        return Tekster::kMenuUndo();
    const UndoStep& last = pUndo.back();
    return last.trashed.empty() ? Tekster::kCheckUndoUpdate(static_cast<int>(last.updates.size()))
                                : Tekster::kCheckUndoTrash(static_cast<int>(last.trashed.size()));
}

void LinkCheckWindow::UndoLastUpdate() {
    if (pUndo.empty())
        return;
    const UndoStep last = std::move(pUndo.back());
    pUndo.pop_back();
    QStringList untouched;
    UndoUpdates(last.updates, untouched);
    UndoTrash(last.trashed, untouched);
    TellUntouched(untouched);
}

void LinkCheckWindow::UndoTrash(const std::vector<UndoableTrash>& trashed, QStringList& untouched) {
    std::vector<CheckedLink> back;
    for (const UndoableTrash& moved : trashed) {
        const QString shown = QDir::toNativeSeparators(moved.file.path);
        QString reason;
        switch (RestoreFromTrash(moved.file, &reason)) {
        case RestoreFailure::None:
            back.push_back(moved.row);
            back.back().file.Restamp();
            break;
        case RestoreFailure::Occupied:
            untouched.append(Folded(Tekster::kCheckRestoreOccupied(), shown));
            break;
        case RestoreFailure::Failed:
            untouched.append(
                QString(Folded(Tekster::kCheckRestoreFailed(), shown) + u' ' + reason).trimmed());
            break;
        }
    }
    pForm.model->Append(std::move(back));
    ShowProgress();
}

void LinkCheckWindow::UndoUpdates(const std::vector<UndoableUpdate>& last, QStringList& untouched) {
    // The last written first, so that each file goes back to what the one before found.
    for (auto update = last.rbegin(); update != last.rend(); ++update) {
        if (!UndoAddressUpdate(update->update)) {
            untouched.append(
                Folded(Tekster::kCheckFileChanged(), QDir::toNativeSeparators(update->update.path)));
            continue;
        }
        const int row = pForm.model->RowOf(update->update.path);
        if (row < 0)
            continue;
        CheckedLink restored = update->row;
        restored.file.Restamp();
        pForm.model->Replace(row, std::move(restored));
    }
}

void LinkCheckWindow::MoveSelectedToTrash() {
    if (TrashRunning())
        return;
    std::vector<int> dead;
    for (const int row : SelectedRows()) {
        if (Trashable(pForm.model->Row(row)))
            dead.push_back(row);
    }
    if (dead.empty())
        return;
    MessageSheet confirm;
    confirm.icon = MessageIcon::Caution;
    confirm.message = Tekster::kCheckTrashConfirm(static_cast<int>(dead.size()));
    confirm.actionCaption = Tekster::kCheckMoveToTrash();
    confirm.cancelCaption = Tekster::kSaveDialogCancelButtonCaption();
    if (Desktop::Current().Sheet(this, confirm) != MessageAnswer::Action)
        return;
    QStringList untouched;
    QStringList paths;
    for (const int row : dead) {
        const FoundLink& file = pForm.model->Row(row).file;
        if (file.Unchanged())
            paths.append(file.path);
        else
            untouched.append(Folded(Tekster::kCheckFileChanged(), QDir::toNativeSeparators(file.path)));
    }
    TellUntouched(untouched);
    if (paths.isEmpty())
        return;
    // The moves run on a thread of their own; each outcome comes back to this window's thread,
    // and none comes once the window is gone.
    pTrashFailures.clear();
    pTrashStep.clear();
    pTrash = std::make_unique<TrashMoves>(
        paths,
        [this](const QString& path, const QString& failure) {
            QMetaObject::invokeMethod(
                this, [this, path, failure] { TrashMoved(path, failure); }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { TrashDone(); }, Qt::QueuedConnection);
        });
    EnableCommands(); // one move to the trash at a time
}

void LinkCheckWindow::TrashMoved(const QString& path, const QString& failure) {
    if (!failure.isEmpty()) {
        const QString text = Folded(Tekster::kCheckTrashFailed(), QDir::toNativeSeparators(path));
        pTrashFailures.append(text + u' ' + failure);
        return;
    }
    const int row = pForm.model->RowOf(path);
    if (row < 0)
        return; // a row of a check since replaced
    // Found at once, while it is the last file moved there from its place.
    if (std::optional<TrashedFile> inTrash = FindInTrash(path))
        pTrashStep.push_back({std::move(*inTrash), pForm.model->Row(row)});
    pForm.model->Remove(row);
    ShowProgress();
}

void LinkCheckWindow::TrashDone() {
    pTrash.reset();
    if (!pTrashStep.empty())
        pUndo.push_back({.updates = {}, .trashed = std::exchange(pTrashStep, {})});
    EnableCommands();
    const QStringList failures = std::exchange(pTrashFailures, {});
    TellUntouched(failures);
}

bool LinkCheckWindow::TrashRunning() const {
    return pTrash != nullptr;
}

void LinkCheckWindow::SaveReport() {
    SaveDialog dialog;
    dialog.title = Tekster::kCheckSaveReport().remove(u'…');
    dialog.suggestedName = u"link-check.csv"_qs;
    dialog.initialFolder = Desktop::Current().DesktopFolder();
    dialog.filter = u"CSV (*.csv);;JSON (*.json)"_qs;
    const std::optional<QString> chosen = Desktop::Current().ChooseFileToSave(this, dialog);
    if (!chosen)
        return;
    const bool json = chosen->endsWith(u".json", Qt::CaseInsensitive);
    QSaveFile file(*chosen);
    const QByteArray bytes =
        json ? LinkCheckReport::Json(pForm.model->Rows()) : LinkCheckReport::Csv(pForm.model->Rows());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Desktop::Current().MessageBox(
            Folded(Tekster::kCheckReportSaveFailed(), QDir::toNativeSeparators(*chosen)), file.errorString());
}

QString LinkCheckWindow::WindowTitle() const {
    return pTitle;
}

void LinkCheckWindow::Show() {
    show();
    raise();
    activateWindow();
}

bool LinkCheckWindow::IsInFront() const {
    return isActiveWindow();
}

bool LinkCheckWindow::Close() {
    return close();
}

void LinkCheckWindow::closeEvent(QCloseEvent* event) {
    // A close from elsewhere (Quit in another window) while a question or dialog of this window
    // waits would delete the window, and the dialog with it, under the running action.
    if (pAnswering > 0) {
        event->ignore();
        return;
    }
    StopCheck();
    pMenuBar.Action(Command::EditUndo)->setText(Tekster::kMenuUndo());
    event->accept();
}

void LinkCheckWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        pMenuBar.Action(Command::EditUndo)->setText(Tekster::kMenuUndo());
    QMainWindow::changeEvent(event);
}

void LinkCheckWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && Running()) {
        StopCheck();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void LinkCheckWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void LinkCheckWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // A new check clears the rows an action waiting for an answer has picked by number.
    if (paths.isEmpty() || pAnswering > 0)
        return;
    event->acceptProposedAction();
    Check(paths);
}

} // namespace pindlo
