#include "Desktop.h"

#include "FileManager.h"

#include <QFileInfo>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <atomic>

namespace pindlo {

namespace {

// Stands in until the application installs its real desktop, so that code and tests without a
// display never open a dialog.
class QuietDesktop final : public Desktop {
public:
    void MessageBox(const QString&, const QString&) override {}
    MessageAnswer Sheet(QObject*, const MessageSheet&) override { return MessageAnswer::Other; }
    std::optional<QString> ChooseFileToOpen(const OpenDialog&) override { return std::nullopt; }
    std::optional<QString> ChooseFileToSave(QObject*, const SaveDialog&) override { return std::nullopt; }
    QString DesktopFolder() override { return QDir::homePath(); }
    void OpenInBrowser(const QString&) override {}
};

QuietDesktop& Quiet() {
    static QuietDesktop quiet;
    return quiet;
}

// Installed on the main thread; read wherever a message is shown.
std::atomic<Desktop*> installed{nullptr};

} // namespace

std::optional<SaveChoice> Desktop::ChooseFileAndTypeToSave(QObject* window, const SaveDialog& dialog) {
    // No path means the user chose nothing, so no type is worked out either.
    const std::optional<QString> path = ChooseFileToSave(window, dialog);
    if (!path)
        return std::nullopt;
    return SaveChoice{.path = *path, .type = TypeOfName(dialog, *path)};
}

// With the filter "Web (*.html *.htm);;Text (*.txt)" and type 0 selected, "notes.txt" does not fit
// type 0, so the search returns 1. A name that fits no type, such as "notes", keeps the selected
// type.
int Desktop::TypeOfName(const SaveDialog& dialog, const QString& path) {
    const QStringList types = dialog.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QString name = QFileInfo(path).fileName();
    const auto fits = [&name](const QString& type) {
        const std::optional<QStringList> patterns = PatternsOfType(type);
        return patterns && QDir::match(*patterns, name);
    };
    // The selected type is tried first, so it wins over an earlier one whose patterns fit as well.
    if (dialog.selectedType >= 0 && dialog.selectedType < types.size() && fits(types.at(dialog.selectedType)))
        return dialog.selectedType;
    for (qsizetype at = 0; at < types.size(); ++at) {
        if (fits(types.at(at)))
            return int(at);
    }
    return dialog.selectedType;
}

std::optional<QStringList> Desktop::PatternsOfType(const QString& type) {
    // The last brackets count: "Text (plain) (*.txt)" gives "*.txt". Without brackets there is no
    // list at all.
    const qsizetype open = type.lastIndexOf(QLatin1Char('('));
    const qsizetype close = type.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return std::nullopt;
    return type.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Desktop& Desktop::Current() {
    // Loaded once, so the test and the use see the same pointer.
    Desktop* desktop = installed.load();
    return desktop ? *desktop : Quiet();
}

void Desktop::Install(Desktop* desktop) {
    installed.store(desktop);
}

void Desktop::ShowInFolder(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // The desktop of the moment of the answer opens the folders: the question takes a while.
    ShowItemsInFileManager(paths, [paths](bool shown) {
        if (shown)
            return;
        // Each folder opens once, in order of first appearance: /a/x, /a/y and /b/z open /a and
        // /b.
        QStringList folders;
        for (const QString& path : paths) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!folders.contains(folder))
                folders.append(folder);
        }
        for (const QString& folder : folders)
            Current().OpenFolder(folder);
    });
}

} // namespace pindlo
