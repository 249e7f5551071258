#pragma once
// The one kind of document window: shows and edits one link. It checks the typed address
// in the background, shows the page's title, and saves, closes and serves its menu commands.

#include "BackgroundCheck.h"
#include "BlockingCheck.h"
#include "Desktop.h"
#include "FolderItem.h"
#include "LinkWindowForm.h"
#include "WindowState.h"
#include "WindowTiming.h"
#include "ciWindow.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pindlo {

class cHenvisning;
class cProgressWheel;
class ciMenuBar;
class ciWindowNotifications;

class wVindueHenvisningsdokument : public QMainWindow, public ciWindow {
    Q_OBJECT
public:
    // Builds the window for `document` (or a new link), shows it and registers it through
    // `app`. When the document cannot be read, the window closes itself before returning.
    // The window deletes itself (later) once it has closed. `timing` is the application's
    // unless a test drives the tick and the clock.
    wVindueHenvisningsdokument(const std::optional<FolderItem>& document, ciWindowNotifications& app,
                               ciMenuBar& menuBar, const WindowTiming& timing = {});
    // The same for a link already read; the application reads first and builds a window only
    // for a file that opened.
    wVindueHenvisningsdokument(std::unique_ptr<cHenvisning> link, ciWindowNotifications& app,
                               ciMenuBar& menuBar, const WindowTiming& timing = {});
    ~wVindueHenvisningsdokument() override;

    // ciWindow
    QString WindowTitle() const override;
    void Show() override;
    bool Empty() const override;
    std::optional<FolderItem> Document() const override;
    std::optional<FolderItem> ShortcutFile() const override;
    bool IsInFront() const override;
    bool Close() override;

    // The menu refresh for this window while it is in front: FileSave, FileSaveAs,
    // EditGetTitle, EditOpenInBrowser follow the link's state.
    void Event_EnableMenuItems();

    // The link (nullptr only after a failed open).
    cHenvisning* Henvisning() const;

    // The controls, for whoever needs to look at them (tests among them).
    QLineEdit* Urlfelt() const { return pForm.urlField; }
    QLabel* Urlmaerkat() const { return pForm.urlLabel; }
    cProgressWheel* HenterTitelVentehjul() const { return pForm.wheel; }
    // The information line: read-only text that can be selected and read by a screen reader.
    QLineEdit* Infomaerkat() const { return pForm.info; }
    QPushButton* ArkiverOgLukknap() const { return pForm.saveAndCloseButton; }
    const QTimer& OpdaterTitelTimer() const { return pBackgroundCheck.OpdaterTitelTimer(); }
    // True while the background check runs.
    bool IsUpdateTitleThreadRunning() const { return pBackgroundCheck.IsRunning(); }
    // The pauses between failed background checks of the same address.
    CheckBackoff& BackgroundCheckBackoff() { return pBackgroundCheck.Backoff(); }

    void WindowTitle(const QString& title);
    void VisInfo(const QString& text, bool prominent);
    void SkjulInfo();
    void VisBesked(const QString& message, const QString& explanation);
    void SaetKontroller();
    bool KanArkivereHenvisningsdokument(bool tell);
    void OpdaterTitelOgInfoEfterHenvisning();

    // Takes `address` as if the user had typed it into the field, and checks it at once.
    void TakeAddress(const QString& address);

    // The synchronous check: the wheel and the note show while it runs; a failure is
    // reported when asked for.
    void TjekPaaInternet(const QString& note, bool reportFailure, bool force);
    bool FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl();

    void ArkiverHenvisningsdokument(const std::optional<FolderItem>& file = std::nullopt);
    void ArkiverHenvisningsdokumentSom();
    bool Event_CancelClose(bool quitting);

    bool _FileSave_Action();
    bool _FileClose_Action();
    bool _FileSaveAs_Action();
    bool _EditGetTitle_Action();
    bool _EditOpenInBrowser_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _CreateControls0();
    // Sizes the controls and the window for the current font and texts.
    void Layout();
    // The title bar's modified mark: on while the link holds an address that is not saved.
    void ShowModifiedMark();
    // A new frame for a changed title or modified mark.
    void RepaintTitleBar();
    void AddMenuHandlers();
    void Urlfelt_TextChange();
    void OpdaterTitelTimer_Action();
    void ArkiverOgLukknap_Action();
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();
    // The one question every entry point asks: may the window act now, and how?
    WindowAnswer MayAct(WindowAct act) const;
    // Shows a sheet on this window while the window counts as waiting for an answer.
    MessageAnswer ShowSheet(const MessageSheet& sheet);

    ciWindowNotifications& pApp;
    ciMenuBar& pMenuBar;
    std::unique_ptr<cHenvisning> pHenvisning;
    bool pIsInFront = false;
    WindowState pState; // what the window is busy with; see MayAct

    LinkWindowForm pForm;
    BackgroundCheck pBackgroundCheck; // the timer OpdaterTitelTimer and the worker OpdaterTitelTraad
    BlockingCheck pBlockingCheck;     // Get Title and the checks before saving

    QString pWindowTitle;        // the title as set, before Qt's "[*]" escaping
    bool pInfoProminent = false; // the style the information line shows now
};

} // namespace pindlo
