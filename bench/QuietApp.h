#pragma once
// The application's side of a window, for benchmarks that build windows without the App:
// every notification is taken and ignored.

#include "ciWindowNotifications.h"

namespace pindlo::bench {

class QuietApp : public ciWindowNotifications {
public:
    void WindowIsOpened(ciWindow&) override {}
    void WindowIsClosed(ciWindow&) override {}
    void WindowChangesTitle(ciWindow&) override {}
    void NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() override {}
    void OpenDroppedFiles(const QStringList&) override {}
};

} // namespace pindlo::bench
