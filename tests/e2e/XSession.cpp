/*
 * Drives a program under test on a private X display by running command-line tools and parsing the
 * text they print. The constructor settles the display first, because Environment() passes its
 * name to the processes started later. Launch() and Start() leave their processes running in one
 * shared list that the destructor ends before the server, while Run() and LaunchAndRead() are done
 * with theirs when they return. The waiting methods rest on WaitFor(), which polls a condition in
 * the calling thread.
 */
#include "XSession.h"

#include "StopProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <iostream>

namespace pindlo::e2e {

QString XSession::FilePath(const QString& name) const {
    return QDir(Files()).filePath(name);
}

namespace {

// Also bounds how long a tool or a waited-for launch may take to finish, not just to start.
constexpr int kStartTimeoutMs = 20000;
constexpr int kConnectTimeoutMs = 10000;

} // namespace

// pDisplay is set only after a client has connected, so Ready() stays false when all three rounds
// fail.
XSession::XSession(const QString& screen) {
    QDir(pHome.path()).mkdir(QStringLiteral("Desktop"));
    // The XDG base directory rules want the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(pRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A loaded machine has seen a display that was named but refused its first client; a server
    // that does not answer is replaced by a new one on another display.
    for (int attempt = 0; attempt < 3 && !Ready(); ++attempt) {
        const QString display = StartServer(screen);
        // An empty name must not reach xcb_connect(), which would fall back to the DISPLAY of the
        // test's own process and could find a quite different server.
        const bool answers = !display.isEmpty() &&
                             WaitFor([&] { return pXvfb.state() == QProcess::Running && Answers(display); },
                                     kConnectTimeoutMs);
        if (answers) {
            pDisplay = display;
        } else {
            std::cerr << "Xvfb on display '" << qPrintable(display)
                      << "' did not answer: " << pXvfb.readAllStandardError().constData() << "\n";
            // The next round starts the same QProcess object again, and start() does nothing while
            // the old process still runs.
            Terminate(pXvfb);
        }
    }
}

QString XSession::StartServer(const QString& screen) {
    // Xvfb picks a free display itself and tells its number on the given descriptor. Without
    // -noreset it resets whenever its last client leaves, which a test does between launches.
    pXvfb.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                 QStringLiteral("-noreset")});
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // Waits for the newline because the digits may arrive in parts: "1" read out of "12" would
    // name another display. The line "5" then becomes ":5".
    while (!out.contains('\n') && timer.elapsed() < kStartTimeoutMs &&
           pXvfb.state() != QProcess::NotRunning) {
        pXvfb.waitForReadyRead(200);
        out += pXvfb.readAllStandardOutput();
    }
    const QByteArray number = out.trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

// xcb_connect() returns an object even when it fails, so the error is asked for separately and
// xcb_disconnect() releases the object in both cases.
bool XSession::Answers(const QString& display) {
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

XSession::~XSession() {
    // A server that went away during the test explains the test's failure.
    if (!pDisplay.isEmpty() && pXvfb.state() == QProcess::NotRunning)
        std::cerr << "Xvfb on " << qPrintable(pDisplay)
                  << " ended during the test: " << pXvfb.readAllStandardError().constData() << "\n";
    // Programs go before the server, or they would lose their X connection and fail on their own
    // account. The temporary folders are members, so they are removed only after this body has
    // run.
    KillAll(pPindlos);
    Terminate(pXvfb);
}

// Begins with the tester's own environment, takes out what leads to the real desktop, and puts in
// the session's values. Later entries win: pExtraEnvironment can override the fixed values, and
// `extra` can override both.
QProcessEnvironment XSession::Environment(const QStringList& extra) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // WAYLAND_DISPLAY or QT_QPA_PLATFORM could steer Qt away from the X display. Without the XDG
    // folders, programs fall back to places under HOME, which is the temporary one set below.
    for (const char* name : {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "http_proxy", "https_proxy",
                             "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "QT_QPA_PLATFORM",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DISPLAY"), pDisplay);
    env.insert(QStringLiteral("HOME"), pHome.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pRuntime.path());
    // A UTF-8 locale matches Run(), which decodes the tools' output as UTF-8, so titles outside
    // ASCII survive.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QString());
    env.insert(QStringLiteral("NO_PROXY"), QStringLiteral("127.0.0.1"));
    // In a sanitizer build: what a system library keeps to the end of the process is not counted
    // against Pindlo's exit.
    QStringList leakOptions = env.value(QStringLiteral("LSAN_OPTIONS")).split(u':', Qt::SkipEmptyParts);
    // Added to the tester's own options instead of replacing them; colons separate them, so "a=1"
    // becomes "a=1:suppressions=...".
    leakOptions << QStringLiteral("suppressions=" PINDLO_X11_LEAKS);
    env.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions.join(u':'));
    for (const QString& setting : pExtraEnvironment + extra) {
        // Splits at the first equals sign, so the value may hold more of them: "A=b=c" sets A to
        // "b=c".
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        env.insert(setting.left(equals), setting.mid(equals + 1));
    }
    return env;
}

// The session owns the process. The returned reference stays valid through later launches, because
// the list holds pointers and its growth does not move the QProcess itself.
QProcess& XSession::Launch(const QStringList& arguments, const QString& workingFolder,
                           const QStringList& extraEnvironment) {
    auto& pindlo = pPindlos.emplace_back(std::make_unique<QProcess>());
    pindlo->setProcessEnvironment(Environment(extraEnvironment));
    pindlo->setWorkingDirectory(workingFolder.isEmpty() ? pFiles.path() : workingFolder);
    // Output goes straight to the test's own output and cannot be read from the returned process;
    // LaunchAndRead() is for that.
    pindlo->setProcessChannelMode(QProcess::ForwardedChannels);
    pindlo->start(pBinary, arguments);
    // Started means only that the process runs; its window comes later, which is what
    // WaitForWindow() waits for.
    pindlo->waitForStarted(kStartTimeoutMs);
    return *pindlo;
}

// The process joins the same list as pindlo's launches, which is how the destructor finds it, and
// settings from AddEnvironment() apply to it too.
QProcess& XSession::Start(const QString& program, const QStringList& arguments) {
    auto& process = pPindlos.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(Environment({}));
    process->setWorkingDirectory(pFiles.path());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments);
    process->waitForStarted(kStartTimeoutMs);
    return *process;
}

// A crash gives -1 as well. A launch that runs out of time is not killed here; it stays in the
// list until the session ends.
int XSession::LaunchAndWait(const QStringList& arguments, const QString& workingFolder) {
    QProcess& pindlo = Launch(arguments, workingFolder);
    if (!pindlo.waitForFinished(kStartTimeoutMs) || pindlo.exitStatus() != QProcess::NormalExit)
        return -1;
    return pindlo.exitCode();
}

XSession::Ended XSession::LaunchAndRead(const QStringList& arguments, const QStringList& extraEnvironment) {
    // A local process with its own pipes, since those in the list forward their output.
    QProcess pindlo;
    pindlo.setProcessEnvironment(Environment(extraEnvironment));
    pindlo.setWorkingDirectory(pFiles.path());
    pindlo.start(QStringLiteral(PINDLO_BINARY), arguments);
    Ended ended;
    if (pindlo.waitForFinished(kStartTimeoutMs) && pindlo.exitStatus() == QProcess::NormalExit)
        ended.exitCode = pindlo.exitCode();
    else
        pindlo.kill();
    // Read after a timeout too, so a test can show what was printed up to then.
    ended.out = QString::fromUtf8(pindlo.readAllStandardOutput());
    ended.err = QString::fromUtf8(pindlo.readAllStandardError());
    return ended;
}

// The folder is where programs look once Environment() has removed XDG_CONFIG_HOME. Each call
// replaces the file written before. The file alone changes nothing: Qt chooses its KDE theme by
// the returned variables, so they must go into the launch.
QStringList XSession::KdeSettings(const QString& general) const {
    const QString folder = pHome.filePath(QStringLiteral(".config"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("kdeglobals")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("[General]\n%1\n").arg(general).toUtf8());
    return {QStringLiteral("XDG_CURRENT_DESKTOP=KDE"), QStringLiteral("KDE_SESSION_VERSION=5")};
}

// Exit code and error output are dropped, so a tool that could not start shows up just as empty
// text, and callers have to read that as nothing found.
QString XSession::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment({}));
    process.start(program, arguments);
    if (!process.waitForFinished(kStartTimeoutMs))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each hit costs two more processes, so the list is no single snapshot: a window that closes
// before xwininfo asks about it has no parent line and is left out.
std::vector<XWindow> XSession::Windows() const {
    std::vector<XWindow> windows;
    const QStringList ids =
        Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--classname"), QStringLiteral("^pindlo$")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // Only top-level windows: their parent is the root window.
        const QString tree =
            Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id, QStringLiteral("-tree")});
        // The line reads like "Parent window id: 0x50d (the root window)". Cutting at the label
        // and then at the line end keeps the "Root window id" line above it from counting. This
        // relies on no window manager putting the windows into frames.
        if (!tree.contains(QStringLiteral("Parent window id: ")) ||
            !tree.section(QStringLiteral("Parent window id: "), 1)
                 .section(QLatin1Char('\n'), 0, 0)
                 .contains(QStringLiteral("(the root window)")))
            continue;
        windows.push_back(
            {id, Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).trimmed()});
    }
    return windows;
}

QStringList XSession::Titles() const {
    QStringList titles;
    for (const XWindow& window : Windows())
        titles << window.title;
    titles.sort();
    return titles;
}

// The condition is tested before the clock, so it runs at least once, and a slow one can overrun
// the limit by its own duration. No event loop runs during the sleep.
bool XSession::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString XSession::WaitForWindow(const QString& title, int timeoutMs) const {
    QString found;
    WaitFor(
        [&] {
            for (const XWindow& window : Windows()) {
                if (window.title == title) {
                    found = window.id;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QString XSession::WaitForFocus(const QString& title, int timeoutMs) const {
    const QString found = WaitForWindow(title, timeoutMs);
    // Both ids are xdotool's decimal text, so comparing strings is enough; the hexadecimal ids of
    // ChildrenOf() would not match. Each wait has the full limit, so 20000 can mean up to about 40
    // seconds.
    if (found.isEmpty() || !WaitFor([&] { return FocusedWindow() == found; }, timeoutMs))
        return {};
    return found;
}

namespace {

Geometry ParseGeometry(const QString& info) {
    Geometry g;
    const auto number = [&info](const char* label) {
        // A label that is not found captures nothing and gives 0. Matching minds letter case, so
        // "Width" does not hit "Border width".
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    g.x = number("Relative upper-left X");
    g.y = number("Relative upper-left Y");
    g.width = number("Width");
    g.height = number("Height");
    // Viewable means that the window and all its ancestors are mapped; a mapped child of a hidden
    // parent does not count.
    g.viewable = info.contains(QStringLiteral("Map State: IsViewable"));
    return g;
}

} // namespace

Geometry XSession::GeometryOf(const QString& id) const {
    return ParseGeometry(Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}));
}

std::vector<Geometry> XSession::ChildrenOf(const QString& id) const {
    std::vector<Geometry> children;
    const QString listing =
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id, QStringLiteral("-children")});
    // Only the indented lines that begin with an id are children; the root and parent lines begin
    // with words. Grandchildren are not listed.
    static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "),
                                          QRegularExpression::MultilineOption);
    auto matches = child.globalMatch(listing);
    while (matches.hasNext()) {
        const QString childId = matches.next().captured(1);
        Geometry geometry = GeometryOf(childId);
        geometry.id = childId;
        children.push_back(geometry);
    }
    return children;
}

// With --sync xdotool returns after the focus has changed, so that Type() and Key(), which name no
// window, reach this one.
void XSession::Focus(const QString& id) const {
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
}

QString XSession::FocusedWindow() const {
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
}

int XSession::ColoursOf(const QString& id) const {
    const QString image = QDir(pRuntime.path()).filePath(QStringLiteral("capture.xwd"));
    // If xwd fails, an image left from an earlier call would be counted instead. Without an image
    // the result is 0, while a window of one plain colour gives 1.
    QFile::remove(image);
    Run(QStringLiteral("xwd"),
        {QStringLiteral("-id"), id, QStringLiteral("-silent"), QStringLiteral("-out"), image});
    if (!QFile::exists(image))
        return 0;
    return Run(QStringLiteral("convert"), {QStringLiteral("xwd:") + image, QStringLiteral("-format"),
                                           QStringLiteral("%k"), QStringLiteral("info:")})
        .trimmed()
        .toInt();
}

QString XSession::Property(const QString& id, const QString& name) const {
    // Only the first " = " separates, so a value that holds another stays whole. Text values keep
    // the quotes xprop puts around them.
    const QString line = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, name}).trimmed();
    // "NAME(TYPE) = value", or "NAME:  not found." for a window without it.
    return line.contains(QStringLiteral(" = ")) ? line.section(QStringLiteral(" = "), 1).trimmed()
                                                : QString();
}

void XSession::Type(const QString& text) const {
    Run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

// `keys` goes out as one argument, so it is one key or chord such as "ctrl+s", not several parted
// by blanks.
void XSession::Key(const QString& keys) const {
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void XSession::Drag(int x, int y, int toX, int toY) const {
    const auto move = [this](int atX, int atY) {
        Run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(atX), QString::number(atY)});
        QThread::msleep(50);
    };
    move(x, y);
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    // In steps, as a hand moves: the drag starts after a few pixels and follows the pointer.
    constexpr int kSteps = 12;
    // Multiplying before dividing keeps the whole-number steps even: from 100 to 220 they are 110,
    // 120 and so on, and the twelfth lands exactly on the target.
    for (int i = 1; i <= kSteps; ++i)
        move(x + (toX - x) * i / kSteps, y + (toY - y) * i / kSteps);
    // The pointer is already there; this adds a pause with the button still down before it is let
    // go.
    move(toX, toY);
    Run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

QString XSession::WaitForAnyWindow(const QString& title) const {
    QString found;
    WaitFor([&] {
        // xdotool takes the name as a regular expression, so the title is escaped and anchored to
        // match exactly. The first of several hits is taken.
        found = Run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")})
                    .section(QLatin1Char('\n'), 0, 0)
                    .trimmed();
        return !found.isEmpty();
    });
    return found;
}

// Absolute counts from the screen's corner, where GeometryOf() counts from the parent window. A
// window that is gone gives (0, 0).
QPoint XSession::Position(const QString& id) const {
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto number = [&info](const char* label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y")};
}

} // namespace pindlo::e2e
