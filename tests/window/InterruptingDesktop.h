#pragma once
// A desktop that lets something else happen while a window waits for the user's answer, as
// when the user chooses Quit in another window while this one shows a sheet. It passes every
// call on to the scripted desktop and is installed in its place while alive.

#include "ScriptedDesktop.h"

#include <functional>
#include <utility>

namespace pindlo::test {

class InterruptingDesktop : public Desktop {
public:
    explicit InterruptingDesktop(ScriptedDesktop& scripted) : pScripted(scripted) { Desktop::Install(this); }
    ~InterruptingDesktop() override { Desktop::Install(&pScripted); }
    InterruptingDesktop(const InterruptingDesktop&) = delete;
    InterruptingDesktop& operator=(const InterruptingDesktop&) = delete;

    // Runs once, while a message, sheet or save dialog waits (before it is answered): at the
    // first one after `passOver` others.
    std::function<void()> whileWaiting;
    int passOver = 0;

    void MessageBox(const QString& text, const QString& explanation) override {
        Interrupt();
        pScripted.MessageBox(text, explanation);
    }
    MessageAnswer Sheet(QObject* window, const MessageSheet& sheet) override {
        Interrupt();
        return pScripted.Sheet(window, sheet);
    }
    std::optional<QString> ChooseFileToOpen(const OpenDialog& dialog) override {
        return pScripted.ChooseFileToOpen(dialog);
    }
    std::optional<QString> ChooseFileToSave(QObject* window, const SaveDialog& dialog) override {
        Interrupt();
        return pScripted.ChooseFileToSave(window, dialog);
    }
    QString DesktopFolder() override { return pScripted.DesktopFolder(); }
    void OpenInBrowser(const QString& address) override { pScripted.OpenInBrowser(address); }

private:
    void Interrupt() {
        if (!whileWaiting || passOver-- > 0) {
            return;
        }
        if (std::function<void()> now = std::exchange(whileWaiting, nullptr)) {
            now();
        }
    }

    ScriptedDesktop& pScripted;
};

} // namespace pindlo::test
