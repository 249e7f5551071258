#include "Tekster.h"

#include <QLocale>
#include <QTranslator>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

namespace pindlo {

using namespace Qt::StringLiterals;

namespace {

struct Entry {
    const char* name;
    const char16_t* english;       // the form for other counts when the text has a count
    const char16_t* one = nullptr; // the English form for one; none: the text has no count
};

// The catalogues use the key name as source text in the context "Tekster", so that a translation never
// depends on English wording.
constexpr Entry kTexts[] = {
#define PINDLO_TEXT(name, english) {#name, english},
#define PINDLO_PLURAL(name, one, other) {#name, other, one},
#include "TeksterList.h"
#undef PINDLO_PLURAL
#undef PINDLO_TEXT
};

// Each text's place in kTexts, so that an accessor goes straight to its entry.
enum class TextIndex : std::size_t {
#define PINDLO_TEXT(name, english) name,
#define PINDLO_PLURAL(name, one, other) name,
#include "TeksterList.h"
#undef PINDLO_PLURAL
#undef PINDLO_TEXT
};

constexpr QStringView kKeyPrefix = u"Tekster.";

const Entry* Find(QStringView key) {
    if (key.startsWith(kKeyPrefix))
        key = key.mid(kKeyPrefix.size());
    for (const Entry& entry : kTexts) {
        if (key == QLatin1StringView(entry.name))
            return &entry;
    }
    return nullptr;
}

// One translator per language code, loaded on first use from the catalogues compiled into the
// program. The translators are Pindlo's own and never installed into the application, so a lookup
// on a worker thread touches no shared application state; the mutex guards the cache itself.
class Catalogues {
public:
    // `count` picks the form of a text with a count, by the language's own rules; -1: none.
    QString Translate(const QString& language, const char* name, int count = -1) {
        std::lock_guard lock(pMutex);
        std::unique_ptr<QTranslator>& translator = pByLanguage[language];
        if (!translator)
            translator = Load(language);
        return translator->translate("Tekster", name, nullptr, count);
    }

private:
    static std::unique_ptr<QTranslator> Load(const QString& language) {
        auto translator = std::make_unique<QTranslator>();
        const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
        // A language without a catalogue keeps the empty translator: every text is its default.
        (void)translator->load(locale, QStringLiteral("pindlo"), QStringLiteral("_"),
                               QStringLiteral(":/pindlo/i18n"));
        return translator;
    }

    std::mutex pMutex;
    std::map<QString, std::unique_ptr<QTranslator>> pByLanguage;
};

Catalogues& TheCatalogues() {
    static Catalogues catalogues;
    return catalogues;
}

// A text with a count as it is written for many, "%n" kept.
constexpr int kMany = 5;

QString Translated(const Entry& entry, const QString& language) {
    const QString translation =
        TheCatalogues().Translate(language, entry.name, entry.one != nullptr ? kMany : -1);
    if (translation.isEmpty())
        return QString::fromUtf16(entry.english);
    return translation;
}

// The form of a text with a count for `count`, "%n" replaced by it. English has one form for one
// and another for every other count.
QString CountedText(const Entry& entry, int count, const QString& language) {
    QString text = TheCatalogues().Translate(language, entry.name, count);
    if (text.isEmpty())
        text = QString::fromUtf16(count == 1 && entry.one != nullptr ? entry.one : entry.english);
    return text.replace(u"%n"_s, QString::number(count));
}

} // namespace

QString Tekster::Counted(QStringView key, int count, const QString& language) {
    const Entry* entry = Find(key);
    return entry ? CountedText(*entry, count, language) : QString();
}

QString Tekster::Text(QStringView key, const QString& language) {
    const Entry* entry = Find(key);
    return entry ? Translated(*entry, language) : QString();
}

QString Tekster::Default(QStringView key) {
    const Entry* entry = Find(key);
    return entry ? QString::fromUtf16(entry->english) : QString();
}

QStringList Tekster::Keys() {
    QStringList keys;
    for (const Entry& entry : kTexts)
        keys.append(QLatin1StringView(entry.name));
    return keys;
}

QString Tekster::ReplaceAll(QString text, QStringView marker, const QString& value) {
    return text.replace(marker.toString(), value);
}

QString Tekster::ReplaceFirst(QString text, QStringView marker, const QString& value) {
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.replace(at, marker.size(), value);
    return text;
}

#define PINDLO_TEXT(name, english)                                                                           \
    QString Tekster::name(const QString& language) {                                                         \
        return Translated(kTexts[std::size_t(TextIndex::name)], language);                                   \
    }
#define PINDLO_PLURAL(name, one, other)                                                                      \
    QString Tekster::name(int count, const QString& language) {                                              \
        return CountedText(kTexts[std::size_t(TextIndex::name)], count, language);                           \
    }
#include "TeksterList.h"
#undef PINDLO_PLURAL
#undef PINDLO_TEXT

} // namespace pindlo
