/*
 * Carries a launch's start-up ID and activation token from its environment into the request, and
 * settles them in the process that acts on it. Prepare must run before a window is brought forward
 * and Finish after it, as they share the token's environment variable. An empty value turns its
 * part off.
 */
#include "LaunchFeedback.h"

#include "StartupNotification.h"

#include <QGuiApplication>

namespace pindlo {

namespace {

constexpr char kStartupIdVariable[] = "DESKTOP_STARTUP_ID";
constexpr char kActivationTokenVariable[] = "XDG_ACTIVATION_TOKEN";

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QByteArray Sendable(const char* variable) {
    const QByteArray value = qgetenv(variable);
    return InstanceMessage::IsSendableContext(value) ? value : QByteArray();
}

} // namespace

void LaunchFeedback::TakeFromEnvironment(InstanceMessage::Request& request) {
    request.startupId = Sendable(kStartupIdVariable);
    request.activationToken = Sendable(kActivationTokenVariable);
}

void LaunchFeedback::Prepare(const InstanceMessage::Request& request) {
    if (!request.activationToken.isEmpty() && OnWayland())
        qputenv(kActivationTokenVariable, request.activationToken);
}

void LaunchFeedback::Finish(const InstanceMessage::Request& request) {
    // Cleared only while it still holds this request's token, so a value set by something else
    // stays.
    if (!request.activationToken.isEmpty() && qgetenv(kActivationTokenVariable) == request.activationToken)
        qunsetenv(kActivationTokenVariable);
    if (!request.startupId.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb"))
        StartupNotification::Send(RemoveMessage(request.startupId));
}

QByteArray LaunchFeedback::RemoveMessage(const QByteArray& startupId) {
    // A value with a blank, a quote or a backslash is quoted, its quotes and backslashes escaped.
    QByteArray value = startupId;
    if (value.contains(' ') || value.contains('"') || value.contains('\\')) {
        // Backslashes go first; otherwise those added before quotes would be doubled too. The ID a
        // "b becomes "a \"b".
        value.replace('\\', "\\\\");
        value.replace('"', "\\\"");
        value = '"' + value + '"';
    }
    return "remove: ID=" + value;
}

} // namespace pindlo
