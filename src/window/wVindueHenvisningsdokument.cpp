// Longer than most: it holds every operation the document window is given by name (open, check,
// save, close, menu handlers). Its controls, background check, drops, drag, blocking check and state
// live beside it; wVindueHenvisningsdokumentMenus.cpp ties it to the shared menu bar.

#include "wVindueHenvisningsdokument.h"

#include "Desktop.h"
#include "DropContent.h"
#include "DropTarget.h"
#include "FileErrorMessage.h"
#include "LinkDragIcon.h"
#include "LinkWindowSheets.h"
#include "SafeText.h"
#include "Tekster.h"
#include "TextRules.h"
#include "cHenvisning.h"
#include "cProgressWheel.h"
#include "ciMenuBar.h"
#include "ciWindowNotifications.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pindlo {

namespace {

// Qt reads "[*]" in a window title as the modified marker; doubling it shows it as typed.
// Line breaks and direction controls from a page or a file name are shown as spaces. The
// marker of our own at the end is where Qt shows "*" while the link is not saved.
QString TitleForQt(const QString& title) {
    return ShownSafely(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
           QStringLiteral("[*]");
}

} // namespace

wVindueHenvisningsdokument::wVindueHenvisningsdokument(const std::optional<FolderItem>& document,
                                                       ciWindowNotifications& app, ciMenuBar& menuBar,
                                                       const WindowTiming& timing)
    : wVindueHenvisningsdokument(std::make_unique<cHenvisning>(document), app, menuBar, timing) {}

wVindueHenvisningsdokument::wVindueHenvisningsdokument(std::unique_ptr<cHenvisning> link,
                                                       ciWindowNotifications& app, ciMenuBar& menuBar,
                                                       const WindowTiming& timing)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      pApp(app), pMenuBar(menuBar), pHenvisning(std::move(link)),
      // Its timer starts once the window is complete, at the end of the constructor.
      pBackgroundCheck(*pHenvisning, timing, [this] { OpdaterTitelTimer_Action(); }) {
    _CreateControls0();
    Urlfelt()->setText(pHenvisning->Url());
    OpdaterTitelOgInfoEfterHenvisning();
    SaetKontroller();
    // The message runs an event loop of its own: everything the window's handlers reach exists
    // by now, and the timer has not started.
    if (const std::optional<FileError>& error = pHenvisning->OpenError())
        TellOpenFailure(*error);
    show();
    pApp.WindowIsOpened(*this);

    if (pHenvisning->FejlVedAabning()) {
        // The user has been told; without a link the close is never refused.
        pBackgroundCheck.LetGoOfLink();
        pHenvisning.reset();
        close();
        return;
    }
    // Last: a tick may come as soon as anything runs the event loop.
    pBackgroundCheck.StartTimer();
}

wVindueHenvisningsdokument::~wVindueHenvisningsdokument() {
    pBackgroundCheck.LetGoOfLink(); // stops the check and waits for its end
}

void wVindueHenvisningsdokument::_CreateControls0() {
    pForm.SetupUi(this, pMenuBar.Menus());

    connect(Urlfelt(), &QLineEdit::textChanged, this, [this] { Urlfelt_TextChange(); });
    // A main window has no default-button handling of its own: Return in the field presses it.
    connect(Urlfelt(), &QLineEdit::returnPressed, this, [this] {
        if (ArkiverOgLukknap()->isEnabled()) {
            ArkiverOgLukknap()->click();
        }
    });
    connect(ArkiverOgLukknap(), &QPushButton::clicked, this, [this] { ArkiverOgLukknap_Action(); });

    AddMenuHandlers();

    // Addresses and files dropped anywhere on the window.
    new DropTarget(
        this, Urlfelt(), [this] { return MayAct(WindowAct::Drop) == WindowAnswer::Yes; },
        [this](const DropContent& content) {
            if (!content.address.isEmpty()) {
                TakeAddress(content.address);
            }
            if (!content.files.isEmpty()) {
                pApp.OpenDroppedFiles(content.files);
            }
        });
    Urlfelt()->installEventFilter(this);

    // The link dragged out, as a file or as the address, when it could be saved; the window
    // stays while the drag runs.
    pForm.dragIcon->DragsOutOf(pState, [this]() -> std::optional<DraggedLink> {
        if (MayAct(WindowAct::SaveAndClose) != WindowAnswer::Yes)
            return std::nullopt;
        return DraggedLinkOf(*pHenvisning);
    });
}

void wVindueHenvisningsdokument::Layout() {
    pForm.FitToFont(this);
}

WindowAnswer wVindueHenvisningsdokument::MayAct(WindowAct act) const {
    // Without a link (a failed open) the window only closes.
    if (!pHenvisning && act != WindowAct::Close) {
        return WindowAnswer::No;
    }
    return pState.May(act, pIsInFront);
}

bool wVindueHenvisningsdokument::eventFilter(QObject* watched, QEvent* event) {
    // The menu bar takes the focus for a moment when a menu opens with the keyboard (Alt+E); the
    // field would drop its selection then, and Cut and Copy would have nothing to act on. It
    // loses the focus as it does to the menu itself, keeping the selection.
    if (watched == Urlfelt() && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(Urlfelt(), &toMenu);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void wVindueHenvisningsdokument::TakeAddress(const QString& address) {
    if (!pHenvisning) {
        return;
    }
    Urlfelt()->setText(address);
    Urlfelt()->setFocus(Qt::OtherFocusReason);
    // The check starts now rather than at the next tick.
    OpdaterTitelTimer_Action();
}

// ---- ciWindow ----

QString wVindueHenvisningsdokument::WindowTitle() const {
    return pWindowTitle;
}

void wVindueHenvisningsdokument::WindowTitle(const QString& title) {
    pWindowTitle = title;
    const QString shown = TitleForQt(title);
    if (shown != windowTitle()) {
        setWindowTitle(shown);
        RepaintTitleBar();
    }
    pApp.WindowChangesTitle(*this);
}

void wVindueHenvisningsdokument::RepaintTitleBar() {
    // Where the window draws its own title bar (Qt's decorations on Wayland), a new title shows
    // only with the window's next frame: ask for one now, not at the next change of content.
    if (isVisible())
        update();
}

void wVindueHenvisningsdokument::Show() {
    if (pState.Closed()) {
        return;
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

bool wVindueHenvisningsdokument::Empty() const {
    return !pHenvisning || pHenvisning->Url().isEmpty();
}

std::optional<FolderItem> wVindueHenvisningsdokument::Document() const {
    if (!pHenvisning) {
        return std::nullopt;
    }
    return pHenvisning->Dokument();
}

std::optional<FolderItem> wVindueHenvisningsdokument::ShortcutFile() const {
    if (!pHenvisning) {
        return std::nullopt;
    }
    return pHenvisning->ShortcutFile();
}

bool wVindueHenvisningsdokument::IsInFront() const {
    return pIsInFront;
}

bool wVindueHenvisningsdokument::Close() {
    if (pState.Closed()) {
        return true;
    }
    return close();
}

cHenvisning* wVindueHenvisningsdokument::Henvisning() const {
    return pHenvisning.get();
}

// ---- Presentation ----

void wVindueHenvisningsdokument::VisInfo(const QString& text, bool prominent) {
    pForm.ShowInfo(text, prominent, font());
    pInfoProminent = prominent;
    repaint();
}

void wVindueHenvisningsdokument::SkjulInfo() {
    Infomaerkat()->setVisible(false);
    repaint();
}

void wVindueHenvisningsdokument::VisBesked(const QString& message, const QString& explanation) {
    ShowSheet(LinkWindowSheets::Message(message, explanation));
}

MessageAnswer wVindueHenvisningsdokument::ShowSheet(const MessageSheet& sheet) {
    const auto waiting = pState.WaitingForAnswer();
    return Desktop::Current().Sheet(this, sheet);
}

void wVindueHenvisningsdokument::SaetKontroller() {
    ArkiverOgLukknap()->setEnabled(KanArkivereHenvisningsdokument(false));
    pForm.dragIcon->setEnabled(KanArkivereHenvisningsdokument(false));
    ShowModifiedMark();
    // Shortcuts obey the same state as the menus, so the front window refreshes them now.
    if (pIsInFront) {
        Event_EnableMenuItems();
    }
}

bool wVindueHenvisningsdokument::KanArkivereHenvisningsdokument(bool tell) {
    if (!pHenvisning) {
        return false;
    }
    if (!pHenvisning->Url().isEmpty() && pHenvisning->UrlErOk()) {
        return true;
    }
    if (tell) {
        ShowSheet(LinkWindowSheets::SaveError(pHenvisning->Url().isEmpty()));
    }
    return false;
}

void wVindueHenvisningsdokument::OpdaterTitelOgInfoEfterHenvisning() {
    if (!pHenvisning) {
        return;
    }
    const QString title = pHenvisning->Titel();
    if (!Equal(pWindowTitle, title)) {
        WindowTitle(title);
    }
    ShowModifiedMark();
    // Called twice a second: repaint only when the line really changes.
    if (pHenvisning->Viderestilling()) {
        const QString found = pHenvisning->UrlHvorTitlenErFundet();
        if (!Infomaerkat()->isVisibleTo(this) || pInfoProminent || Infomaerkat()->text() != found) {
            VisInfo(found, false);
        }
    } else if (Infomaerkat()->isVisibleTo(this)) {
        SkjulInfo();
    }
}

void wVindueHenvisningsdokument::ShowModifiedMark() {
    const bool modified = pHenvisning && !pHenvisning->Arkiveret() && !pHenvisning->Url().isEmpty();
    if (modified != isWindowModified()) {
        setWindowModified(modified);
        RepaintTitleBar();
    }
}

// ---- The background check ----

void wVindueHenvisningsdokument::Urlfelt_TextChange() {
    // Typing never waits: store the address, stop the check, follow with the button.
    if (!pHenvisning || Equal(pHenvisning->Url(), Urlfelt()->text())) {
        return;
    }
    pBackgroundCheck.Stop();
    const QString before = pHenvisning->Url();
    pHenvisning->Url(Urlfelt()->text());
    if (!Equal(before, pHenvisning->Url())) {
        pBackgroundCheck.AddressChanged();
    }
    SaetKontroller();
}

void wVindueHenvisningsdokument::OpdaterTitelTimer_Action() {
    if (MayAct(WindowAct::Tick) != WindowAnswer::Yes) {
        return;
    }
    // Start() waits out the pause after a failed check of the same address.
    if (!pHenvisning->FindesDokument() && !pHenvisning->ErTjekketPaaInternet() &&
        !pBackgroundCheck.IsRunning()) {
        pBackgroundCheck.Start();
    }
    pBackgroundCheck.ShowWheelWhileSlow(*HenterTitelVentehjul(), *this);
    OpdaterTitelOgInfoEfterHenvisning();
}

void wVindueHenvisningsdokument::TjekPaaInternet(const QString& note, bool reportFailure, bool force) {
    if (!pHenvisning) {
        return;
    }
    if (!note.isEmpty()) {
        HenterTitelVentehjul()->setVisible(true);
        VisInfo(note, true);
    }
    QString message;
    {
        // The link's check runs on a helper thread while this thread keeps painting.
        const auto checking = pState.Checking();
        cHenvisning* link = pHenvisning.get();
        message = pBlockingCheck.Run(
            [link, force](StopSignal* stop) { return link->TjekPaaInternet(force, stop); });
    }
    HenterTitelVentehjul()->setVisible(false);
    SkjulInfo();
    // A check the user stopped failed as the user wanted: nothing to tell.
    if (reportFailure && !message.isEmpty() && !pBlockingCheck.Stopped()) {
        VisBesked(Tekster::kTitleCouldNotBeFoundMessage(), message);
    }
    if (pBlockingCheck.TakeClose()) {
        // The close that stopped the check comes back once the command has let go of the window.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool wVindueHenvisningsdokument::FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl() {
    if (!pHenvisning->ErTjekketPaaInternet() && pHenvisning->UrlErOk()) {
        TjekPaaInternet(pHenvisning->FindesDokument() ? Tekster::kCheckUrlRedirectionLabel()
                                                      : Tekster::kGetTitleLabel(),
                        false, false);
    }
    if (!pHenvisning->Viderestilling()) {
        return true;
    }
    const QString found = pHenvisning->UrlHvorTitlenErFundet();
    switch (ShowSheet(LinkWindowSheets::Redirection(pHenvisning->FuldUrl(), found))) {
    case MessageAnswer::Action:
        pHenvisning->Url(found);
        pBackgroundCheck.AddressChanged();
        Urlfelt()->setText(pHenvisning->Url());
        SaetKontroller();
        return true;
    case MessageAnswer::Cancel:
        return false;
    case MessageAnswer::Alternate:
    case MessageAnswer::SecondAlternate:
    case MessageAnswer::Other:
        return true;
    }
    return true;
}

bool wVindueHenvisningsdokument::_EditGetTitle_Action() {
    TjekPaaInternet(Tekster::kGetTitleLabel(), true, true);
    return true;
}

// ---- Saving and closing ----

void wVindueHenvisningsdokument::ArkiverHenvisningsdokument(const std::optional<FolderItem>& file) {
    if (!KanArkivereHenvisningsdokument(true)) {
        return;
    }
    // A file that gave no address is not replaced unasked: the save dialog offers it instead. A
    // shortcut that cannot take the address without loss says so first.
    if (!pHenvisning->SavesInPlace() && !file) {
        if (pHenvisning->WriteBackRefusal()) {
            const auto waiting = pState.WaitingForAnswer();
            TellSaveFailure(pHenvisning->WriteBackRefusal());
        }
        ArkiverHenvisningsdokumentSom();
        return;
    }
    if (FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl()) {
        std::optional<FileError> error;
        {
            const auto waiting = pState.WaitingForAnswer(); // a failed write is told while input waits
            error = pHenvisning->Arkiver(file);
            TellSaveFailure(error);
        }
        if (pHenvisning->Arkiveret()) {
            OpdaterTitelOgInfoEfterHenvisning();
        } else if (error && error->cause == FileError::Cause::CannotUpdateWithoutLoss) {
            // The file changed on disk into one Pindlo cannot write back into: another may serve.
            ArkiverHenvisningsdokumentSom();
        }
    }
}

void wVindueHenvisningsdokument::ArkiverHenvisningsdokumentSom() {
    if (!KanArkivereHenvisningsdokument(true)) {
        return;
    }
    // No background check runs while the dialogs are up.
    pBackgroundCheck.StopTimer();
    pBackgroundCheck.Stop();
    pBlockingCheck.Reset();
    if (FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl()) {
        // An address that "Use Redirected" has just set is checked now, for the suggestion;
        // not the address whose check the user has just stopped.
        if (!pBlockingCheck.Stopped()) {
            TjekPaaInternet(Tekster::kGetTitleLabel(), false, false);
        }
        const QString suggestion = pHenvisning->Navneforslag();
        if (!suggestion.isEmpty()) {
            OpdaterTitelOgInfoEfterHenvisning();
        }
        // A document keeps its own format unless the user picks another type.
        const SaveDialog dialog = LinkWindowSheets::SaveAs(
            suggestion, pHenvisning->SavesInPlace() ? std::nullopt : pHenvisning->Dokument(),
            pHenvisning->SavesInPlace() ? pHenvisning->DocumentFormat() : LinkFormatId::Html);
        std::optional<SaveChoice> choice;
        {
            const auto waiting = pState.WaitingForAnswer();
            choice = Desktop::Current().ChooseFileAndTypeToSave(this, dialog);
        }
        if (choice) {
            {
                const auto waiting = pState.WaitingForAnswer();
                TellSaveFailure(pHenvisning->Arkiver(FolderItem(choice->path),
                                                     LinkWindowSheets::SavedFormat(choice->type)));
            }
            if (pHenvisning->Arkiveret()) {
                OpdaterTitelOgInfoEfterHenvisning();
            }
        }
    }
    pBackgroundCheck.StartTimer();
}

void wVindueHenvisningsdokument::ArkiverOgLukknap_Action() {
    if (MayAct(WindowAct::SaveAndClose) != WindowAnswer::Yes) {
        return;
    }
    ArkiverHenvisningsdokument();
    if (pHenvisning->Arkiveret()) {
        ciWindowNotifications& app = pApp;
        if (close()) {
            app.NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument();
        }
    }
}

bool wVindueHenvisningsdokument::Event_CancelClose(bool /*quitting*/) {
    // Quitting asks the same question as closing one window.
    if (!pHenvisning || pHenvisning->Arkiveret()) {
        return false;
    }
    switch (ShowSheet(LinkWindowSheets::SaveBeforeClose(pHenvisning->FindesDokument()))) {
    case MessageAnswer::Action:
        ArkiverHenvisningsdokument();
        return !pHenvisning->Arkiveret();
    case MessageAnswer::Cancel:
        return true;
    case MessageAnswer::Alternate:
    case MessageAnswer::SecondAlternate:
    case MessageAnswer::Other:
        return false;
    }
    return false;
}

void wVindueHenvisningsdokument::Event_Close() {
    pBackgroundCheck.Stop();
    pBackgroundCheck.StopTimer();
    pApp.WindowIsClosed(*this);
}

void wVindueHenvisningsdokument::closeEvent(QCloseEvent* event) {
    switch (MayAct(WindowAct::Close)) {
    case WindowAnswer::AlreadyClosed:
        event->accept();
        return;
    case WindowAnswer::AfterCheck:
        // A close while the window waits for a check stops the check; the close is carried
        // out when the check has returned.
        pBlockingCheck.StopForClose();
        event->ignore();
        return;
    case WindowAnswer::No:
        // A close that arrives while this window waits for a sheet or a dialog (Quit chosen in
        // another window) must not tear it down under them: they are still on the stack.
        event->ignore();
        return;
    case WindowAnswer::Yes:
        break;
    }
    bool stay = false;
    {
        const auto asking = pState.AskingToClose();
        stay = Event_CancelClose(false);
    }
    if (stay) {
        event->ignore();
        return;
    }
    pState.MarkClosed();
    Event_Close();
    event->accept();
    // The application lets go of the window in WindowIsClosed; the window ends itself.
    deleteLater();
}

// ---- Activation and menus ----

void wVindueHenvisningsdokument::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Layout();
    }
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Event_Activate();
        } else {
            Event_Deactivate();
        }
    }
    QMainWindow::changeEvent(event);
}

void wVindueHenvisningsdokument::Event_Activate() {
    pIsInFront = true;
    Event_EnableMenuItems();
}

void wVindueHenvisningsdokument::Event_Deactivate() {
    pIsInFront = false;
}

bool wVindueHenvisningsdokument::_FileSave_Action() {
    ArkiverHenvisningsdokument();
    return true;
}

bool wVindueHenvisningsdokument::_FileClose_Action() {
    close();
    return true;
}

bool wVindueHenvisningsdokument::_FileSaveAs_Action() {
    ArkiverHenvisningsdokumentSom();
    return true;
}

bool wVindueHenvisningsdokument::_EditOpenInBrowser_Action() {
    Desktop::Current().OpenInBrowser(pHenvisning->FuldUrl());
    return true;
}

} // namespace pindlo
