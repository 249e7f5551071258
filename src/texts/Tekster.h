#pragma once
// Every text Pindlo shows, looked up by key ("Tekster.kName") with an English default.
// Safe to call from any thread.

#include <QString>
#include <QStringList>

namespace pindlo {

class Tekster {
public:
    // One read operation per text, named like its key (`Tekster::kEditClear`), generated from TeksterList.h;
    // `language` is a code such as "da"; "" = the user's language.
#define PINDLO_TEXT(name, english) static QString name(const QString& language = {});
    // A text with a count: the form the language takes for `count`, "%n" replaced by it.
#define PINDLO_PLURAL(name, one, other) static QString name(int count, const QString& language = {});
#include "TeksterList.h"
#undef PINDLO_PLURAL
#undef PINDLO_TEXT

    // Lookup by key name ("kEditClear" or "Tekster.kEditClear"); "" for an unknown key. A text
    // with a count gives its form for many (five), "%n" kept.
    static QString Text(QStringView key, const QString& language = {});
    // The same for a text with a count: its form for `count`, "%n" replaced.
    static QString Counted(QStringView key, int count, const QString& language = {});
    // The English default of a key name; "" for an unknown key.
    static QString Default(QStringView key);
    // The key names ("kEditClear", ...) in the module's order, as TeksterList.h lists them.
    static QStringList Keys();

    // Placeholder fills done by callers after the lookup.
    static QString ReplaceAll(QString text, QStringView marker, const QString& value);
    static QString ReplaceFirst(QString text, QStringView marker, const QString& value);
};

} // namespace pindlo
