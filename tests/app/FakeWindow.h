#pragma once
// A document window as the registry sees it, with its answers set by the test. Closing it
// reports to the registry, as a real window's closing does.

#include "FolderItem.h"
#include "cWindows.h"
#include "ciWindow.h"

#include <QString>

#include <optional>

namespace pindlo::test {

class FakeWindow : public ciWindow {
public:
    FakeWindow(cWindows& registry, QString title, bool empty = true)
        : registry(registry), title(std::move(title)), empty(empty) {}

    QString WindowTitle() const override { return title; }
    void Show() override { ++shown; }
    bool Empty() const override { return empty; }
    std::optional<FolderItem> Document() const override { return document; }
    std::optional<FolderItem> ShortcutFile() const override { return shortcutFile; }
    bool IsInFront() const override { return inFront; }
    bool Close() override {
        ++closeRequests;
        if (refuseClose)
            return false;
        registry.WindowIsClosed(*this);
        return true;
    }

    cWindows& registry;
    QString title;
    bool empty;
    std::optional<FolderItem> document;
    std::optional<FolderItem> shortcutFile;
    bool inFront = false;
    bool refuseClose = false;
    int shown = 0;
    int closeRequests = 0;
};

} // namespace pindlo::test
