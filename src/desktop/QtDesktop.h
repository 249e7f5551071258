#pragma once
// The real desktop: Qt's message boxes (window-modal as sheets), file dialogs, the user's
// Desktop folder and the default browser.

#include "Desktop.h"

#include <QStringList>

class QFileDialog;

namespace pindlo {

class QtDesktop : public Desktop {
public:
    using Desktop::MessageBox;
    void MessageBox(const QString& text, const QString& explanation) override;
    void MessageWithDetails(const QString& text, const QStringList& details) override;
    void About(const QString& text) override;
    MessageAnswer Sheet(QObject* window, const MessageSheet& sheet) override;
    std::optional<QString> ChooseFileToOpen(const OpenDialog& dialog) override;
    std::optional<QString> ChooseFileToSave(QObject* window, const SaveDialog& dialog) override;
    std::optional<SaveChoice> ChooseFileAndTypeToSave(QObject* window, const SaveDialog& dialog) override;
    std::optional<QString> ChooseFolder(const FolderDialog& dialog) override;
    std::optional<int> ChooseItem(const ItemDialog& dialog) override;
    QString DesktopFolder() override;
    void OpenInBrowser(const QString& address) override;
    void OpenFolder(const QString& folder) override;

    // The open dialog's filters: first one that admits every given type at once, then each type
    // on its own, so no kind of link document is hidden until the user picks its filter.
    static QStringList OpenFilters(const QString& filter);
    // The ending (without its dot) that a file type's filter gives names, "" for none.
    static QString EndingOfType(const QString& type);

private:
    static void PrepareSaveDialog(QFileDialog& chooser, const SaveDialog& dialog);
};

} // namespace pindlo
