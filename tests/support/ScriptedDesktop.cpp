/*
 * Takes the place of the desktop during a test, so that code which shows messages or asks for
 * files runs without a user. A question is first stored in a public list and then answered from
 * the front of the queue the test filled for that kind of question. The queues are independent of
 * one another, and an answer must be queued before the code under test asks.
 */
#include "ScriptedDesktop.h"

namespace pindlo::test {

namespace {

// An empty queue gives Other here; in the overload below it gives no value, which callers read as
// a cancelled dialog.
MessageAnswer TakeFirst(std::deque<MessageAnswer>& queue) {
    if (queue.empty())
        return MessageAnswer::Other;
    const MessageAnswer answer = queue.front();
    queue.pop_front();
    return answer;
}

std::optional<QString> TakeFirst(std::deque<std::optional<QString>>& queue) {
    std::optional<QString> answer;
    if (!queue.empty()) {
        answer = queue.front();
        queue.pop_front();
    }
    return answer;
}

} // namespace

ScriptedDesktop::ScriptedDesktop() {
    Desktop::Install(this);
}

ScriptedDesktop::~ScriptedDesktop() {
    // A desktop installed after this one stays in place.
    if (&Desktop::Current() == this)
        Desktop::Install(nullptr);
}

void ScriptedDesktop::MessageBox(const QString& text, const QString& explanation) {
    messageBoxes.append(text);
    messageBoxExplanations.append(explanation);
}

MessageAnswer ScriptedDesktop::Sheet(QObject*, const MessageSheet& sheet) {
    sheets.push_back(sheet);
    return TakeFirst(sheetAnswers);
}

std::optional<QString> ScriptedDesktop::ChooseFileToOpen(const OpenDialog& dialog) {
    openDialogs.push_back(dialog);
    return TakeFirst(openAnswers);
}

std::optional<QString> ScriptedDesktop::ChooseFolder(const FolderDialog& dialog) {
    folderDialogs.push_back(dialog);
    return TakeFirst(folderAnswers);
}

std::optional<int> ScriptedDesktop::ChooseItem(const ItemDialog& dialog) {
    itemDialogs.push_back(dialog);
    // A queued nullopt cancels the dialog, whereas an empty queue accepts the preselected item.
    if (itemAnswers.empty())
        return dialog.current;
    const std::optional<int> answer = itemAnswers.front();
    itemAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDesktop::ChooseFileToSave(QObject*, const SaveDialog& dialog) {
    saveDialogs.push_back(dialog);
    return TakeFirst(saveAnswers);
}

std::optional<SaveChoice> ScriptedDesktop::ChooseFileAndTypeToSave(QObject* window,
                                                                   const SaveDialog& dialog) {
    // This call also records the dialog. When it is cancelled, the queued type is kept for the
    // next save.
    const std::optional<QString> path = ChooseFileToSave(window, dialog);
    if (!path)
        return std::nullopt;
    if (saveTypeAnswers.empty())
        return SaveChoice{.path = *path, .type = TypeOfName(dialog, *path)};
    const int type = saveTypeAnswers.front();
    saveTypeAnswers.pop_front();
    return SaveChoice{.path = *path, .type = type};
}

QString ScriptedDesktop::DesktopFolder() {
    return desktopFolder;
}

void ScriptedDesktop::OpenInBrowser(const QString& address) {
    openedInBrowser.append(address);
}

} // namespace pindlo::test
