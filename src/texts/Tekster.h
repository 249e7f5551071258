#pragma once
// Every text Pindlo shows, looked up by key ("Tekster.kName") with an English default.
// Safe to call from any thread.

#include <QString>
#include <QStringList>

namespace pindlo {

class Tekster {
public:
    // One read operation per text; `language` is a code such as "da"; "" = the user's language.
    static QString kEditClear(const QString& language = {});
    // ... one per key, all 55, in the specification's order (see Tekster.cpp) ...

    // Lookup by key name ("kEditClear" or "Tekster.kEditClear"); "" for an unknown key.
    static QString Text(QStringView key, const QString& language = {});
    // The English default of a key name; "" for an unknown key.
    static QString Default(QStringView key);
    // The 55 key names ("kEditClear", ...) in the module's order.
    static QStringList Keys();

    // Placeholder fills done by callers after the lookup.
    static QString ReplaceAll(QString text, QStringView marker, const QString& value);
    static QString ReplaceFirst(QString text, QStringView marker, const QString& value);
};

} // namespace pindlo
