#pragma once
// How a document window tells the application about itself without knowing it.

#include <QStringList>

namespace pindlo {

class ciWindow;

class ciWindowNotifications {
public:
    virtual ~ciWindowNotifications() = default;
    virtual void WindowIsOpened(ciWindow& window) = 0;
    virtual void WindowIsClosed(ciWindow& window) = 0;
    // The first one arrives during construction, before WindowIsOpened.
    virtual void WindowChangesTitle(ciWindow& window) = 0;
    // After "Save and Close" has closed a window.
    virtual void NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() = 0;
    // Files dropped on a window: each opens as File > Open would open it.
    virtual void OpenDroppedFiles(const QStringList& paths) = 0;
};

} // namespace pindlo
