#pragma once
// One Window-menu entry: its caption is a window's title, its tag the window itself.

#include <QAction>

namespace pindlo {

class ciWindow;

class cWindowMenuItem : public QAction {
    Q_OBJECT
public:
    cWindowMenuItem(ciWindow& window, QObject* parent);

    // Shows `title` harmlessly: "&" as itself, line breaks, tabs and direction controls as spaces,
    // a long title elided in the middle to a width a menu can show.
    void SetCaption(const QString& title);
    static QString CaptionFor(const QString& title);

    // Brings the entry's window to the front. False: the choice goes no further anyway.
    bool Event_Action();
    // The checkmark follows whether the entry's window is in front.
    void Event_EnableMenu();

    // The tag: the window this entry stands for, or nullptr once it has been cleared.
    ciWindow* Window() const { return pWindow; }
    void ClearWindow() { pWindow = nullptr; }

private:
    ciWindow* pWindow;
};

} // namespace pindlo
