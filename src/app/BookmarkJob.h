#pragma once
// File ▸ Import Bookmarks and File ▸ Export Bookmarks as the user meets them: the dialogs that
// choose the file, the format of the files made and the folder, a progress dialog that can stop
// the work, and the summary at the end, which offers to check the links of a folder just made.
// The file is read on a thread of its own and the tree is written or walked in small steps
// between events, so the windows stay alive throughout.

#include "BookmarkFileReader.h"
#include "LinkFileWriter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QProgressDialog;
class QThread;

namespace pindlo {

class BookmarkImport;
class FolderBookmarks;
class TrashMoves;

class BookmarkJob : public QObject {
    Q_OBJECT
public:
    // Asks for the file and the folder and begins; nullptr when the user cancelled a dialog.
    static std::unique_ptr<BookmarkJob> StartImport();
    static std::unique_ptr<BookmarkJob> StartExport();
    ~BookmarkJob() override;

    bool Finished() const { return pFinished; }
    // True once an import that made something has ended and was not taken back yet.
    bool CanUndoImport() const;
    // How many link files that import made.
    int ImportedFiles() const;
    // Moves what the import made to the trash, then says how that went.
    void UndoImport();

signals:
    void Done();
    // The user asked, from the import's summary, to check the links of the folder made.
    void CheckFolder(const QString& folder);

private:
    explicit BookmarkJob(LinkFormatId format = LinkFormatId::Html);
    void ShowProgress(const QString& label);
    void Read(const QString& file, const QString& folder);
    void BeginImport(BookmarkRead read, const QString& folder, const QString& file);
    void Walk(const QString& folder, const QString& file);
    // Runs `step` between events until it answers false or the user stops, then `end`.
    void RunSteps(std::function<bool()> step, std::function<void(bool stopped)> end);
    void End(const QString& message, const QString& explanation);
    // The summary of an import that made something: it offers to check the links made and to
    // take the import back.
    void EndOfImport(const QString& message, const QString& explanation);

    std::unique_ptr<QProgressDialog> pProgress;
    QThread* pReader = nullptr;
    std::unique_ptr<BookmarkImport> pImport;
    std::unique_ptr<FolderBookmarks> pWalk;
    BookmarkRead pRead;
    LinkFormatId pFormat;
    bool pFinished = false;
    bool pUndoable = false;             // the summary was answered and nothing was taken back
    QStringList pUndoFailures;          // "path: reason" for each file the trash refused
    std::unique_ptr<TrashMoves> pTrash; // last: its thread ends before the rest goes
};

} // namespace pindlo
