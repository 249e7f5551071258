#include "wVindueHenvisningsdokument.h"

#include "AccessKeys.h"
#include "Desktop.h"
#include "FileErrorMessage.h"
#include "FileType.h"
#include "SafeText.h"
#include "Tekster.h"
#include "TextRules.h"
#include "WaitingInputFilter.h"
#include "WebAddress.h"
#include "cHenvisning.h"
#include "cOpdaterTitelTraad.h"
#include "cVentehjul.h"
#include "ciMenuBar.h"
#include "ciWindowNotifications.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace pindlo {

namespace {

// The content area: 587 × 87 at first at the standard font; only the width can change.
constexpr int kStartBredde = 587;
constexpr int kMindsteBredde = 400;
constexpr int kStoersteBredde = 32000;

// The arrangement at the standard font. A larger font, a scale factor or a longer translation
// only ever makes a control larger than this, never smaller, so nothing is cut.
constexpr QMargins kMargins(20, 14, 20, 20);
constexpr int kColumnSpacing = 12;
constexpr int kRowSpacing = 11;
constexpr QSize kLabelSize(55, 20);
constexpr int kFieldHeight = 22;
constexpr QSize kButtonSize(113, 20);
constexpr int kInfoHeight = 20;

// Both markers are found in the text as looked up, so an address that itself contains
// "^2" is never mistaken for the second marker.
QString UdfyldForklaring(QString tekst, const QString& indtastet, const QString& viderestillet) {
    const qsizetype et = tekst.indexOf(QStringLiteral("^1"));
    const qsizetype to = tekst.indexOf(QStringLiteral("^2"));
    auto udskift = [&tekst](qsizetype at, const QString& value) {
        if (at >= 0) {
            tekst.replace(at, 2, value);
        }
    };
    if (to > et) {
        udskift(to, viderestillet);
        udskift(et, indtastet);
    } else {
        udskift(et, indtastet);
        udskift(to, viderestillet);
    }
    return tekst;
}

// Qt reads "[*]" in a window title as the modified marker; doubling it shows it as typed.
// Line breaks and direction controls from a page or a file name are shown as spaces. The
// marker of our own at the end is where Qt shows "*" while the link is not saved.
QString TitelTilQt(const QString& titel) {
    return ShownSafely(titel).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
           QStringLiteral("[*]");
}

QFont LilleSystemskrift(const QFont& system) {
    const QFont lille = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    if (lille.pointSizeF() > 0 && system.pointSizeF() > 0 && lille.pointSizeF() < system.pointSizeF()) {
        return lille;
    }
    // The small system font is 11 points where the standard one is 13.
    QFont skrift = system;
    if (system.pointSizeF() > 0) {
        skrift.setPointSizeF(system.pointSizeF() * 11.0 / 13.0);
    } else {
        skrift.setPixelSize(std::max(1, system.pixelSize() * 11 / 13));
    }
    return skrift;
}

// Counts a sheet or dialog of the window for as long as it waits for the user.
class VenterPaaSvar {
public:
    explicit VenterPaaSvar(int& venter) : pVenter(venter) { ++pVenter; }
    ~VenterPaaSvar() { --pVenter; }
    VenterPaaSvar(const VenterPaaSvar&) = delete;
    VenterPaaSvar& operator=(const VenterPaaSvar&) = delete;

private:
    int& pVenter;
};

} // namespace

wVindueHenvisningsdokument::wVindueHenvisningsdokument(const std::optional<FolderItem>& document,
                                                       ciWindowNotifications& app, ciMenuBar& menuBar)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      pApp(app), pMenuBar(menuBar) {
    _CreateControls0();

    pHenvisning = std::make_unique<cHenvisning>(document);
    if (const std::optional<FileError>& error = pHenvisning->OpenError())
        TellOpenFailure(*error);
    pOpdaterTitelTraad = std::make_unique<cOpdaterTitelTraad>(*pHenvisning);
    // Queued: the worker reports from its own thread. A failure of an address the user has
    // replaced meanwhile does not hold back the new one.
    connect(pOpdaterTitelTraad.get(), &cOpdaterTitelTraad::CheckFailed, this,
            [this](const QString& address, bool lasting) {
                if (pHenvisning && Equal(address, pHenvisning->Url())) {
                    pTjekPause.Failed(lasting);
                }
            });
    pUrlfelt->setText(pHenvisning->Url());
    OpdaterTitelOgInfoEfterHenvisning();
    SaetKontroller();
    show();
    pApp.WindowIsOpened(*this);

    if (pHenvisning->FejlVedAabning()) {
        // The user has been told; without a link the close is never refused.
        pOpdaterTitelTraad.reset();
        pHenvisning.reset();
        close();
    }
}

wVindueHenvisningsdokument::~wVindueHenvisningsdokument() {
    pOpdaterTitelTimer.stop();
    pOpdaterTitelTraad.reset(); // stops the check and waits for its end
}

void wVindueHenvisningsdokument::_CreateControls0() {
    auto* bar = new QMenuBar(this);
    for (QMenu* menu : pMenuBar.Menus()) {
        bar->addMenu(menu);
    }
    setMenuBar(bar);

    pIndhold = new QWidget(this);
    setCentralWidget(pIndhold);

    pUrlfelt = new QLineEdit(pIndhold);
    pUrlfelt->setObjectName(QStringLiteral("Urlfelt"));
    // No limit of its own: an address read from a file or a redirection is shown and saved whole.
    pUrlfelt->setMaxLength(std::numeric_limits<int>::max());

    pUrlmaerkat = new QLabel(Tekster::kWindowLabelUrl(), pIndhold);
    pUrlmaerkat->setObjectName(QStringLiteral("Urlmaerkat"));
    pUrlmaerkat->setAlignment(Qt::AlignCenter);
    pUrlmaerkat->setTextFormat(Qt::PlainText);
    pUrlmaerkat->setBuddy(pUrlfelt); // names the field for screen readers; its access key focuses it

    pHenterTitelVentehjul = new cVentehjul(pIndhold);
    pHenterTitelVentehjul->setObjectName(QStringLiteral("HenterTitelVentehjul"));
    pHenterTitelVentehjul->hide();

    // Read-only text rather than a label: the address can be selected and copied, and a screen
    // reader reads it as text. It is not in the tab chain, which stays field → button.
    pInfomaerkat = new QLineEdit(QStringLiteral("\u2026"), pIndhold);
    pInfomaerkat->setObjectName(QStringLiteral("Infomaerkat"));
    pInfomaerkat->setReadOnly(true);
    pInfomaerkat->setFrame(false);
    pInfomaerkat->setFocusPolicy(Qt::ClickFocus);
    QPalette infoPalette = pInfomaerkat->palette();
    infoPalette.setBrush(QPalette::Base, infoPalette.brush(QPalette::Window));
    pInfomaerkat->setPalette(infoPalette);
    pInfomaerkat->hide();

    pArkiverOgLukknap = new QPushButton(Tekster::kWindowButtonSaveAndClose(), pIndhold);
    pArkiverOgLukknap->setObjectName(QStringLiteral("ArkiverOgLukknap"));
    pArkiverOgLukknap->setDefault(true);
    pArkiverOgLukknap->setEnabled(false);

    setTabOrder(pUrlfelt, pArkiverOgLukknap);
    MarkAccessKeys();
    DescribeForAssistiveTools();

    connect(pUrlfelt, &QLineEdit::textChanged, this, [this] { Urlfelt_TextChange(); });
    // A main window has no default-button handling of its own: Return in the field presses it.
    connect(pUrlfelt, &QLineEdit::returnPressed, this, [this] {
        if (pArkiverOgLukknap->isEnabled()) {
            pArkiverOgLukknap->click();
        }
    });
    connect(pArkiverOgLukknap, &QPushButton::clicked, this, [this] { ArkiverOgLukknap_Action(); });

    pOpdaterTitelTimer.setInterval(500);
    connect(&pOpdaterTitelTimer, &QTimer::timeout, this, [this] { OpdaterTitelTimer_Action(); });
    pOpdaterTitelTimer.start();

    AddMenuHandlers();

    // Addresses and files dropped anywhere on the window; the field sees drops first.
    setAcceptDrops(true);
    pUrlfelt->installEventFilter(this);
    Layout();
    FitToFont();
    resize(std::max(kStartBredde, minimumWidth()), minimumHeight());
}

void wVindueHenvisningsdokument::Layout() {
    // Label and field on the first row; wheel, information line and button on the second. The
    // field and the information line take up the width; the button keeps its margin to the right.
    auto* grid = new QGridLayout(pIndhold);
    grid->setContentsMargins(kMargins);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(kRowSpacing);
    grid->addWidget(pUrlmaerkat, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(pUrlfelt, 0, 1, 1, 2);
    grid->addWidget(pHenterTitelVentehjul, 1, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(pInfomaerkat, 1, 1, Qt::AlignVCenter);
    grid->addWidget(pArkiverOgLukknap, 1, 2, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    // The wheel and the information line come and go; the window must not change size with them.
    for (QWidget* control :
         {static_cast<QWidget*>(pHenterTitelVentehjul), static_cast<QWidget*>(pInfomaerkat)}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    pHenterTitelVentehjul->setFixedSize(pHenterTitelVentehjul->sizeHint());
}

void wVindueHenvisningsdokument::FitToFont() {
    if (pIndhold == nullptr || pIndhold->layout() == nullptr) {
        return; // a style change while the controls are being made
    }
    const auto atLeast = [](QSize standard, QSize needed) { return standard.expandedTo(needed); };
    pUrlmaerkat->setFixedSize(atLeast(kLabelSize, pUrlmaerkat->minimumSizeHint()));
    pUrlfelt->setFixedHeight(std::max(kFieldHeight, pUrlfelt->minimumSizeHint().height()));
    // The button's text needs its line plus the frame; the style's own height hint adds padding
    // that the standard layout never had room for.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pArkiverOgLukknap);
    const QSize buttonText(pArkiverOgLukknap->sizeHint().width(),
                           pArkiverOgLukknap->fontMetrics().height() + 2 * frame);
    pArkiverOgLukknap->setFixedSize(atLeast(kButtonSize, buttonText));
    // The prominent style uses the window's font, the larger of the two.
    QLineEdit probe;
    probe.setFont(font());
    probe.setFrame(false);
    pInfomaerkat->setFixedHeight(std::max(kInfoHeight, probe.minimumSizeHint().height()));

    QLayout* grid = pIndhold->layout();
    grid->activate();
    const QSize content = grid->minimumSize();
    const int width = std::max(kMindsteBredde, content.width());
    pIndhold->setMinimumSize(width, content.height());
    pIndhold->setMaximumSize(kStoersteBredde, content.height());
    const int menuHoejde = menuBar()->sizeHint().height();
    setMinimumSize(width, content.height() + menuHoejde);
    setMaximumSize(kStoersteBredde, content.height() + menuHoejde);
}

void wVindueHenvisningsdokument::MarkAccessKeys() {
    QSet<QChar> taken = AccessKeys::OfMenus(pMenuBar.Menus());
    pUrlmaerkat->setText(AccessKeys::Mark(pUrlmaerkat->text(), taken));
    pArkiverOgLukknap->setText(AccessKeys::Mark(pArkiverOgLukknap->text(), taken));
}

void wVindueHenvisningsdokument::DescribeForAssistiveTools() {
    // The field's name is its label's text, through the buddy; the label and the button are named
    // by their own texts.
    pUrlmaerkat->setAccessibleDescription(Tekster::kWindowLabelUrlDescription());
    pUrlfelt->setAccessibleDescription(Tekster::kWindowFieldUrlDescription());
    pArkiverOgLukknap->setAccessibleDescription(Tekster::kWindowButtonSaveAndCloseDescription());
    pInfomaerkat->setAccessibleName(Tekster::kWindowInfoName());
    pInfomaerkat->setAccessibleDescription(Tekster::kWindowInfoDescription());
    pHenterTitelVentehjul->setAccessibleName(Tekster::kWindowWheelName());
    pHenterTitelVentehjul->setAccessibleDescription(Tekster::kWindowWheelDescription());
}

bool wVindueHenvisningsdokument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pUrlfelt) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // An address or files dropped on the field are the window's; text from elsewhere, or
            // dragged within the field, is the field's own business.
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() != pUrlfelt && TakesDrop(drop->mimeData())) {
                if (event->type() == QEvent::Drop) {
                    dropEvent(drop);
                } else {
                    drop->acceptProposedAction();
                }
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            // The menu bar takes the focus for a moment when a menu opens with the keyboard
            // (Alt+E); the field would drop its selection then, and Cut and Copy would have nothing
            // to act on. It loses the focus as it does to the menu itself, keeping the selection.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
                QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
                QCoreApplication::sendEvent(pUrlfelt, &toMenu);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool wVindueHenvisningsdokument::TakesDrop(const QMimeData* data) const {
    if (data == nullptr || !pHenvisning || pSynkrontTjek || pVenterPaaSvar > 0 || pLukket) {
        return false;
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile() || WebAddress::Is(url.toString())) {
                return true;
            }
        }
        return false;
    }
    return data->hasText() && WebAddress::Is(data->text());
}

void wVindueHenvisningsdokument::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void wVindueHenvisningsdokument::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void wVindueHenvisningsdokument::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!TakesDrop(data)) {
        return;
    }
    QString address;
    QStringList files;
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                files << url.toLocalFile();
            } else if (address.isEmpty() && WebAddress::Is(url.toString())) {
                address = url.toString();
            }
        }
    } else {
        address = Trimmed(data->text());
    }
    event->acceptProposedAction();
    if (!address.isEmpty()) {
        TakeAddress(address);
    }
    if (!files.isEmpty()) {
        pApp.OpenDroppedFiles(files);
    }
}

void wVindueHenvisningsdokument::TakeAddress(const QString& address) {
    if (!pHenvisning) {
        return;
    }
    pUrlfelt->setText(address);
    pUrlfelt->setFocus(Qt::OtherFocusReason);
    // The check starts now rather than at the next tick.
    OpdaterTitelTimer_Action();
}

namespace {

// What a window command needs of the window to be enabled, as the window decides at each refresh.
enum class WindowCondition {
    None,     // nothing: the table's auto-enable flag decides
    CanSave,  // the link can be saved
    ValidUrl, // the link's address is valid
};

// The commands the front window carries out: its handler and when it enables the entry.
struct WindowHandler {
    Command command;
    bool (wVindueHenvisningsdokument::*action)();
    WindowCondition enabledWhen;
};

constexpr WindowHandler kWindowHandlers[] = {
    {Command::FileClose, &wVindueHenvisningsdokument::_FileClose_Action, WindowCondition::None},
    {Command::FileSave, &wVindueHenvisningsdokument::_FileSave_Action, WindowCondition::CanSave},
    {Command::FileSaveAs, &wVindueHenvisningsdokument::_FileSaveAs_Action, WindowCondition::CanSave},
    {Command::EditGetTitle, &wVindueHenvisningsdokument::_EditGetTitle_Action, WindowCondition::ValidUrl},
    {Command::EditOpenInBrowser, &wVindueHenvisningsdokument::_EditOpenInBrowser_Action,
     WindowCondition::ValidUrl},
};

// The window enables exactly the commands the table says it enables.
constexpr bool WindowEnablesItsRows() {
    for (const WindowHandler& handler : kWindowHandlers) {
        const bool enables = handler.enabledWhen != WindowCondition::None;
        if (enables != (RowOf(handler.command).enabling == CommandEnabling::FrontWindow))
            return false;
    }
    return true;
}

static_assert(ServesExactly(kWindowHandlers, CommandHandler::FrontWindow),
              "every command the table gives the front window has one handler here");
static_assert(WindowEnablesItsRows(), "the window enables the commands the table says it enables");

} // namespace

void wVindueHenvisningsdokument::AddMenuHandlers() {
    for (const WindowHandler& handler : kWindowHandlers) {
        // Every window connects the same action; only the front one acts.
        connect(pMenuBar.Action(handler.command), &QAction::triggered, this, [this, action = handler.action] {
            if (KanTageImodKommando()) {
                (this->*action)();
            }
        });
    }
    for (QMenu* menu : pMenuBar.Menus()) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (pIsInFront) {
                Event_EnableMenuItems();
            }
        });
    }
}

bool wVindueHenvisningsdokument::KanTageImodKommando() const {
    return pIsInFront && pHenvisning && !pSynkrontTjek && pVenterPaaSvar == 0 && !pSpoergerOmLukning &&
           !pLukket;
}

// ---- ciWindow ----

QString wVindueHenvisningsdokument::WindowTitle() const {
    return pTitel;
}

void wVindueHenvisningsdokument::WindowTitle(const QString& title) {
    pTitel = title;
    setWindowTitle(TitelTilQt(title));
    pApp.WindowChangesTitle(*this);
}

void wVindueHenvisningsdokument::Show() {
    if (pLukket) {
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
    if (pLukket) {
        return true;
    }
    return close();
}

cHenvisning* wVindueHenvisningsdokument::Henvisning() const {
    return pHenvisning.get();
}

bool wVindueHenvisningsdokument::OpdaterTitelTraadKoerer() const {
    return pOpdaterTitelTraad && pOpdaterTitelTraad->isRunning();
}

// ---- Presentation ----

void wVindueHenvisningsdokument::VisInfo(const QString& text, bool prominent) {
    pInfomaerkat->setText(text);
    pInfomaerkat->setCursorPosition(0);
    pInfomaerkat->setFont(prominent ? font() : LilleSystemskrift(font()));
    // Dimmed by colour, not by disabling: disabled text is hard to read and a screen reader
    // passes it over.
    QPalette palette = pInfomaerkat->palette();
    palette.setBrush(QPalette::Text,
                     palette.brush(prominent ? QPalette::WindowText : QPalette::PlaceholderText));
    pInfomaerkat->setPalette(palette);
    pInfoProminent = prominent;
    pInfomaerkat->setVisible(true);
    repaint();
}

void wVindueHenvisningsdokument::SkjulInfo() {
    pInfomaerkat->setVisible(false);
    repaint();
}

void wVindueHenvisningsdokument::VisBesked(const QString& message, const QString& explanation) {
    MessageSheet sheet;
    sheet.icon = MessageIcon::Caution;
    sheet.message = message;
    sheet.explanation = explanation;
    sheet.actionCaption = Tekster::kOkCaption();
    VisSheet(sheet);
}

MessageAnswer wVindueHenvisningsdokument::VisSheet(const MessageSheet& sheet) {
    const VenterPaaSvar venter(pVenterPaaSvar);
    return Desktop::Current().Sheet(this, sheet);
}

void wVindueHenvisningsdokument::SaetKontroller() {
    pArkiverOgLukknap->setEnabled(KanArkivereHenvisningsdokument(false));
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
    MessageSheet sheet;
    sheet.icon = MessageIcon::Caution;
    sheet.message = Tekster::kSaveError();
    sheet.actionCaption = Tekster::kSaveErrorButtonCaption();
    if (!pHenvisning->Url().isEmpty()) {
        if (pHenvisning->UrlErOk()) {
            return true;
        }
        if (tell) {
            sheet.explanation = Tekster::kSaveErrorWrongUrl();
            VisSheet(sheet);
        }
        return false;
    }
    if (tell) {
        sheet.explanation =
            QStringLiteral("There is nu URL (web address). Please enter a URL to save the link.");
        VisSheet(sheet);
    }
    return false;
}

void wVindueHenvisningsdokument::OpdaterTitelOgInfoEfterHenvisning() {
    if (!pHenvisning) {
        return;
    }
    const QString titel = pHenvisning->Titel();
    if (!Equal(pTitel, titel)) {
        WindowTitle(titel);
    }
    ShowModifiedMark();
    // Called twice a second: repaint only when the line really changes.
    if (pHenvisning->Viderestilling()) {
        const QString fundet = pHenvisning->UrlHvorTitlenErFundet();
        if (!pInfomaerkat->isVisibleTo(this) || pInfoProminent || pInfomaerkat->text() != fundet) {
            VisInfo(fundet, false);
        }
    } else if (pInfomaerkat->isVisibleTo(this)) {
        SkjulInfo();
    }
}

void wVindueHenvisningsdokument::ShowModifiedMark() {
    setWindowModified(pHenvisning && !pHenvisning->Arkiveret() && !pHenvisning->Url().isEmpty());
}

// ---- The background check ----

void wVindueHenvisningsdokument::Urlfelt_TextChange() {
    // Typing never waits: store the address, stop the check, follow with the button.
    if (!pHenvisning || Equal(pHenvisning->Url(), pUrlfelt->text())) {
        return;
    }
    pOpdaterTitelTraad->Stop();
    const QString foer = pHenvisning->Url();
    pHenvisning->Url(pUrlfelt->text());
    if (!Equal(foer, pHenvisning->Url())) {
        pTjekPause.Reset();
    }
    SaetKontroller();
}

void wVindueHenvisningsdokument::OpdaterTitelTimer_Action() {
    // A synchronous check shows its own note; the tick waits until it has ended.
    if (!pHenvisning || pSynkrontTjek) {
        return;
    }
    if (!pHenvisning->FindesDokument() && !pHenvisning->ErTjekketPaaInternet() &&
        !pOpdaterTitelTraad->isRunning() && pTjekPause.MayStart()) {
        pOpdaterTitelTraad->Start();
        pBaggrundstjekStartet.start();
    }
    VisHjulUnderBaggrundstjek();
    OpdaterTitelOgInfoEfterHenvisning();
}

void wVindueHenvisningsdokument::VisHjulUnderBaggrundstjek() {
    // A quick check shows nothing; a slow one turns the wheel, without a note: its failures
    // stay silent.
    const bool langsom = pOpdaterTitelTraad->isRunning() && pBaggrundstjekStartet.isValid() &&
                         pBaggrundstjekStartet.hasExpired(500);
    if (pHenterTitelVentehjul->isVisibleTo(this) != langsom) {
        pHenterTitelVentehjul->setVisible(langsom);
    }
}

QString wVindueHenvisningsdokument::TjekUdenAtFryse(bool force) {
    QString besked;
    cHenvisning* henvisning = pHenvisning.get();
    StopSignal* stop = &pSynkronStop;
    stop->Reset();
    std::unique_ptr<QThread> hjaelper(QThread::create(
        [henvisning, force, stop, &besked] { besked = henvisning->TjekPaaInternet(force, stop); }));
    QEventLoop loekke;
    connect(hjaelper.get(), &QThread::finished, &loekke, &QEventLoop::quit);
    pSynkrontTjek = true;
    hjaelper->start();
    {
        // The window keeps painting (the wheel turns) but takes no input until the check has
        // ended, except Escape, which ends it at once.
        const WaitingInputFilter filter(pSynkronStop);
        loekke.exec();
    }
    hjaelper->wait();
    pSynkrontTjek = false;
    return besked;
}

void wVindueHenvisningsdokument::TjekPaaInternet(const QString& note, bool reportFailure, bool force) {
    if (!pHenvisning) {
        return;
    }
    if (!note.isEmpty()) {
        pHenterTitelVentehjul->setVisible(true);
        VisInfo(note, true);
    }
    const QString besked = TjekUdenAtFryse(force);
    pHenterTitelVentehjul->setVisible(false);
    SkjulInfo();
    // A check the user stopped failed as the user wanted: nothing to tell.
    if (reportFailure && !besked.isEmpty() && !pSynkronStop.Stopped()) {
        VisBesked(Tekster::kTitleCouldNotBeFoundMessage(), besked);
    }
    if (pLukEfterTjek) {
        // The close that stopped the check comes back once the command has let go of the window.
        pLukEfterTjek = false;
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
    const QString fundet = pHenvisning->UrlHvorTitlenErFundet();
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = Tekster::kCheckUrlDialogMessage();
    sheet.explanation =
        UdfyldForklaring(Tekster::kCheckUrlDialogExplanation(), pHenvisning->FuldUrl(), fundet);
    sheet.actionCaption = Tekster::kCheckUrlDialogUseRedirectedCaption();
    sheet.cancelCaption = Tekster::kCheckUrlDialogCancelCaption();
    sheet.alternateCaption = Tekster::kCheckUrlDialogUseEnteredCaption();
    switch (VisSheet(sheet)) {
    case MessageAnswer::Action:
        pHenvisning->Url(fundet);
        pTjekPause.Reset();
        pUrlfelt->setText(pHenvisning->Url());
        SaetKontroller();
        return true;
    case MessageAnswer::Cancel:
        return false;
    case MessageAnswer::Alternate:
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
    // A file that gave no address is not replaced unasked: the save dialog offers it instead.
    if (!pHenvisning->SavesInPlace() && !file) {
        ArkiverHenvisningsdokumentSom();
        return;
    }
    if (FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl()) {
        {
            const VenterPaaSvar venter(pVenterPaaSvar); // a failed write is told while input waits
            TellSaveFailure(pHenvisning->Arkiver(file));
        }
        if (pHenvisning->Arkiveret()) {
            OpdaterTitelOgInfoEfterHenvisning();
        }
    }
}

void wVindueHenvisningsdokument::ArkiverHenvisningsdokumentSom() {
    if (!KanArkivereHenvisningsdokument(true)) {
        return;
    }
    // No background check runs while the dialogs are up.
    pOpdaterTitelTimer.stop();
    pOpdaterTitelTraad->Stop();
    pSynkronStop.Reset();
    if (FortsaetEfterTjekOmUrlenSkalUdskiftesMedReelUrl()) {
        // An address that "Use Redirected" has just set is checked now, for the suggestion;
        // not the address whose check the user has just stopped.
        if (!pSynkronStop.Stopped()) {
            TjekPaaInternet(Tekster::kGetTitleLabel(), false, false);
        }
        SaveDialog dialog;
        dialog.initialFolder = Desktop::Current().DesktopFolder();
        const QString forslag = pHenvisning->Navneforslag();
        if (!forslag.isEmpty()) {
            dialog.suggestedName = SuggestedFileName(forslag);
            dialog.prompt =
                Tekster::ReplaceFirst(Tekster::kSaveDialogPromptTextWithDocument(), u"^", forslag);
            OpdaterTitelOgInfoEfterHenvisning();
        } else {
            dialog.prompt = Tekster::kSaveDialogPromptTextWithoutDocument();
        }
        if (const std::optional<FolderItem>& dokument = pHenvisning->Dokument();
            dokument && !pHenvisning->SavesInPlace()) {
            // The opened file, so that replacing it is the user's explicit choice in the dialog.
            dialog.initialFolder = dokument->Folder();
            dialog.suggestedName = dokument->Name();
        }
        dialog.title = Tekster::kSaveDialogTitle();
        dialog.filter = FileType::SaveFilter();
        std::optional<QString> sti;
        {
            const VenterPaaSvar venter(pVenterPaaSvar);
            sti = Desktop::Current().ChooseFileToSave(this, dialog);
        }
        if (sti) {
            {
                const VenterPaaSvar venter(pVenterPaaSvar);
                TellSaveFailure(pHenvisning->Arkiver(FolderItem(*sti)));
            }
            if (pHenvisning->Arkiveret()) {
                OpdaterTitelOgInfoEfterHenvisning();
            }
        }
    }
    pOpdaterTitelTimer.start();
}

void wVindueHenvisningsdokument::ArkiverOgLukknap_Action() {
    if (!pHenvisning || pSynkrontTjek || pVenterPaaSvar > 0 || pLukket) {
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
    MessageSheet sheet;
    sheet.icon = MessageIcon::Question;
    sheet.message = Tekster::kSaveDialogMessage();
    sheet.explanation = pHenvisning->FindesDokument() ? Tekster::kSaveDialogExplanationExistingDocument()
                                                      : Tekster::kSaveDialogExplanationNoDocument();
    sheet.actionCaption = Tekster::kSaveDialogSaveButtonCaption();
    sheet.alternateCaption = Tekster::kSaveDialogDontSaveButtonCaption();
    sheet.cancelCaption = Tekster::kSaveDialogCancelButtonCaption();
    switch (VisSheet(sheet)) {
    case MessageAnswer::Action:
        ArkiverHenvisningsdokument();
        return !pHenvisning->Arkiveret();
    case MessageAnswer::Cancel:
        return true;
    case MessageAnswer::Alternate:
    case MessageAnswer::Other:
        return false;
    }
    return false;
}

void wVindueHenvisningsdokument::Event_Close() {
    if (pOpdaterTitelTraad) {
        pOpdaterTitelTraad->Stop();
    }
    pOpdaterTitelTimer.stop();
    pApp.WindowIsClosed(*this);
}

void wVindueHenvisningsdokument::closeEvent(QCloseEvent* event) {
    if (pLukket) {
        event->accept();
        return;
    }
    // A close while the window waits for a synchronous check stops the check; the close is
    // carried out when the check has returned.
    if (pSynkrontTjek) {
        pSynkronStop.Stop();
        pLukEfterTjek = true;
        event->ignore();
        return;
    }
    // A close that arrives while this window waits for a sheet or a dialog (Quit chosen in
    // another window) must not tear it down under them: they are still on the stack.
    if (pVenterPaaSvar > 0 || pSpoergerOmLukning) {
        event->ignore();
        return;
    }
    pSpoergerOmLukning = true;
    const bool bliv = Event_CancelClose(false);
    pSpoergerOmLukning = false;
    if (bliv) {
        event->ignore();
        return;
    }
    pLukket = true;
    Event_Close();
    event->accept();
    // The application lets go of the window in WindowIsClosed; the window ends itself.
    deleteLater();
}

// ---- Activation and menus ----

void wVindueHenvisningsdokument::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FitToFont();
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

void wVindueHenvisningsdokument::Event_EnableMenuItems() {
    const bool kanArkivere = KanArkivereHenvisningsdokument(false);
    const bool urlErOk = pHenvisning && pHenvisning->UrlErOk();
    for (const WindowHandler& handler : kWindowHandlers) {
        switch (handler.enabledWhen) {
        case WindowCondition::None:
            break;
        case WindowCondition::CanSave:
            pMenuBar.Action(handler.command)->setEnabled(kanArkivere);
            break;
        case WindowCondition::ValidUrl:
            pMenuBar.Action(handler.command)->setEnabled(urlErOk);
            break;
        }
    }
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
