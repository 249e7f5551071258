#include "Desktop.h"

#include <QDir>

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

Desktop& Desktop::Current() {
    Desktop* desktop = installed.load();
    return desktop ? *desktop : Quiet();
}

void Desktop::Install(Desktop* desktop) {
    installed.store(desktop);
}

} // namespace pindlo
