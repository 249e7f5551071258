#pragma once
// What the desktop shows while a program starts, finished for launches the running Pindlo
// takes over: on X11 the launcher's busy cursor ends when its start-up ID is removed, and on
// Wayland the window such a launch brings forward may take the focus with its activation token.

#include "InstanceMessage.h"

#include <QByteArray>

namespace pindlo {

class LaunchFeedback {
public:
    // This launch's start-up ID and activation token, read from the environment; to be read
    // before Qt starts, whose X11 platform takes the start-up ID for its own first window. A value
    // that cannot travel is left out.
    static void TakeFromEnvironment(InstanceMessage::Request& request);

    // Before the running Pindlo acts on a later launch's request: the window it brings forward
    // is activated with the launch's token (Qt's Wayland platform reads it when a window asks for
    // the focus).
    static void Prepare(const InstanceMessage::Request& request);
    // After it has acted: the launch's start-up notification ends (X11); a token no window used
    // is dropped, so it never serves another launch.
    static void Finish(const InstanceMessage::Request& request);

    // The start-up notification's message that ends the launch `startupId`.
    static QByteArray RemoveMessage(const QByteArray& startupId);
};

} // namespace pindlo
