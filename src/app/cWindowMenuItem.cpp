#include "cWindowMenuItem.h"

#include "SafeText.h"
#include "ciWindow.h"

#include <QApplication>
#include <QFontMetrics>

namespace pindlo {

namespace {

// A caption is at most about this many average characters wide.
constexpr int kWidestCaptionChars = 60;
// Of a longer title only this many characters at each end can show.
constexpr qsizetype kMeasuredEnd = 200;

} // namespace

cWindowMenuItem::cWindowMenuItem(ciWindow& window, QObject* parent)
    : QAction(CaptionFor(window.WindowTitle()), parent), pWindow(&window) {
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

QString cWindowMenuItem::CaptionFor(const QString& title) {
    // A menu shows one short line: long titles are elided in the middle, and only their two ends
    // are measured, so that a title of millions of characters costs no more than a short one.
    QString caption = ShownSafely(title);
    if (caption.size() > 2 * kMeasuredEnd) {
        qsizetype headEnd = kMeasuredEnd;
        qsizetype tailStart = caption.size() - kMeasuredEnd;
        if (caption.at(headEnd - 1).isHighSurrogate())
            --headEnd;
        if (caption.at(tailStart).isLowSurrogate())
            ++tailStart;
        caption = caption.left(headEnd) + QChar(0x2026) + caption.mid(tailStart);
    }
    const QFontMetrics metrics(QApplication::font("QMenu"));
    caption = metrics.elidedText(caption, Qt::ElideMiddle, metrics.averageCharWidth() * kWidestCaptionChars);
    // "&" would otherwise mark a mnemonic.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

void cWindowMenuItem::SetCaption(const QString& title) {
    setText(CaptionFor(title));
}

bool cWindowMenuItem::Event_Action() {
    if (pWindow != nullptr)
        pWindow->Show();
    return false;
}

void cWindowMenuItem::Event_EnableMenu() {
    setChecked(pWindow != nullptr && pWindow->IsInFront());
}

} // namespace pindlo
