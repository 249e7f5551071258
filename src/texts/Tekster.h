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
#include "TeksterList.h"
#undef PINDLO_TEXT

    // Lookup by key name ("kEditClear" or "Tekster.kEditClear"); "" for an unknown key.
    static QString Text(QStringView key, const QString& language = {});
    // The English default of a key name; "" for an unknown key.
    static QString Default(QStringView key);
    // The key names ("kEditClear", ...) in the module's order, as TeksterList.h lists them.
    static QStringList Keys();

    // Placeholder fills done by callers after the lookup.
    static QString ReplaceAll(QString text, QStringView marker, const QString& value);
    static QString ReplaceFirst(QString text, QStringView marker, const QString& value);
};

} // namespace pindlo
