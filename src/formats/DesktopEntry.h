#pragma once
// A freedesktop desktop entry ("[Desktop Entry]" ... "Type=Link", "URL=..."), as desktops and
// file managers write links to web addresses. Read with GLib's GKeyFile, which undoes the
// format's escapes and picks localized keys. Only the address and the name are ever taken:
// nothing an entry says is run.

#include <QByteArray>
#include <QString>

namespace pindlo {

class DesktopEntry {
public:
    // Reads `bytes`; `language` ("da", "da_DK", "sr_RS@latin", ...) picks the translated name where the entry
    // has one.
    DesktopEntry(const QByteArray& bytes, const QString& language);

    // The bytes are a key file whose first group is "Desktop Entry".
    bool IsEntry() const { return pIsEntry; }
    // ... and its type is "Link" (never for an entry over 1 MiB, which is not read).
    bool IsLink() const { return pIsLink; }
    // A link's address, escapes undone; "" when it has none.
    QString Url() const { return pUrl; }
    // A link's name in `language`, else its untranslated name; "" when it has none.
    QString Name() const { return pName; }

    // The locale whose translations an entry's keys are read in: the environment's locale name
    // for messages (LC_ALL, LC_MESSAGES or LANG: "sr_RS.UTF-8@latin") where it is of the user's
    // language (`uiLanguage`, "sr-Latn-RS"), since only that name holds the modifier the keys
    // are named by ("Name[sr@latin]"); else the user's language.
    static QString LocaleForKeys(const QString& uiLanguage, const QString& messagesLocale);

private:
    bool pIsEntry = false;
    bool pIsLink = false;
    QString pUrl;
    QString pName;
};

} // namespace pindlo
