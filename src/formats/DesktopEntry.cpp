#include "DesktopEntry.h"

#include <glib.h>

#include <memory>

namespace pindlo {

namespace {

constexpr const char* kGroup = "Desktop Entry";

// Real entries are a few hundred bytes. GKeyFile keeps every group and key it reads, so eight
// megabytes of tiny groups cost seconds and hundreds of megabytes: larger entries are refused
// unread.
constexpr qsizetype kLargestEntry = 1024 * 1024;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct TextDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;
using Text = std::unique_ptr<gchar, TextDeleter>;

// Whether the first line that is neither blank nor a comment opens the group "Desktop Entry".
// Decided before GKeyFile reads the file, so that an entry it cannot read is still known as one.
bool BeginsWithDesktopEntryGroup(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start).trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            return line == "[Desktop Entry]";
        start = end + 1;
    }
    return false;
}

// `bytes` as GKeyFile reads them:
// - KDE's key flags removed: KDE writes "URL[$e]=..." (the value may name environment
//   variables, which are not expanded here), a key name GKeyFile refuses;
// - a stray line that is neither a group, a key nor a comment left out, as the desktops' own
//   readers pass over it, where GKeyFile would refuse the whole entry.
QByteArray Readable(const QByteArray& bytes) {
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        const qsizetype equals = line.indexOf('=');
        const QByteArrayView content = line.trimmed();
        if (equals < 0 && !content.isEmpty() && !content.startsWith('#') && !content.startsWith('[')) {
            start = end;
            continue;
        }
        const QByteArrayView key = equals < 0 ? QByteArrayView() : line.first(equals).trimmed();
        const qsizetype flags = key.lastIndexOf("[$");
        bool onlyLetters = flags > 0 && key.endsWith(']') && key.size() - flags > 3;
        for (qsizetype i = flags + 2; onlyLetters && i < key.size() - 1; ++i)
            onlyLetters = (key[i] >= 'a' && key[i] <= 'z') || (key[i] >= 'A' && key[i] <= 'Z');
        if (onlyLetters)
            result.append(key.first(flags)).append(line.sliced(equals));
        else
            result.append(line);
        start = end;
    }
    return result;
}

// GLib's answer as text; "" for none (a missing key, or a value that is not UTF-8).
QString FromGLib(gchar* answer) {
    const Text text(answer);
    return text ? QString::fromUtf8(text.get()) : QString();
}

} // namespace

QString DesktopEntry::LocaleForKeys(const QString& uiLanguage, const QString& messagesLocale) {
    const QString language = QString(uiLanguage).replace(u'-', u'_');
    const QString messagesLanguage =
        messagesLocale.section(u'_', 0, 0).section(u'.', 0, 0).section(u'@', 0, 0);
    const QString userLanguage = language.section(u'_', 0, 0);
    if (!messagesLocale.contains(u'@') || messagesLanguage.isEmpty() || messagesLanguage != userLanguage)
        return language;
    // GKeyFile tries "lang_COUNTRY@MODIFIER", "lang_COUNTRY", "lang@MODIFIER", "lang" in turn; the
    // encoding plays no part in the keys' names.
    const qsizetype dot = messagesLocale.indexOf(u'.');
    const qsizetype at = messagesLocale.indexOf(u'@');
    return dot >= 0 && dot < at ? messagesLocale.left(dot) + messagesLocale.mid(at) : messagesLocale;
}

DesktopEntry::DesktopEntry(const QByteArray& bytes, const QString& language) {
    pIsEntry = BeginsWithDesktopEntryGroup(bytes);
    if (!pIsEntry || bytes.size() > kLargestEntry)
        return;
    const KeyFile file(g_key_file_new());
    // Every translation is kept, not only the process's own language, so `language` decides.
    // An entry GKeyFile cannot read has no type it can tell, so it is no link either.
    const QByteArray readable = Readable(bytes);
    if (!g_key_file_load_from_data(file.get(), readable.constData(), gsize(readable.size()),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return;
    pIsLink = FromGLib(g_key_file_get_string(file.get(), kGroup, "Type", nullptr)) == u"Link";
    if (!pIsLink)
        return;
    pUrl = FromGLib(g_key_file_get_string(file.get(), kGroup, "URL", nullptr));
    const QByteArray locale = language.toUtf8();
    pName = FromGLib(g_key_file_get_locale_string(file.get(), kGroup, "Name",
                                                  locale.isEmpty() ? nullptr : locale.constData(), nullptr));
}

} // namespace pindlo
