#include "LinkWindowForm.h"

#include "AccessKeys.h"
#include "LinkDragIcon.h"
#include "Tekster.h"
#include "cProgressWheel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace pindlo {

namespace {

// The content area: 587 × 87 at first at the standard font; only the width can change.
constexpr int kStartWidth = 587;
constexpr int kSmallestWidth = 400;
constexpr int kLargestWidth = 32000;

// The arrangement at the standard font. A larger font, a scale factor or a longer translation
// only ever makes a control larger than this, never smaller, so nothing is cut.
constexpr QMargins kMargins(20, 14, 20, 20);
constexpr int kColumnSpacing = 12;
constexpr int kRowSpacing = 11;
constexpr QSize kLabelSize(55, 20);
constexpr int kFieldHeight = 22;
constexpr QSize kButtonSize(113, 20);
constexpr int kInfoHeight = 20;

QFont SmallSystemFont(const QFont& system) {
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    if (small.pointSizeF() > 0 && system.pointSizeF() > 0 && small.pointSizeF() < system.pointSizeF()) {
        return small;
    }
    // The small system font is 11 points where the standard one is 13.
    QFont font = system;
    if (system.pointSizeF() > 0) {
        font.setPointSizeF(system.pointSizeF() * 11.0 / 13.0);
    } else {
        font.setPixelSize(std::max(1, system.pixelSize() * 11 / 13));
    }
    return font;
}

} // namespace

void LinkWindowForm::SetupUi(QMainWindow* window, const QList<QMenu*>& menus) {
    auto* bar = new QMenuBar(window);
    for (QMenu* menu : menus) {
        bar->addMenu(menu);
    }
    window->setMenuBar(bar);

    content = new QWidget(window);
    window->setCentralWidget(content);

    urlField = new QLineEdit(content);
    urlField->setObjectName(QStringLiteral("Urlfelt"));
    // No limit of its own: an address read from a file or a redirection is shown and saved whole.
    urlField->setMaxLength(std::numeric_limits<int>::max());
    dragIcon = new LinkDragIcon(urlField);

    urlLabel = new QLabel(Tekster::kWindowLabelUrl(), content);
    urlLabel->setObjectName(QStringLiteral("Urlmaerkat"));
    urlLabel->setAlignment(Qt::AlignCenter);
    urlLabel->setTextFormat(Qt::PlainText);
    urlLabel->setBuddy(urlField); // names the field for screen readers; its access key focuses it

    wheel = new cProgressWheel(content);
    wheel->setObjectName(QStringLiteral("HenterTitelVentehjul"));
    wheel->hide();

    // Read-only text rather than a label: the address can be selected and copied, and a screen
    // reader reads it as text. It is not in the tab chain, which stays field → button.
    info = new QLineEdit(QStringLiteral("\u2026"), content);
    info->setObjectName(QStringLiteral("Infomaerkat"));
    info->setReadOnly(true);
    info->setFrame(false);
    info->setFocusPolicy(Qt::ClickFocus);
    QPalette infoPalette = info->palette();
    infoPalette.setBrush(QPalette::Base, infoPalette.brush(QPalette::Window));
    info->setPalette(infoPalette);
    info->hide();

    saveAndCloseButton = new QPushButton(Tekster::kWindowButtonSaveAndClose(), content);
    saveAndCloseButton->setObjectName(QStringLiteral("ArkiverOgLukknap"));
    saveAndCloseButton->setDefault(true);
    saveAndCloseButton->setEnabled(false);

    QWidget::setTabOrder(urlField, saveAndCloseButton);
    MarkAccessKeys(menus);
    DescribeForAssistiveTools();
    Arrange();
    FitToFont(window);
    window->resize(std::max(kStartWidth, window->minimumWidth()), window->minimumHeight());
}

void LinkWindowForm::Arrange() {
    // Label and field on the first row; wheel, information line and button on the second. The
    // field and the information line take up the width; the button keeps its margin to the right.
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(kMargins);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(kRowSpacing);
    grid->addWidget(urlLabel, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(urlField, 0, 1, 1, 2);
    grid->addWidget(wheel, 1, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(info, 1, 1, Qt::AlignVCenter);
    grid->addWidget(saveAndCloseButton, 1, 2, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    // The wheel and the information line come and go; the window must not change size with them.
    for (QWidget* control : {static_cast<QWidget*>(wheel), static_cast<QWidget*>(info)}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
    wheel->setFixedSize(wheel->sizeHint());
}

void LinkWindowForm::FitToFont(QMainWindow* window) {
    if (content == nullptr || content->layout() == nullptr) {
        return; // a style change while the controls are being made
    }
    const auto atLeast = [](QSize standard, QSize needed) { return standard.expandedTo(needed); };
    urlLabel->setFixedSize(atLeast(kLabelSize, urlLabel->minimumSizeHint()));
    urlField->setFixedHeight(std::max(kFieldHeight, urlField->minimumSizeHint().height()));
    // The button's text needs its line plus the frame; the style's own height hint adds padding
    // that the standard layout never had room for.
    const int frame = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, saveAndCloseButton);
    const QSize buttonText(saveAndCloseButton->sizeHint().width(),
                           saveAndCloseButton->fontMetrics().height() + 2 * frame);
    saveAndCloseButton->setFixedSize(atLeast(kButtonSize, buttonText));
    // The prominent style uses the window's font, the larger of the two.
    QLineEdit probe;
    probe.setFont(window->font());
    probe.setFrame(false);
    info->setFixedHeight(std::max(kInfoHeight, probe.minimumSizeHint().height()));

    QLayout* grid = content->layout();
    grid->activate();
    const QSize needed = grid->minimumSize();
    const int width = std::max(kSmallestWidth, needed.width());
    content->setMinimumSize(width, needed.height());
    content->setMaximumSize(kLargestWidth, needed.height());
    const int menuHeight = window->menuBar()->sizeHint().height();
    window->setMinimumSize(width, needed.height() + menuHeight);
    window->setMaximumSize(kLargestWidth, needed.height() + menuHeight);
}

void LinkWindowForm::ShowInfo(const QString& text, bool prominent, const QFont& windowFont) {
    info->setText(text);
    info->setCursorPosition(0);
    info->setFont(prominent ? windowFont : SmallSystemFont(windowFont));
    // Dimmed by colour, not by disabling: disabled text is hard to read and a screen reader
    // passes it over.
    QPalette palette = info->palette();
    palette.setBrush(QPalette::Text,
                     palette.brush(prominent ? QPalette::WindowText : QPalette::PlaceholderText));
    info->setPalette(palette);
    info->setVisible(true);
}

void LinkWindowForm::MarkAccessKeys(const QList<QMenu*>& menus) {
    QSet<QChar> taken = AccessKeys::OfMenus(menus);
    urlLabel->setText(AccessKeys::Mark(urlLabel->text(), taken));
    saveAndCloseButton->setText(AccessKeys::Mark(saveAndCloseButton->text(), taken));
}

void LinkWindowForm::DescribeForAssistiveTools() {
    // The field's name is its label's text, through the buddy; the label and the button are named
    // by their own texts.
    urlLabel->setAccessibleDescription(Tekster::kWindowLabelUrlDescription());
    urlField->setAccessibleDescription(Tekster::kWindowFieldUrlDescription());
    saveAndCloseButton->setAccessibleDescription(Tekster::kWindowButtonSaveAndCloseDescription());
    info->setAccessibleName(Tekster::kWindowInfoName());
    info->setAccessibleDescription(Tekster::kWindowInfoDescription());
    wheel->setAccessibleName(Tekster::kWindowWheelName());
    wheel->setAccessibleDescription(Tekster::kWindowWheelDescription());
}

} // namespace pindlo
