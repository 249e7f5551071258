#include "Launcher.h"

#include "App.h"
#include "AppIcon.h"
#include "CommandLine.h"
#include "FileType.h"
#include "InstanceChannel.h"
#include "InstanceClient.h"
#include "InstanceServer.h"
#include "LaunchRequest.h"
#include "PindloMenuBar.h"
#include "QtDesktop.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace pindlo {

namespace {

// The names --version prints; they need no application object.
void SetUpNames() {
    QCoreApplication::setApplicationName(QStringLiteral("Pindlo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(PINDLO_VERSION_MAJOR)
                                                .arg(PINDLO_VERSION_MINOR)
                                                .arg(PINDLO_VERSION_PATCH));
}

void SetUpApplication() {
    SetUpNames();
    QApplication::setOrganizationDomain(QStringLiteral("pindlo.dk"));
    QGuiApplication::setDesktopFileName(AppIcon::Name());
    // Pindlo keeps running with no window; only Quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
}

// What the launch has to say, each part on its own stream.
void Print(const CommandLine::Answer& answer) {
    std::fputs(answer.out.toLocal8Bit().constData(), stdout);
    std::fputs(answer.err.toLocal8Bit().constData(), stderr);
}

// Becomes the one instance at `socket`, unless one appears meanwhile and takes `frame`.
// True when this launch is done because another instance took the request.
bool ListenOrHandOver(InstanceServer& server, const QString& socket, const QByteArray& frame) {
    if (server.Listen(socket))
        return false;
    // The socket is there: ask once more, and clear it only when still nobody answers.
    switch (InstanceClient::Deliver(socket, frame)) {
    case InstanceClient::Delivery::Delivered:
        return true;
    case InstanceClient::Delivery::NoAnswer:
        std::fputs("pindlo: another instance holds the socket but does not answer; running on its own\n",
                   stderr);
        return false;
    case InstanceClient::Delivery::NobodyListening:
        break;
    }
    QLocalServer::removeServer(socket);
    if (!server.Listen(socket))
        std::fputs("pindlo: cannot listen for further launches; running on its own\n", stderr);
    return false;
}

// The first look-up in the icon theme reads and parses the theme's whole index, which takes
// about as long as a tenth of the start. The windows take the icon as soon as the event loop
// runs, just after they have appeared.
void SetWindowIconSoon(QApplication& application) {
    QTimer::singleShot(0, &application, [] { QApplication::setWindowIcon(AppIcon::ForWindows()); });
}

} // namespace

int Launcher::Run(int argc, char** argv) {
    // Help and version need no display, no window and no running instance.
    SetUpNames();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<CommandLine::Answer> answer = CommandLine::HelpOrVersion(arguments)) {
        Print(*answer);
        return answer->exitCode;
    }

    QApplication application(argc, argv);
    SetUpApplication();
    if (const std::optional<CommandLine::Answer> mistake = CommandLine::Mistake(QApplication::arguments())) {
        Print(*mistake);
        return mistake->exitCode;
    }

    const InstanceMessage::Request request =
        LaunchRequest::FromArguments(QApplication::arguments(), QDir::currentPath());
    const QByteArray frame = InstanceMessage::Encode(request);
    const QString socket = InstanceChannel::SocketPath();
    InstanceServer server;
    if (!socket.isEmpty()) {
        switch (InstanceClient::Deliver(socket, frame)) {
        case InstanceClient::Delivery::Delivered:
            return 0;
        case InstanceClient::Delivery::NoAnswer:
            // A running instance that does not take requests must not keep the user out.
            std::fputs("pindlo: the running instance does not answer; running on its own\n", stderr);
            break;
        case InstanceClient::Delivery::NobodyListening:
            if (ListenOrHandOver(server, socket, frame))
                return 0;
            break;
        }
    }

    // Qt's own dialogs and menus speak the language Pindlo's texts are shown in.
    QtTranslations::Install(application, QLocale());

    QtDesktop desktop;
    Desktop::Install(&desktop);

    // The document types exist before anything can open a file.
    FileType::Html();
    FileType::Webloc();
    FileType::Website();

    App app(PindloMenuBar::Instance());
    app.RegisterMenuHandlers();
    app.Event_Open();
    if (request.kind == InstanceMessage::Request::Kind::Open)
        app.OpenFromLaunch(request.paths, request.addresses);
    else
        app.Event_NewDocument();
    SetWindowIconSoon(application);

    QObject::connect(&server, &InstanceServer::RequestReceived, &app,
                     [&app](const InstanceMessage::Request& later) {
                         // Acted on from the event loop, after the socket is done with.
                         QTimer::singleShot(0, &app, [&app, later] {
                             if (later.kind == InstanceMessage::Request::Kind::Open)
                                 app.OpenFromLaunch(later.paths, later.addresses);
                             else
                                 app.ActivateFromDesktop();
                         });
                     });

    const int result = QApplication::exec();
    // Closed windows delete themselves later; let them go while the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Desktop::Install(nullptr);
    return result;
}

} // namespace pindlo
