#pragma once
// A private X server (Xvfb) with its own home and runtime folders, the real pindlo binary
// started in it, and xdotool to look and type as a user would.

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace pindlo::e2e {

struct XWindow {
    QString id;
    QString title;
};

struct Geometry {
    QString id;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

class XSession {
public:
    // Starts Xvfb on a free display with one screen of `screen` ("WIDTHxHEIGHTxDEPTH"); check Ready().
    explicit XSession(const QString& screen = QStringLiteral("1280x1024x24"));
    ~XSession(); // stops pindlo and Xvfb

    bool Ready() const { return pDisplay.size() > 1; }
    // The X display, as DISPLAY names it (":5").
    QString Display() const { return pDisplay; }
    QString Home() const { return pHome.path(); }
    QString DesktopFolder() const { return pHome.filePath(QStringLiteral("Desktop")); }
    QString Files() const { return pFiles.path(); }
    // The path of the file `name` in Files().
    QString FilePath(const QString& name) const;
    QString RuntimeFolder() const { return pRuntime.path(); }

    // The pindlo binary that later launches start; the one just built unless told otherwise.
    void UseBinary(const QString& path) { pBinary = path; }
    // Settings added to the environment of later launches ("NAME=value").
    void AddEnvironment(const QStringList& settings) { pExtraEnvironment += settings; }

    // Starts pindlo with `arguments` in `workingFolder` ("" = the files folder); it keeps running.
    QProcess& Launch(const QStringList& arguments, const QString& workingFolder = {},
                     const QStringList& extraEnvironment = {});
    // Starts another program in the session (it is stopped with the session).
    QProcess& Start(const QString& program, const QStringList& arguments);
    // Runs pindlo to its end (a later launch); its exit code, or -1 when it did not end in time.
    int LaunchAndWait(const QStringList& arguments, const QString& workingFolder = {});
    // Runs pindlo to its end with its output kept: the exit code (-1 as above), stdout and stderr.
    struct Ended {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Ended LaunchAndRead(const QStringList& arguments, const QStringList& extraEnvironment = {});
    // Writes a setting of the desktop's (KDE's kdeglobals, read by Qt's own KDE theme): the
    // environment to launch with so that pindlo follows it.
    QStringList KdeSettings(const QString& general) const;

    // Pindlo's mapped top-level windows.
    std::vector<XWindow> Windows() const;
    QStringList Titles() const; // sorted
    // Polls until `condition` holds; false when it never did within `timeoutMs`.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
    // The first mapped pindlo window with exactly this title, waiting for it to appear.
    QString WaitForWindow(const QString& title, int timeoutMs = 20000) const;
    // As WaitForWindow, and then until that window holds the keyboard focus, so that keys sent
    // next reach it and not the window it opened over; "" when either never came.
    QString WaitForFocus(const QString& title, int timeoutMs = 20000) const;

    Geometry GeometryOf(const QString& id) const;
    std::vector<Geometry> ChildrenOf(const QString& id) const;

    void Focus(const QString& id) const;
    // The window that has the keyboard focus.
    QString FocusedWindow() const;
    // How many colours the window's own image holds (taken from the window, not the screen:
    // Xvfb's root-window image shows small popups black whatever they draw).
    int ColoursOf(const QString& id) const;
    // An X property of the window as xprop prints it ("" when the window has none).
    QString Property(const QString& id, const QString& name) const;
    void Type(const QString& text) const;
    void Key(const QString& keys) const;
    // Presses the mouse button at (x, y) of the screen, drags to (toX, toY) and lets go there.
    void Drag(int x, int y, int toX, int toY) const;
    // A visible window of any program with exactly this title, waiting for it; "" when none came.
    QString WaitForAnyWindow(const QString& title) const;
    // The window's position on the screen.
    QPoint Position(const QString& id) const;

private:
    // Starts Xvfb; the display it took (":5"), or "" when it named none.
    QString StartServer(const QString& screen);
    static bool Answers(const QString& display);
    QString Run(const QString& program, const QStringList& arguments) const;
    QProcessEnvironment Environment(const QStringList& extra) const;

    QTemporaryDir pHome;
    QTemporaryDir pRuntime;
    QTemporaryDir pFiles;
    QString pBinary = QStringLiteral(PINDLO_BINARY);
    QStringList pExtraEnvironment;
    QProcess pXvfb;
    QString pDisplay;
    std::vector<std::unique_ptr<QProcess>> pPindlos;
};

} // namespace pindlo::e2e
