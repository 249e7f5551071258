#include "cWindowMenuItem.h"

#include "ciWindow.h"

namespace pindlo {

cWindowMenuItem::cWindowMenuItem(ciWindow& window, QObject* parent)
    : QAction(CaptionFor(window.WindowTitle()), parent), pWindow(&window) {
    setCheckable(true);
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

QString cWindowMenuItem::CaptionFor(const QString& title) {
    QString caption = title;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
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
