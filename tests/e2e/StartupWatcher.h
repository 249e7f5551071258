#pragma once
// Listens on an X server's root window for the start-up notification protocol's messages, as a
// launcher showing a busy cursor does.

#include <QByteArray>
#include <QList>
#include <QString>

#include <xcb/xcb.h>

namespace pindlo::e2e {

class StartupWatcher {
public:
    explicit StartupWatcher(const QString& display); // check Ready()
    ~StartupWatcher();
    StartupWatcher(const StartupWatcher&) = delete;
    StartupWatcher& operator=(const StartupWatcher&) = delete;

    bool Ready() const { return pConnection != nullptr; }
    // Waits until a whole message equal to `message` has come; false when it did not within `timeoutMs`.
    bool WaitFor(const QByteArray& message, int timeoutMs);
    // Every whole message seen so far.
    const QList<QByteArray>& Messages() const { return pMessages; }

private:
    void Take(const xcb_client_message_event_t& event);

    xcb_connection_t* pConnection = nullptr;
    xcb_atom_t pBegin = XCB_ATOM_NONE;
    xcb_atom_t pMore = XCB_ATOM_NONE;
    QByteArray pPartial;
    QList<QByteArray> pMessages;
};

} // namespace pindlo::e2e
