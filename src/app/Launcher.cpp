#include "Launcher.h"

#include "App.h"
#include "AppIcon.h"
#include "CommandLine.h"
#include "ConsoleModes.h"
#include "InstanceChannel.h"
#include "InstanceClient.h"
#include "InstanceServer.h"
#include "LaunchFeedback.h"
#include "LaunchRequest.h"
#include "PindloMenuBar.h"
#include "QtDesktop.h"
#include "QtOptions.h"
#include "QtTranslations.h"
#include "SessionOnlySettings.h"
#include "Tekster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocale>
#include <QThread>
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

// A line on standard error, in the way the command line tells its mistakes.
void Complain(const QString& text) {
    std::fputs((QStringLiteral("pindlo: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Why a request cannot be handed over at all; it is never cut short without a word.
QString WhyUnsendable(const InstanceMessage::Request& request) {
    const qsizetype count = request.paths.size() + request.addresses.size();
    if (count > InstanceMessage::kMaxEntries)
        return Tekster::ReplaceAll(
            Tekster::ReplaceAll(Tekster::kLaunchTooMany(), u"^1", QString::number(count)), u"^2",
            QString::number(InstanceMessage::kMaxEntries));
    return Tekster::kLaunchTooLong();
}

// Hands the request over. A running instance that is full of other launches' connections cuts
// a new one off at once; it has room again a moment later, so a quick refusal is tried again
// for a while. An instance that takes long to answer is not asked twice.
InstanceClient::Delivery DeliverPatiently(const QString& socket, const QList<QByteArray>& frames) {
    constexpr qint64 kQuickRefusalMs = 500;
    constexpr qint64 kTryForMs = 2000;
    constexpr unsigned long kPauseMs = 100;
    QElapsedTimer trying;
    trying.start();
    for (;;) {
        QElapsedTimer attempt;
        attempt.start();
        const InstanceClient::Delivery delivery = InstanceClient::Deliver(socket, frames);
        if (delivery != InstanceClient::Delivery::NoAnswer || attempt.elapsed() > kQuickRefusalMs ||
            trying.elapsed() > kTryForMs)
            return delivery;
        QThread::msleep(kPauseMs);
    }
}

enum class Handover {
    Delivered, // the running instance took the request: this launch is done
    Unheard,   // an instance listens but did not take it: this launch must not compete
    Alone,     // nobody runs: this launch is the instance
};

// What a delivery means for this launch; none when nobody listens.
std::optional<Handover> After(InstanceClient::Delivery delivery) {
    switch (delivery) {
    case InstanceClient::Delivery::Delivered:
        return Handover::Delivered;
    case InstanceClient::Delivery::NoAnswer:
        return Handover::Unheard;
    case InstanceClient::Delivery::NobodyListening:
        break;
    }
    return std::nullopt;
}

// Hands the request to the running instance if there is one, or makes this launch the instance.
Handover HandOver(InstanceServer& server, const QString& socket, const QList<QByteArray>& frames) {
    // Without a private folder for the socket there is nobody to ask: run alone.
    if (socket.isEmpty())
        return Handover::Alone;
    if (const std::optional<Handover> handover = After(DeliverPatiently(socket, frames)))
        return *handover;
    if (server.Listen(socket))
        return Handover::Alone;
    // The socket is there: ask once more, and clear it only when still nobody answers.
    if (const std::optional<Handover> handover = After(DeliverPatiently(socket, frames)))
        return *handover;
    QLocalServer::removeServer(socket);
    if (!server.Listen(socket))
        std::fputs("pindlo: cannot listen for further launches; running on its own\n", stderr);
    return Handover::Alone;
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
    if (const std::optional<int> exitCode = ConsoleModes::Run(argc, argv, arguments))
        return *exitCode;
    // A mistake is told before Qt's start-up, which ends the program when there is no display.
    if (const std::optional<CommandLine::Answer> mistake =
            CommandLine::Mistake(QtOptions::Removed(arguments))) {
        Print(*mistake);
        return mistake->exitCode;
    }

    // Read before Qt starts, which takes the start-up ID for its own first window.
    InstanceMessage::Request context;
    LaunchFeedback::TakeFromEnvironment(context);

    QApplication application(argc, argv);
    SetUpApplication();
    if (const std::optional<CommandLine::Answer> mistake = CommandLine::Mistake(QApplication::arguments())) {
        Print(*mistake);
        return mistake->exitCode;
    }

    InstanceMessage::Request request =
        LaunchRequest::FromArguments(QApplication::arguments(), QDir::currentPath());
    request.startupId = context.startupId;
    request.activationToken = context.activationToken;
    const QList<QByteArray> frames = InstanceMessage::EncodeFrames(request);
    if (frames.isEmpty()) {
        Complain(WhyUnsendable(request));
        return 2;
    }
    InstanceServer server;
    switch (HandOver(server, InstanceChannel::SocketPath(), frames)) {
    case Handover::Delivered:
        return 0;
    case Handover::Unheard:
        // A second instance would compete for the socket and split the user's windows in two.
        Complain(Tekster::kLaunchNoAnswer());
        return 1;
    case Handover::Alone:
        break;
    }

    // Qt's own dialogs and menus speak the language Pindlo's texts are shown in.
    QtTranslations::Install(application, QLocale());
    // The file dialogs' history lasts as long as this Pindlo runs.
    const SessionOnlySettings settings;

    QtDesktop desktop;
    Desktop::Install(&desktop);

    App app(PindloMenuBar::Instance());
    app.RegisterMenuHandlers();
    app.Event_Open();
    // Connected before the first files open: a message about one of them runs an event loop in
    // which later launches are already taken and acknowledged.
    QObject::connect(&server, &InstanceServer::RequestReceived, &app,
                     [&app](const InstanceMessage::Request& later) {
                         // Acted on from the event loop, after the socket is done with.
                         QTimer::singleShot(0, &app, [&app, later] {
                             LaunchFeedback::Prepare(later);
                             if (later.kind == InstanceMessage::Request::Kind::Open)
                                 app.OpenFromLaunch(later.paths, later.addresses);
                             else
                                 app.ActivateFromDesktop();
                             LaunchFeedback::Finish(later);
                         });
                     });
    if (request.kind == InstanceMessage::Request::Kind::Open)
        app.OpenFromLaunch(request.paths, request.addresses);
    // A first start that opened nothing (the user declined its many files, or none of them was
    // there) shows a new document, as a bare start does.
    if (app.WindowCount() == 0)
        app.Event_NewDocument();
    SetWindowIconSoon(application);

    const int result = QApplication::exec();
    // Closed windows delete themselves later; let them go while the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Desktop::Install(nullptr);
    return result;
}

} // namespace pindlo
