#include "App.h"

#include "BookmarkJob.h"

#include "Commands.h"
#include "Desktop.h"
#include "FileErrorMessage.h"
#include "LinkCheckWindow.h"
#include "LinkFormat.h"
#include "PindloMenuBar.h"
#include "Tekster.h"
#include "cHenvisning.h"
#include "cWindows.h"
#include "ciWindow.h"
#include "wVindueHenvisningsdokument.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <cstring>

namespace pindlo {

namespace {

// The commands the application carries out itself.
struct AppHandler {
    Command command;
    bool (App::*action)();
};

constexpr AppHandler kAppHandlers[] = {
    {Command::FileNew, &App::_FileNew_Action},
    {Command::FileOpen, &App::_FileOpen_Action},
    {Command::FileImportBookmarks, &App::_FileImportBookmarks_Action},
    {Command::FileExportBookmarks, &App::_FileExportBookmarks_Action},
    {Command::FileCheckLinks, &App::_FileCheckLinks_Action},
    {Command::WindowAbout, &App::_WindowAbout_Action},
};

static_assert(ServesExactly(kAppHandlers, CommandHandler::Application),
              "every command the table gives the application has one handler here");

} // namespace

App::App(PindloMenuBar& menuBar) : pMenuBar(menuBar) {}

App::~App() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

void App::RegisterMenuHandlers() {
    for (const AppHandler& handler : kAppHandlers) {
        connect(pMenuBar.Action(handler.command), &QAction::triggered, this,
                [this, action = handler.action] { (this->*action)(); });
    }
    // Quit is the platform's command; on Linux the application carries it out itself.
    for (const CommandRow& row : kCommands) {
        if (row.handler == CommandHandler::Quit)
            connect(pMenuBar.Action(row.command), &QAction::triggered, this, [this] { Quit(); });
    }

    // Menus refresh before they open and whenever the focus or the front window changes;
    // shortcuts are checked against the same state just before Qt dispatches them.
    connect(&pMenuBar, &PindloMenuBar::AboutToShowMenu, this, &App::RefreshMenus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && qobject_cast<wVindueHenvisningsdokument*>(now->window()) != nullptr)
            pLastActive = now->window();
        RefreshMenus();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { RefreshMenus(); });
    // Decided by the refresh before the entry was chosen: the field's own undo, which runs
    // first, must not leave the entry to the import as well.
    connect(pMenuBar.Action(Command::EditUndo), &QAction::triggered, this, [this] {
        if (!pImportUndoOffered)
            return;
        pImportUndoOffered = false;
        pBookmarkJob->UndoImport();
        RefreshMenus();
    });
    qApp->installEventFilter(this);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // A key is about to be matched against the shortcuts: the entries' states must be current
    // first. Every menu shortcut holds the command key, so plain typing needs no refresh.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
        RefreshMenus();
    return QObject::eventFilter(watched, event);
}

void App::Event_EnableMenuItems() {
    for (const CommandRow& row : kCommands) {
        if (row.enabling == CommandEnabling::Application)
            pMenuBar.Action(row.command)->setEnabled(true);
    }
    // One import or export at a time.
    const bool bookmarksFree = !pBookmarkJob || pBookmarkJob->Finished();
    pMenuBar.Action(Command::FileImportBookmarks)->setEnabled(bookmarksFree);
    pMenuBar.Action(Command::FileExportBookmarks)->setEnabled(bookmarksFree);
}

void App::RefreshMenus() {
    pMenuBar.ResetEnabledState();
    Event_EnableMenuItems();
    if (auto* front = qobject_cast<wVindueHenvisningsdokument*>(QApplication::activeWindow())) {
        front->Event_EnableMenuItems();
    } else {
        // The commands a document window serves; with no such window in front nobody does, but
        // a link check window in front closes as they do.
        const auto* check = qobject_cast<LinkCheckWindow*>(QApplication::activeWindow());
        const bool checkInFront = check != nullptr;
        for (const CommandRow& row : kCommands) {
            if (row.handler == CommandHandler::FrontWindow)
                pMenuBar.Action(row.command)->setEnabled(checkInFront && row.command == Command::FileClose);
        }
        // A link check window takes back its last address update.
        if (checkInFront && check->CanUndo())
            pMenuBar.Action(Command::EditUndo)->setEnabled(true);
    }
    OfferImportUndo();
    if (pWindows)
        pWindows->RefreshMenuEntries();
}

void App::OfferImportUndo() {
    QAction* undo = pMenuBar.Action(Command::EditUndo);
    pImportUndoOffered = !undo->isEnabled() && pBookmarkJob && pBookmarkJob->CanUndoImport() &&
                         pBookmarkWindow && pBookmarkWindow == QApplication::activeWindow();
    if (pImportUndoOffered) {
        undo->setEnabled(true);
        undo->setText(Tekster::kBookmarksUndoImportCount(pBookmarkJob->ImportedFiles()));
    } else {
        // A link check window that has an update to take back names it as its menu opens.
        undo->setText(Tekster::kMenuUndo());
    }
}

void App::Event_NewDocument() {
    NytHenvisningsdokument();
}

void App::Event_OpenDocument(const FolderItem& item) {
    AabnDokument(item);
}

void App::Event_Open() {
    pMenuBar.Action(Command::WindowAbout)
        ->setText(Tekster::ReplaceAll(Tekster::kWindowAbout(), u"^", Tekster::kApplicationName()));
}

void App::Event_Activate() {
    NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument();
}

bool App::_FileNew_Action() {
    NytHenvisningsdokument();
    return true;
}

bool App::_FileOpen_Action() {
    OpenDialog dialog;
    dialog.title = Tekster::kOpenDialogText();
    dialog.filter = LinkFormat::OpenFilter();
    if (const std::optional<QString> chosen = Desktop::Current().ChooseFileToOpen(dialog))
        AabnDokument(FolderItem(*chosen));
    return true;
}

bool App::_FileImportBookmarks_Action() {
    return StartBookmarkJob(BookmarkJob::StartImport);
}

bool App::_FileExportBookmarks_Action() {
    return StartBookmarkJob(BookmarkJob::StartExport);
}

bool App::StartBookmarkJob(std::unique_ptr<BookmarkJob> (*start)()) {
    if (pBookmarkJob && !pBookmarkJob->Finished())
        return false;
    // Before the dialogs, which take the front.
    pBookmarkWindow = QApplication::activeWindow();
    pBookmarkJob = start();
    if (pBookmarkJob) {
        connect(pBookmarkJob.get(), &BookmarkJob::Done, this, &App::RefreshMenus);
        connect(pBookmarkJob.get(), &BookmarkJob::CheckFolder, this,
                [this](const QString& folder) { OpenLinkCheck({folder}); });
    }
    RefreshMenus();
    return true;
}

bool App::_FileCheckLinks_Action() {
    FolderDialog dialog;
    dialog.title = Tekster::kCheckFolderDialogTitle();
    // Where the last one ended, for as long as Pindlo runs; home at first.
    dialog.initialFolder = pLastCheckedFolder.isEmpty() ? QDir::homePath() : pLastCheckedFolder;
    if (const std::optional<QString> chosen = Desktop::Current().ChooseFolder(dialog)) {
        pLastCheckedFolder = *chosen;
        OpenLinkCheck({*chosen});
    }
    return true;
}

void App::OpenLinkCheck(const QStringList& paths) {
    auto* window = new LinkCheckWindow(paths, *this, pMenuBar);
    window->Show();
}

bool App::_WindowAbout_Action() {
    Desktop::Current().About(AboutText(PINDLO_VERSION_MAJOR, PINDLO_VERSION_MINOR, PINDLO_VERSION_PATCH));
    return true;
}

QString App::AboutText(int major, int minor, int patch) {
    const QString name = Tekster::kApplicationName();
    const QString eol = QStringLiteral("\n");
    // The version as --version and the package give it, all three numbers.
    const QString version = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    return name + eol + eol + Tekster::ReplaceFirst(Tekster::kAboutText(), u"^", name) + eol + eol + name +
           QLatin1Char(' ') + version + eol + Tekster::kAboutCopyright();
}

void App::NytHenvisningsdokument() {
    // The window registers itself and deletes itself after it has closed.
    auto* window = new wVindueHenvisningsdokument(std::nullopt, *this, pMenuBar);
    window->Show();
}

void App::AabnDokument(const FolderItem& item) {
    CloseOnlyEmptyWindow();
    if (ciWindow* open = pWindows ? pWindows->WindowFor(item) : nullptr) {
        open->Show();
        return;
    }
    // Read first: a file that cannot be read is told, and no window is built around it.
    auto link = std::make_unique<cHenvisning>(item);
    std::optional<FileError> error = link->OpenError();
    // A shortcut without an address (a Markdown README.website, a .webloc of data) would open as
    // a blank new link that asks to be saved; an HTML file without one is still a document.
    if (!error && link->ShortcutFile() && link->Url().isEmpty())
        error = FileError{.path = item.Path(), .cause = FileError::Cause::NoWebAddress, .systemReason = {}};
    if (error) {
        TellOpenFailure(*error);
        return;
    }
    auto* window = new wVindueHenvisningsdokument(std::move(link), *this, pMenuBar);
    window->Show();
}

void App::OpenAddress(const QString& address) {
    CloseOnlyEmptyWindow();
    auto* window = new wVindueHenvisningsdokument(std::nullopt, *this, pMenuBar);
    window->TakeAddress(address);
    window->Show();
}

bool App::OpenFromLaunch(const QStringList& files, const QStringList& addresses) {
    const qsizetype count = files.size() + addresses.size();
    if (count > kAskBeforeOpening && !MayOpenMany(count))
        return false;
    for (const QString& path : files)
        OpenFileThatIsThere(path);
    for (const QString& address : addresses)
        OpenAddress(address);
    return true;
}

void App::OpenFileThatIsThere(const QString& path) {
    // A name typed wrong, or a dropped file gone meanwhile, is told, not shown as a blank new link.
    if (!QFileInfo::exists(path)) {
        TellOpenFailure(FileError{.path = path,
                                  .cause = FileError::Cause::CannotRead,
                                  .systemReason = QString::fromLocal8Bit(std::strerror(ENOENT))});
        return;
    }
    Event_OpenDocument(FolderItem(path));
}

bool App::MayOpenMany(qsizetype count) {
    // Each one is a window: a slip of the shell or of a file manager must not flood the screen.
    const QString number = QString::number(count);
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = Tekster::ReplaceAll(Tekster::kOpenManyMessage(), u"^", number);
    sheet.explanation = Tekster::ReplaceAll(Tekster::kOpenManyExplanation(), u"^", number);
    sheet.actionCaption = Tekster::kOpenManyOpenCaption();
    sheet.cancelCaption = Tekster::kOpenManyCancelCaption();
    return Desktop::Current().Sheet(nullptr, sheet) == MessageAnswer::Action;
}

void App::OpenDroppedFiles(const QStringList& paths) {
    // Not from inside the drop: opening may close the very window the files were dropped on.
    QTimer::singleShot(0, this, [this, paths] {
        for (const QString& path : paths)
            OpenFileThatIsThere(path);
    });
}

void App::CloseOnlyEmptyWindow() {
    if (pWindows)
        pWindows->CloseOnlyEmptyWindow();
}

cWindows& App::Registry() {
    if (!pWindows)
        pWindows = std::make_unique<cWindows>(pMenuBar);
    return *pWindows;
}

void App::WindowIsOpened(ciWindow& window) {
    Registry().WindowIsOpened(window);
    RefreshMenus();
}

void App::WindowIsClosed(ciWindow& window) {
    Registry().WindowIsClosed(window);
    RefreshMenus();
}

void App::WindowChangesTitle(ciWindow& window) {
    Registry().WindowChangesTitle(window);
}

int App::WindowCount() const {
    return pWindows ? pWindows->Count() : 0;
}

void App::NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() {
    if (WindowCount() == 0)
        NytHenvisningsdokument();
}

ciWindow* App::FrontWindow() const {
    if (!pWindows || pWindows->Count() == 0)
        return nullptr;
    for (ciWindow* window : pWindows->Windows()) {
        if (window->IsInFront())
            return window;
    }
    auto* last = qobject_cast<wVindueHenvisningsdokument*>(pLastActive.data());
    if (last != nullptr && pWindows->Contains(last))
        return last;
    return pWindows->Windows().constLast();
}

void App::ActivateFromDesktop() {
    if (ciWindow* front = FrontWindow())
        front->Show();
    else
        Event_Activate();
}

bool App::Quit() {
    if (pWindows) {
        // Windows leave the registry as they close; ask each one that is still there.
        for (ciWindow* window : pWindows->Windows()) {
            if (pWindows->Contains(window) && !window->Close())
                return false;
        }
    }
    QCoreApplication::quit();
    return true;
}

} // namespace pindlo
