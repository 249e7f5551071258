#pragma once
// What a screen reader hears of the programs in an XSession: a private session bus whose
// accessibility bus (AT-SPI) they join, and the tree of accessible objects read over it.

#include <QProcess>
#include <QString>

#include <optional>
#include <vector>

namespace pindlo::e2e {

class XSession;

struct Accessible {
    QString name;
    QString role; // as AT-SPI names it: "push button", "table", "cell", "text", "menu item", …
    bool focused = false;
    bool enabled = false;
};

class AccessibleDesktop {
public:
    AccessibleDesktop() = default;
    ~AccessibleDesktop(); // ends the session bus, and with it the accessibility bus
    AccessibleDesktop(const AccessibleDesktop&) = delete;
    AccessibleDesktop& operator=(const AccessibleDesktop&) = delete;

    // Starts the session bus in the session's home and runtime folders and has the programs the
    // session launches later join it with their accessibility on; false when it did not start.
    bool Start(XSession& session);

    // Every object of the application named `application`, depth first; empty before it joined.
    std::vector<Accessible> Objects(const QString& application = QStringLiteral("Pindlo"));
    // The control that holds the keyboard focus, if any (a table, never its cell).
    std::optional<Accessible> Focused(const QString& application = QStringLiteral("Pindlo"));

private:
    bool ConnectAccessibilityBus();

    QProcess pBus;
    QString pSessionAddress;
    QString pConnection; // the name of the connection to the accessibility bus, once made
};

} // namespace pindlo::e2e
