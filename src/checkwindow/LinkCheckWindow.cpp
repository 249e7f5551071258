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
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>

#include <algorithm>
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
    pRun = std::make_unique<LinkCheckRun>(paths, pSettings);
    pRun->Start();
    pCollect.start();
    pForm.stopButton->setEnabled(true);
    ShowProgress();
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
    pForm.model->Append(std::move(batch));
    ShowProgress();
    if (ended && drained) {
        pCollect.stop();
        pForm.stopButton->setEnabled(false);
    }
}

void LinkCheckWindow::ShowProgress() {
    const LinkCheckRun& run = *pRun;
    if (run.Searching() && !run.Stopped()) {
        pForm.progress->setRange(0, 0);
        pForm.status->setText(Folded(Tekster::kCheckFinding(), QString::number(run.Looked())));
        return;
    }
    const int total = run.Total();
    const int done = run.Done();
    pForm.progress->setRange(0, std::max(1, total));
    pForm.progress->setValue(done);
    if (const int notChecked = run.NoNetwork(); notChecked > 0) {
        // Said as soon as it is known: the links that remain are not asked for.
        pForm.status->setText(Folded(Tekster::kCheckNoNetwork(), QString::number(notChecked)));
    } else if (run.Stopped()) {
        pForm.status->setText(Numbered(Tekster::kCheckStopped(), done, total));
    } else if (done >= total) {
        pForm.status->setText(Numbered(Tekster::kCheckDone(), done, total));
    } else {
        pForm.status->setText(ProgressText(done, total, pRun->TimeLeft()));
    }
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
        if (pForm.model->Row(row).file.problem.isEmpty())
            paths.append(pForm.model->Row(row).file.path);
    }
    if (!paths.isEmpty())
        pApp.OpenDroppedFiles(paths);
}

void LinkCheckWindow::OpenSelectedInBrowser() {
    for (const int row : SelectedRows()) {
        const CheckedLink& link = pForm.model->Row(row);
        if (link.file.checkable)
            Desktop::Current().OpenInBrowser(link.file.address);
    }
}

void LinkCheckWindow::UpdateSelectedAddresses() {
    QStringList untouched;
    for (const int row : SelectedRows()) {
        const CheckedLink& link = pForm.model->Row(row);
        const Verdict verdict = link.judgement.verdict;
        if (verdict != Verdict::Moved && verdict != Verdict::Secure)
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
        pUndo.push_back({std::get<AddressUpdate>(std::move(result)), link});
        pForm.model->Replace(row, WithAddress(link, address));
    }
    if (!untouched.isEmpty())
        Desktop::Current().MessageBox(untouched.join(u'\n'), {});
}

bool LinkCheckWindow::CanUndo() const {
    return !pUndo.empty() && focusWidget() != pForm.search;
}

void LinkCheckWindow::UndoLastUpdate() {
    if (pUndo.empty())
        return;
    const UndoableUpdate last = std::move(pUndo.back());
    pUndo.pop_back();
    if (!UndoAddressUpdate(last.update)) {
        Desktop::Current().MessageBox(
            Folded(Tekster::kCheckFileChanged(), QDir::toNativeSeparators(last.update.path)), {});
        return;
    }
    const int row = pForm.model->RowOf(last.update.path);
    if (row < 0)
        return;
    CheckedLink restored = last.row;
    restored.file.Restamp();
    pForm.model->Replace(row, std::move(restored));
}

void LinkCheckWindow::MoveSelectedToTrash() {
    if (TrashRunning())
        return;
    std::vector<int> dead;
    for (const int row : SelectedRows()) {
        if (pForm.model->Row(row).judgement.verdict == Verdict::Dead)
            dead.push_back(row);
    }
    if (dead.empty())
        return;
    MessageSheet confirm;
    confirm.icon = MessageIcon::Caution;
    confirm.message = Folded(Tekster::kCheckTrashConfirm(), QString::number(dead.size()));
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
    if (!untouched.isEmpty())
        Desktop::Current().MessageBox(untouched.join(u'\n'), {});
    if (paths.isEmpty())
        return;
    // The moves run on a thread of their own; each outcome comes back to this window's thread,
    // and none comes once the window is gone.
    pForm.trashButton->setEnabled(false);
    pTrashFailures.clear();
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
}

void LinkCheckWindow::TrashMoved(const QString& path, const QString& failure) {
    if (!failure.isEmpty()) {
        const QString text = Folded(Tekster::kCheckTrashFailed(), QDir::toNativeSeparators(path));
        pTrashFailures.append(text + u' ' + failure);
        return;
    }
    const int row = pForm.model->RowOf(path);
    if (row >= 0)
        pForm.model->Remove(row);
}

void LinkCheckWindow::TrashDone() {
    pTrash.reset();
    pForm.trashButton->setEnabled(true);
    const QStringList failures = std::exchange(pTrashFailures, {});
    if (!failures.isEmpty())
        Desktop::Current().MessageBox(failures.join(u'\n'), {});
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
    event->accept();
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
