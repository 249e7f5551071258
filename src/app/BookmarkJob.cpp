/*
 * Carries one import or export of bookmarks from its first dialog to its closing message. An
 * import is read on a worker thread and then handed to BeginImport, which makes the files in
 * batches; an export walks the folder in batches and writes its file last. Both batch loops go
 * through RunSteps, and both need the dialog from ShowProgress to exist first, since its cancel
 * flag is what stops them. An import that made something ends in EndOfImport and may later pass
 * through UndoImport, while the other endings meet in End.
 */
#include "BookmarkJob.h"

#include "BookmarkFileWriter.h"
#include "BookmarkImport.h"
#include "BookmarkMessages.h"
#include "Desktop.h"
#include "FileTrash.h"
#include "FolderBookmarks.h"
#include "Tekster.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Entries written, or files read, between two looks at the event queue.
constexpr qsizetype kItemsPerStep = 64;

// The formats an import can make, as the choice names them; the link document first, as the
// choice starts on it.
std::optional<LinkFormatId> ChooseImportFormat(Desktop& desktop) {
    ItemDialog dialog;
    dialog.title = Tekster::kApplicationName();
    dialog.label = Tekster::kBookmarksChooseFormat();
    for (const LinkFormatId format : kLinkFormatIds)
        dialog.items.append(LinkFormat::Row(format).Caption());
    const std::optional<int> chosen = desktop.ChooseItem(dialog);
    // The items were added in the order of kLinkFormatIds, so the chosen row is also the index
    // into it; a cancelled dialog or a row outside the array gives no format.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(std::size(kLinkFormatIds)))
        return std::nullopt;
    return kLinkFormatIds[static_cast<std::size_t>(*chosen)];
}

} // namespace

BookmarkJob::BookmarkJob(LinkFormatId format) : pRead(BookmarkProblem::CannotRead), pFormat(format) {}

BookmarkJob::~BookmarkJob() {
    // The reading ends on its own (it is bounded); nobody may be left to receive its result.
    if (pReader != nullptr) {
        // The thread's function writes to pRead through this job, so the members must outlive it,
        // and destroying a QThread that still runs ends the program.
        pReader->wait();
        delete pReader;
    }
}

std::unique_ptr<BookmarkJob> BookmarkJob::StartImport() {
    Desktop& desktop = Desktop::Current();
    OpenDialog open;
    open.title = Tekster::kBookmarksChooseFile();
    open.filter = Tekster::kBookmarksFileFilter();
    const std::optional<QString> file = desktop.ChooseFileToOpen(open);
    if (!file)
        return nullptr;
    const std::optional<LinkFormatId> format = ChooseImportFormat(desktop);
    if (!format)
        return nullptr;
    const std::optional<QString> folder =
        desktop.ChooseFolder({Tekster::kBookmarksChooseTarget(), desktop.DesktopFolder()});
    if (!folder)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it. The job is built only after
    // the last dialog was answered, so a cancel leaves nothing to undo.
    std::unique_ptr<BookmarkJob> job(new BookmarkJob(*format));
    job->Read(*file, *folder);
    return job;
}

std::unique_ptr<BookmarkJob> BookmarkJob::StartExport() {
    Desktop& desktop = Desktop::Current();
    const std::optional<QString> folder =
        desktop.ChooseFolder({Tekster::kBookmarksChooseSource(), desktop.DesktopFolder()});
    if (!folder)
        return nullptr;
    SaveDialog save;
    save.title = Tekster::kBookmarksSaveTitle();
    save.prompt = Tekster::kBookmarksSaveTitle();
    save.suggestedName = u"bookmarks.html"_s;
    save.initialFolder = desktop.DesktopFolder();
    save.filter = u"HTML (*.html *.htm)"_s;
    const std::optional<QString> file = desktop.ChooseFileToSave(nullptr, save);
    if (!file)
        return nullptr;
    std::unique_ptr<BookmarkJob> job(new BookmarkJob);
    job->Walk(*folder, *file);
    return job;
}

void BookmarkJob::ShowProgress(const QString& label) {
    // A range of 0 to 0 shows a busy bar, as the amount of work is not known yet. An import sets a
    // real maximum in BeginImport; an export keeps the busy bar.
    pProgress = std::make_unique<QProgressDialog>(label, Tekster::kCheckUrlDialogCancelCaption(), 0, 0);
    pProgress->setWindowTitle(Tekster::kApplicationName());
    pProgress->setMinimumDuration(500);
    // Otherwise the dialog would reset and hide itself on reaching its maximum; it is to stay
    // until End or EndOfImport destroys it.
    pProgress->setAutoReset(false);
    pProgress->setAutoClose(false);
}

void BookmarkJob::Read(const QString& file, const QString& folder) {
    ShowProgress(Tekster::kBookmarksImportProgress());
    pReader = QThread::create([this, file] { pRead = ReadBookmarkFile(file); });
    // With the job as context the handler runs in the job's thread, after the reader has finished,
    // so pRead needs no lock. A cancel does not interrupt the reading: it is noticed here, before
    // anything is made.
    connect(pReader, &QThread::finished, this, [this, folder, file] {
        if (pProgress->wasCanceled())
            return End(Tekster::kBookmarksStopped(), {});
        BeginImport(std::move(pRead), folder, file);
    });
    pReader->start();
}

void BookmarkJob::BeginImport(BookmarkRead read, const QString& folder, const QString& file) {
    if (const auto* problem = std::get_if<BookmarkProblem>(&read))
        return End(BookmarkProblemText(*problem), {});
    pImport = std::make_unique<BookmarkImport>(std::move(std::get<BookmarkList>(read)), folder, pFormat);
    // A folder of its own, named after the bookmark file ("bookmarks", Chromium's "Bookmarks"),
    // unless the user chose an empty one: a mis-click must not scatter files among theirs.
    if (const std::optional<QString> reason = pImport->StartApart(QFileInfo(file).completeBaseName()))
        return End(Tekster::ReplaceAll(Tekster::kBookmarksCannotMakeFolder(), u"^", *reason), folder);
    // The progress dialog counts in int, so a larger total is capped at INT_MAX, and the value set
    // after each step is capped the same way.
    pProgress->setMaximum(int(qMin<qsizetype>(pImport->Total(), INT_MAX)));
    RunSteps(
        [this] {
            const bool more = pImport->Step(kItemsPerStep);
            pProgress->setValue(int(qMin<qsizetype>(pImport->Done(), INT_MAX)));
            return more;
        },
        [this](bool stopped) {
            // Runs after a stop too, since the summary must cover what was made until then.
            pImport->Finish();
            QStringList lines = ImportReport(pImport->Summary(), pImport->Target());
            // The first line becomes the message and the rest the explanation, so index 1 puts the
            // note on top of the explanation: "A, B" becomes "A, stopped, B".
            if (stopped)
                lines.insert(1, Tekster::kBookmarksStopped());
            const QString first = lines.takeFirst();
            if (pImport->Summary().links > 0 || pImport->Summary().folders > 0)
                return EndOfImport(first, lines.join(u'\n'));
            End(first, lines.join(u'\n'));
        });
}

void BookmarkJob::Walk(const QString& folder, const QString& file) {
    ShowProgress(Tekster::kBookmarksExportProgress());
    pWalk = std::make_unique<FolderBookmarks>(folder, file);
    RunSteps([this] { return pWalk->Step(kItemsPerStep); },
             [this, file](bool stopped) {
                 // The bookmark file is written only after a complete walk, so a stopped export
                 // leaves it untouched.
                 if (stopped)
                     return End(Tekster::kBookmarksStopped(), {});
                 if (const std::optional<QString> reason = WriteBookmarkFile(file, pWalk->Entries()))
                     return End(Tekster::ReplaceAll(Tekster::kBookmarksCannotWrite(), u"^", *reason), file);
                 QStringList lines = ExportReport(*pWalk, file);
                 const QString first = lines.takeFirst();
                 End(first, lines.join(u'\n'));
             });
}

void BookmarkJob::RunSteps(std::function<bool()> step, std::function<void(bool stopped)> end) {
    auto* timer = new QTimer(this);
    timer->setInterval(0);
    connect(timer, &QTimer::timeout, this, [this, timer, step = std::move(step), end = std::move(end)] {
        // Looked at before each batch, so no further batch starts after a cancel.
        const bool stopped = pProgress->wasCanceled();
        if (!stopped && step())
            return;
        // Stopped before the end runs: its message may process events, and another tick would then
        // use a pProgress already gone.
        timer->stop();
        // Not deleted at once, because this lambda, with the step and end it holds, belongs to the
        // timer's connection and is still running.
        timer->deleteLater();
        end(stopped);
    });
    timer->start();
}

void BookmarkJob::EndOfImport(const QString& message, const QString& explanation) {
    pProgress.reset();
    MessageSheet summary;
    summary.icon = MessageIcon::Note;
    summary.message = message;
    summary.explanation = explanation;
    summary.actionCaption = Tekster::kOkCaption();
    // An import that made only folders has no links to check, but can still be taken back.
    if (pImport->Summary().links > 0)
        summary.alternateCaption = Tekster::kBookmarksCheckLinks();
    summary.secondAlternateCaption = Tekster::kBookmarksUndoImport();
    const MessageAnswer answer = Desktop::Current().Sheet(nullptr, summary);
    // No Done here: the job goes on, and End emits it once the trash has finished.
    if (answer == MessageAnswer::SecondAlternate)
        return UndoImport();
    // Both flags are set before Done, because App::RefreshMenus answers that signal by reading
    // them.
    pUndoable = true;
    pFinished = true;
    emit Done();
    if (answer == MessageAnswer::Alternate)
        emit CheckFolder(pImport->Target());
}

bool BookmarkJob::CanUndoImport() const {
    return pUndoable;
}

int BookmarkJob::ImportedFiles() const {
    return pImport ? pImport->Summary().links : 0;
}

void BookmarkJob::UndoImport() {
    // Taken back once; until the trash is done, no other import or export starts.
    pUndoable = false;
    // App refuses a new job while this is false.
    pFinished = false;
    // The trash may sit on a slow disk: the moves run on their own thread, and their news comes
    // back through the event queue, in order, so the failures arrive before the end.
    pTrash = std::make_unique<TrashMoves>(
        pImport->Made(),
        [this](const QString& path, const QString& failure) {
            // An empty failure means the file was moved, so only refusals are collected.
            if (!failure.isEmpty())
                QMetaObject::invokeMethod(
                    this,
                    [this, line = QDir::toNativeSeparators(path) + u": "_s + failure] {
                        // Runs in the job's thread, so the list is never touched from the trash's
                        // thread.
                        pUndoFailures << line;
                    },
                    Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (pUndoFailures.isEmpty())
                        return End(Tekster::kBookmarksImportUndone(),
                                   QDir::toNativeSeparators(pImport->Target()));
                    End(Tekster::kBookmarksUndoIncomplete(), pUndoFailures.join(u'\n'));
                },
                Qt::QueuedConnection);
        });
}

void BookmarkJob::End(const QString& message, const QString& explanation) {
    pProgress.reset();
    Desktop::Current().MessageBox(message, explanation);
    // Set only after the message, so App starts no other job before that returns, and before Done,
    // so the refreshed menus offer import and export again.
    pFinished = true;
    emit Done();
}

} // namespace pindlo
