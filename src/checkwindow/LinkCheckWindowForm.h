#pragma once
// The controls of a link check window and their arrangement, built into the window as a designer
// form would be: the progress bar and Stop, the status line, the verdict filter and the search
// field, the table of links, and the row of fixes. The filter and the search field drive the
// table's filter here; the window connects the buttons to its actions.

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

namespace pindlo {

class LinkCheckFilter;
class LinkCheckModel;

class LinkCheckWindowForm {
public:
    // Builds the menu bar of `menus`, the model of the links and the controls into `window`, and
    // gives the window its starting size.
    void SetupUi(QMainWindow* window, const QList<QMenu*>& menus);

    QProgressBar* progress = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* againButton = nullptr;    // the same files checked anew, once a check has ended
    QPushButton* continueButton = nullptr; // the files a stopped check had not reached
    QLabel* status = nullptr;
    QComboBox* verdicts = nullptr;
    QLineEdit* search = nullptr;
    LinkCheckModel* model = nullptr;
    LinkCheckFilter* filter = nullptr; // what the table shows of the model
    QTableView* table = nullptr;
    QLabel* summary = nullptr; // how many rows have each verdict
    // The fixes, in their order in the window.
    QPushButton* openButton = nullptr;
    QPushButton* browserButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* trashButton = nullptr;
    QPushButton* reportButton = nullptr;
};

} // namespace pindlo
