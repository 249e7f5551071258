/*
 * Builds the window's contents as one column of rows and keeps pointers to the controls in the
 * form's public fields, which are null until SetupUi has run. Links pass from the model through
 * the filter to the table; the verdict box and the search field act on the filter alone, not on
 * the model or the table. Qt's parent tree owns what is created here, so the form deletes nothing
 * and its pointers are good only while the window lives.
 */
#include "LinkCheckWindowForm.h"

#include "LinkCheckModel.h"
#include "Tekster.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace pindlo {

namespace {

// The verdicts the filter offers after "All verdicts", in this order.
constexpr Verdict kVerdicts[] = {Verdict::Ok,   Verdict::Moved,   Verdict::Secure,  Verdict::Redirected,
                                 Verdict::Dead, Verdict::Unknown, Verdict::Changed, Verdict::NotChecked};

// Room above and below a row's line of text.
constexpr int kRowPadding = 8;

} // namespace

// The menus are only shown by the new bar, not owned by it: addMenu leaves ownership with the
// caller, so they must outlive the window's use of them.
void LinkCheckWindowForm::SetupUi(QMainWindow* window, const QList<QMenu*>& menus) {
    auto* bar = new QMenuBar(window);
    for (QMenu* menu : menus)
        bar->addMenu(menu);
    window->setMenuBar(bar);

    // Tab visits the controls in the order they are created, not the order they are laid out, so
    // moving a constructor call below changes the keyboard's path.
    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    progress = new QProgressBar(central);
    progress->setAccessibleName(Tekster::kCheckProgressName());
    status = new QLabel(central);
    stopButton = new QPushButton(Tekster::kCheckStop(), central);
    stopButton->setObjectName(u"StopButton"_qs);
    top->addWidget(progress, 1);
    top->addWidget(stopButton);
    continueButton = new QPushButton(Tekster::kCheckContinue(), central);
    continueButton->setObjectName(u"ContinueButton"_qs);
    top->addWidget(continueButton);
    againButton = new QPushButton(Tekster::kCheckAgain(), central);
    againButton->setObjectName(u"AgainButton"_qs);
    top->addWidget(againButton);
    layout->addLayout(top);
    layout->addWidget(status);

    auto* filters = new QHBoxLayout;
    verdicts = new QComboBox(central);
    verdicts->setObjectName(u"VerdictFilter"_qs);
    // The item's data is what the filter handler reads: -1 stands for no verdict filter, which
    // works as long as no verdict has a negative value.
    verdicts->addItem(Tekster::kCheckFilterAll(), -1);
    for (const Verdict verdict : kVerdicts)
        verdicts->addItem(VerdictName(verdict), static_cast<int>(verdict));
    search = new QLineEdit(central);
    search->setObjectName(u"SearchField"_qs);
    search->setPlaceholderText(Tekster::kCheckSearchPlaceholder());
    search->setClearButtonEnabled(true);
    search->setAccessibleName(Tekster::kCheckSearchPlaceholder());
    search->setAccessibleDescription(Tekster::kCheckSearchDescription());
    auto* verdictsLabel = new QLabel(Tekster::kCheckFilterLabel(), central);
    // A buddy receives the focus when the label's shortcut letter is pressed, so the field has to
    // exist before its label is tied to it.
    verdictsLabel->setBuddy(verdicts);
    auto* searchLabel = new QLabel(Tekster::kCheckSearchLabel(), central);
    searchLabel->setBuddy(search);
    filters->addWidget(verdictsLabel);
    filters->addWidget(verdicts);
    filters->addWidget(searchLabel);
    filters->addWidget(search, 1);
    layout->addLayout(filters);

    model = new LinkCheckModel(window);
    filter = new LinkCheckFilter(window);
    filter->setSourceModel(model);
    table = new QTableView(central);
    table->setObjectName(u"LinkTable"_qs);
    // The table's indexes belong to the filter, so a selected row must be mapped back before it is
    // used on the model. This also has to precede the Stretch setting below, which needs the
    // address column to exist.
    table->setModel(filter);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(Tekster::kCheckTableName());
    table->setAccessibleDescription(Tekster::kCheckTableDescription());
    // Tab moves on from the table, as from any other control; the arrows move between rows.
    table->setTabKeyNavigation(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->verticalHeader()->hide();
    // One line a row, so that a long list shows many; a long address loses its middle, where
    // the host and the page's name at its ends stay readable, and its tooltip has the whole.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideMiddle);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With Fixed mode no row is measured, which keeps long lists cheap; a font 16 pixels high
    // gives rows of 16 + 8 = 24.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + kRowPadding);
    // The address takes the room the window is given.
    table->horizontalHeader()->setSectionResizeMode(LinkCheckModel::AddressColumn, QHeaderView::Stretch);
    layout->addWidget(table, 1);
    summary = new QLabel(central);
    summary->setObjectName(u"Summary"_qs);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary);

    auto* fixes = new QHBoxLayout;
    // Each entry holds a reference to one of the form's pointer fields, so the loop can fill the
    // field itself; the order here is the order on screen.
    const struct {
        QPushButton*& button;
        QString caption;
        const char* name;
    } buttons[] = {
        {openButton, Tekster::kCheckOpen(), "OpenButton"},
        {browserButton, Tekster::kCheckOpenInBrowser(), "BrowserButton"},
        {updateButton, Tekster::kCheckUpdateAddress(), "UpdateButton"},
        {trashButton, Tekster::kCheckMoveToTrash(), "TrashButton"},
        {reportButton, Tekster::kCheckSaveReport(), "ReportButton"},
    };
    for (const auto& button : buttons) {
        // Assigning through a const entry is allowed because the const covers the reference, not
        // the pointer it refers to.
        button.button = new QPushButton(button.caption, central);
        button.button->setObjectName(QLatin1StringView(button.name));
        fixes->addWidget(button.button);
    }
    fixes->addStretch(1);
    layout->addLayout(fixes);
    window->setCentralWidget(central);

    // Connected after the items are added, so filling the box does not call the filter. Choosing
    // the first item gives -1 and clears the verdict; another gives its enum number, cast back to
    // the verdict. With the filter as context, the connection ends when the filter is destroyed.
    QObject::connect(verdicts, &QComboBox::currentIndexChanged, filter, [box = verdicts, shown = filter] {
        const int value = box->currentData().toInt();
        shown->SetVerdict(value < 0 ? std::nullopt : std::optional(static_cast<Verdict>(value)));
    });
    QObject::connect(search, &QLineEdit::textChanged, filter, &LinkCheckFilter::SetSearch);
    // Never larger than the screen's free room, at any scale.
    window->resize(QSize(900, 520).boundedTo(window->screen()->availableGeometry().size()));
}

} // namespace pindlo
