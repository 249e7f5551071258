#pragma once
// The one kind of document window: shows and edits one link. It checks the typed address
// in the background, shows the page's title, and saves, closes and serves its menu commands.

#include "CheckBackoff.h"
#include "Desktop.h"
#include "FolderItem.h"
#include "StopSignal.h"
#include "ciWindow.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace pindlo {

class cHenvisning;
class cOpdaterTitelTraad;
class cVentehjul;
class ciMenuBar;
class ciWindowNotifications;

class wVindueHenvisningsdokument : public QMainWindow, public ciWindow {
    Q_OBJECT
public:
    // Builds the window for `document` (or a new link), shows it and registers it through
    // `app`. When the document cannot be read, the window closes itself before returning.
    // The window deletes itself (later) once it has closed.
    wVindueHenvisningsdokument(const std::optional<FolderItem>& document, ciWindowNotifications& app,
                               ciMenuBar& menuBar);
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
    QLineEdit* Urlfelt() const { return pUrlfelt; }
    QLabel* Urlmaerkat() const { return pUrlmaerkat; }
    cVentehjul* HenterTitelVentehjul() const { return pHenterTitelVentehjul; }
    // The information line: read-only text that can be selected and read by a screen reader.
    QLineEdit* Infomaerkat() const { return pInfomaerkat; }
    QPushButton* ArkiverOgLukknap() const { return pArkiverOgLukknap; }
    const QTimer& OpdaterTitelTimer() const { return pOpdaterTitelTimer; }
    // True while the background check runs.
    bool OpdaterTitelTraadKoerer() const;
    // The pauses between failed background checks of the same address.
    CheckBackoff& BackgroundCheckBackoff() { return pTjekPause; }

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void _CreateControls0();
    void Layout();
    // Sizes the controls and the window for the current font and texts.
    void FitToFont();
    void MarkAccessKeys();
    void DescribeForAssistiveTools();
    // The title bar's modified mark: on while the link holds an address that is not saved.
    void ShowModifiedMark();
    // Whether a drag carries what the window takes (an address, files) rather than text for the field.
    bool TakesDrop(const QMimeData* data) const;
    void AddMenuHandlers();
    void Urlfelt_TextChange();
    void OpdaterTitelTimer_Action();
    void ArkiverOgLukknap_Action();
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();
    // Runs the link's check on a helper thread while this thread keeps painting.
    QString TjekUdenAtFryse(bool force);
    // The wheel turns while a background check has run for more than half a second.
    void VisHjulUnderBaggrundstjek();
    // A menu command runs only in the front window that is free to take it.
    bool KanTageImodKommando() const;
    // Shows a sheet on this window while the window counts as waiting for an answer.
    MessageAnswer VisSheet(const MessageSheet& sheet);

    ciWindowNotifications& pApp;
    ciMenuBar& pMenuBar;
    std::unique_ptr<cHenvisning> pHenvisning;
    bool pIsInFront = false;

    QWidget* pIndhold = nullptr;
    QLineEdit* pUrlfelt = nullptr;
    QLabel* pUrlmaerkat = nullptr;
    cVentehjul* pHenterTitelVentehjul = nullptr;
    QLineEdit* pInfomaerkat = nullptr;
    QPushButton* pArkiverOgLukknap = nullptr;
    QTimer pOpdaterTitelTimer;
    std::unique_ptr<cOpdaterTitelTraad> pOpdaterTitelTraad;
    CheckBackoff pTjekPause;
    QElapsedTimer pBaggrundstjekStartet; // when the worker's current run began
    StopSignal pSynkronStop;             // Escape or a close stops the synchronous check
    bool pLukEfterTjek = false;          // a close came while the synchronous check ran

    QString pTitel;              // the title as set, before Qt's "[*]" escaping
    bool pInfoProminent = false; // the style the information line shows now
    bool pSynkrontTjek = false;  // a synchronous check runs (a nested event loop is on the stack)
    int pVenterPaaSvar = 0;      // sheets and dialogs of this window now waiting for the user
    bool pSpoergerOmLukning = false;
    bool pLukket = false;
};

} // namespace pindlo
