#pragma once
// The controls of a link window and their arrangement, built into the window as a designer form
// would be: the address label and field on the first row; the wheel, the information line and
// the Save and Close button on the second. Also their access keys, their names for assistive
// tools, and the sizes that follow the font. The window connects the controls to its handlers.

#include <QList>

class QFont;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QString;
class QWidget;

namespace pindlo {

class LinkDragIcon;
class cProgressWheel;

class LinkWindowForm {
public:
    // Builds the menu bar of `menus` and the controls into `window`, and gives the window its
    // starting size. The access keys avoid those of the menus.
    void SetupUi(QMainWindow* window, const QList<QMenu*>& menus);
    // Sizes the controls and the window for the current font and texts.
    void FitToFont(QMainWindow* window);
    // Shows `text` on the information line: in the window's font when prominent, otherwise small
    // and dimmed.
    void ShowInfo(const QString& text, bool prominent, const QFont& windowFont);

    QWidget* content = nullptr;
    QLabel* urlLabel = nullptr;
    QLineEdit* urlField = nullptr;
    LinkDragIcon* dragIcon = nullptr; // inside the field, at its start
    cProgressWheel* wheel = nullptr;
    QLineEdit* info = nullptr;
    QPushButton* saveAndCloseButton = nullptr;

private:
    void Arrange();
    void MarkAccessKeys(const QList<QMenu*>& menus);
    void DescribeForAssistiveTools();
};

} // namespace pindlo
