#pragma once
// A desktop for tests: records every message, sheet and dialog, and answers the
// sheets and dialogs from scripts queued by the test. Installs itself while alive.

#include "Desktop.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace pindlo::test {

class ScriptedDesktop : public Desktop {
public:
    ScriptedDesktop();           // installs itself as Desktop::Current()
    ~ScriptedDesktop() override; // restores the quiet desktop

    using Desktop::MessageBox;
    void MessageBox(const QString& text, const QString& explanation) override;
    MessageAnswer Sheet(QObject* window, const MessageSheet& sheet) override;
    std::optional<QString> ChooseFileToOpen(const OpenDialog& dialog) override;
    std::optional<QString> ChooseFileToSave(QObject* window, const SaveDialog& dialog) override;
    std::optional<SaveChoice> ChooseFileAndTypeToSave(QObject* window, const SaveDialog& dialog) override;
    std::optional<QString> ChooseFolder(const FolderDialog& dialog) override;
    std::optional<int> ChooseItem(const ItemDialog& dialog) override;
    QString DesktopFolder() override;
    void OpenInBrowser(const QString& address) override;
    void OpenFolder(const QString& folder) override { openedFolders.append(folder); }

    // Scripts: answers used in order; when a queue is empty, sheets answer Other and
    // dialogs none (cancel).
    std::deque<MessageAnswer> sheetAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    // The type picked in the save dialog with types; when empty, the one the answered name fits.
    std::deque<int> saveTypeAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    // Answers to item dialogs; when empty, the item chosen at first (as Enter would).
    std::deque<std::optional<int>> itemAnswers;
    QString desktopFolder; // what DesktopFolder() answers

    // Records, in the order of the calls.
    QStringList messageBoxes;
    QStringList messageBoxExplanations; // one for each message box, "" where it had none
    std::vector<MessageSheet> sheets;
    std::vector<OpenDialog> openDialogs;
    std::vector<SaveDialog> saveDialogs;
    std::vector<FolderDialog> folderDialogs;
    std::vector<ItemDialog> itemDialogs;
    QStringList openedInBrowser;
    QStringList openedFolders;
};

} // namespace pindlo::test
