#include "FileManager.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>

// GIO names a struct member "signals", which Qt's headers make a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace pindlo {
namespace {

// A file manager started for the call may take a moment; one that does not answer by then is
// taken to be absent.
constexpr int kLongestWaitMs = 3000;

bool AskFileManager(const QStringList& paths) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr)
        return false;
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    for (const QString& path : paths)
        g_variant_builder_add(&uris, "s", QUrl::fromLocalFile(path).toEncoded().constData());
    g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kLongestWaitMs,
        nullptr, &error);
    return reply != nullptr;
}

} // namespace

void ShowItemsInFileManager(const QStringList& paths, std::function<void(bool shown)> answered) {
    QThreadPool::globalInstance()->start([paths, answered = std::move(answered)] {
        const bool shown = AskFileManager(paths);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answered, shown] { answered(shown); }, Qt::QueuedConnection);
    });
}

} // namespace pindlo
