#include "Launcher.h"

#include "App.h"
#include "AppIcon.h"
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

namespace pindlo {

namespace {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Pindlo"));
    QApplication::setOrganizationDomain(QStringLiteral("pindlo.dk"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(PINDLO_VERSION_MAJOR)
                                            .arg(PINDLO_VERSION_MINOR)
                                            .arg(PINDLO_VERSION_PATCH));
    QGuiApplication::setDesktopFileName(AppIcon::Name());
    // Pindlo keeps running with no window; only Quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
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
    QApplication application(argc, argv);
    SetUpApplication();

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
    if (request.kind == InstanceMessage::Request::Kind::Open) {
        for (const QString& path : request.paths)
            app.Event_OpenDocument(FolderItem(path));
    } else {
        app.Event_NewDocument();
    }
    SetWindowIconSoon(application);

    QObject::connect(&server, &InstanceServer::RequestReceived, &app,
                     [&app](const InstanceMessage::Request& later) {
                         // Acted on from the event loop, after the socket is done with.
                         QTimer::singleShot(0, &app, [&app, later] {
                             if (later.kind == InstanceMessage::Request::Kind::Open) {
                                 for (const QString& path : later.paths)
                                     app.Event_OpenDocument(FolderItem(path));
                             } else {
                                 app.ActivateFromDesktop();
                             }
                         });
                     });

    const int result = QApplication::exec();
    // Closed windows delete themselves later; let them go while the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Desktop::Install(nullptr);
    return result;
}

} // namespace pindlo
