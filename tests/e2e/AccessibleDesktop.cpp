/*
 * Runs a private D-Bus session bus for an X session under test and reads back the accessible
 * objects of the programs that join it. Start launches the bus and puts its address into the
 * session's environment, so it has to run before those programs are launched. Objects and Focused
 * connect to the accessibility bus on first use, pick the application out of the registry's
 * children by name and walk its tree with blocking calls. The tree is read afresh on each request;
 * what is kept between requests is the connection, whose name doubles as the sign that it exists.
 */
#include "AccessibleDesktop.h"

#include "StopProcess.h"
#include "XSession.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QUuid>

#include <utility>

namespace pindlo::e2e {

namespace {

constexpr int kStartTimeoutMs = 10000;
// AT-SPI's states, bits of the first word.
constexpr uint kStateEnabled = 8;
constexpr uint kStateFocused = 12;
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

// An object on the accessibility bus: the connection that serves it and its path.
using Reference = std::pair<QString, QString>;

// Waits at most 5 seconds. A failure comes back as an error message instead of a reply, so callers
// look at the result before they use it.
QDBusMessage Call(const QDBusConnection& bus, const Reference& object, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(object.first, object.second, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 5000);
}

// A failed call gives an empty list, so an object that has gone away in the meantime is treated as
// one without children.
std::vector<Reference> Children(const QDBusConnection& bus, const Reference& object) {
    std::vector<Reference> children;
    const QDBusMessage reply = Call(bus, object, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    // The reply is an array of (service, path) structures, which Qt leaves packed. The begin and
    // end calls must follow that nesting exactly for the reading position to stay right.
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.emplace_back(service, path.path());
    }
    list.endArray();
    return children;
}

QString Name(const QDBusConnection& bus, const Reference& object) {
    const QDBusMessage reply = Call(bus, object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
    if (reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

Accessible Describe(const QDBusConnection& bus, const Reference& object) {
    Accessible found;
    found.name = Name(bus, object);
    const QDBusMessage role = Call(bus, object, kAccessible, QStringLiteral("GetRoleName"));
    if (!role.arguments().isEmpty())
        found.role = role.arguments().constFirst().toString();
    const QDBusMessage state = Call(bus, object, kAccessible, QStringLiteral("GetState"));
    if (!state.arguments().isEmpty()) {
        const auto words = qdbus_cast<QList<uint>>(state.arguments().constFirst());
        // A first word of 0x1100 has bits 8 and 12 set and gives both enabled and focused; an
        // empty list counts as no state at all.
        const uint first = words.isEmpty() ? 0 : words.constFirst();
        found.focused = (first & (1u << kStateFocused)) != 0;
        found.enabled = (first & (1u << kStateEnabled)) != 0;
    }
    return found;
}

// Adds an object before its children, which gives the depth-first order. The application itself is
// depth 0, so objects at depth 12 are still recorded and those at 13 are not.
void Walk(const QDBusConnection& bus, const Reference& object, std::vector<Accessible>& into, int depth) {
    // Deep enough for window, panes, table and cells; a cycle in a broken tree ends here.
    if (depth > 12)
        return;
    into.push_back(Describe(bus, object));
    for (const Reference& child : Children(bus, object))
        Walk(bus, child, into, depth + 1);
}

} // namespace

// The connection is closed by its name first, while the bus behind it still runs.
AccessibleDesktop::~AccessibleDesktop() {
    if (!pConnection.isEmpty())
        QDBusConnection::disconnectFromBus(pConnection);
    Terminate(pBus);
}

bool AccessibleDesktop::Start(XSession& session) {
    // The bus and the accessibility bus it starts keep their sockets in the session's folders,
    // never in the user's own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), session.Home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.RuntimeFolder());
    env.insert(QStringLiteral("DISPLAY"), session.Display());
    pBus.setProcessEnvironment(env);
    // With --nofork the daemon stays this QProcess's own child, so the destructor can end it;
    // --print-address=1 writes its address to standard output.
    pBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                               QStringLiteral("--print-address=1")});
    if (!pBus.waitForStarted(kStartTimeoutMs))
        return false;
    // The address may arrive in pieces, so reading goes on until the newline. The timeout applies
    // to each wait, not to the whole loop.
    QByteArray out;
    while (!out.contains('\n') && pBus.waitForReadyRead(kStartTimeoutMs))
        out += pBus.readAllStandardOutput();
    pSessionAddress = QString::fromUtf8(out).trimmed();
    if (pSessionAddress.isEmpty())
        return false;
    // Without the second setting, Qt programs may leave accessibility off when no assistive
    // technology is announced.
    session.AddEnvironment({QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + pSessionAddress,
                            QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
    return true;
}

// The session bus is needed just long enough to ask org.a11y.Bus for the accessibility bus's
// address. Random names keep both connections apart from others in Qt's process-wide list.
bool AccessibleDesktop::ConnectAccessibilityBus() {
    if (!pConnection.isEmpty())
        return true;
    const QString sessionName = QUuid::createUuid().toString();
    QDBusConnection sessionBus = QDBusConnection::connectToBus(pSessionAddress, sessionName);
    const QDBusMessage reply =
        Call(sessionBus, {QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus")},
             QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    QDBusConnection::disconnectFromBus(sessionName);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QString name = QUuid::createUuid().toString();
    if (!QDBusConnection::connectToBus(reply.arguments().constFirst().toString(), name).isConnected()) {
        // Qt keeps a name even when connecting failed, so it is given back here. pConnection stays
        // empty and the next call tries again.
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    pConnection = name;
    return true;
}

std::vector<Accessible> AccessibleDesktop::Objects(const QString& application) {
    std::vector<Accessible> objects;
    if (!ConnectAccessibilityBus())
        return objects;
    const QDBusConnection bus(pConnection);
    for (const Reference& program : Children(bus, {QStringLiteral("org.a11y.atspi.Registry"), kRoot})) {
        // Programs that share the name all contribute, one tree after the other.
        if (Name(bus, program) == application)
            Walk(bus, program, objects, 0);
    }
    return objects;
}

std::optional<Accessible> AccessibleDesktop::Focused(const QString& application) {
    // A table's current cell says it is focused even after the table lost the focus; the
    // table itself tells whether it has it.
    for (Accessible& object : Objects(application)) {
        if (object.focused && object.role != u"cell" && object.role != u"table cell")
            return std::move(object);
    }
    return std::nullopt;
}

} // namespace pindlo::e2e
