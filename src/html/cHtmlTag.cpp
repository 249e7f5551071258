#include "cHtmlTag.h"

#include "TextRules.h"

namespace pindlo {

namespace {

// Up to this many attributes a linear search is cheaper than hashing.
constexpr std::size_t kAttributesWithoutIndex = 8;

} // namespace

cHtmlTag::cHtmlTag() = default;

cHtmlTag::cHtmlTag(QString name) : pNavn(std::move(name)) {}

qsizetype cHtmlTag::Find(QStringView name) const {
    if (!pIndeks.isEmpty()) {
        return pIndeks.value(name.toString().toCaseFolded(), -1);
    }
    for (std::size_t i = 0; i < pAttributter.size(); ++i) {
        // Case folding keeps every character in its plane, so equal names have equal lengths.
        if (pAttributter[i].navn.size() == name.size() && Equal(pAttributter[i].navn, name)) {
            return qsizetype(i);
        }
    }
    return -1;
}

bool cHtmlTag::FindesAttribut(QStringView name) const {
    return Find(name) >= 0;
}

void cHtmlTag::NyAttribut(const QString& name, const QString& value) {
    NyAttribut(QString(name), QString(value));
}

void cHtmlTag::NyAttribut(QString&& name, QString&& value) {
    const qsizetype existing = Find(name);
    if (existing >= 0) {
        pAttributter[std::size_t(existing)].vaerdi = std::move(value);
        return;
    }
    if (pAttributter.empty()) {
        pAttributter.reserve(4); // most tags have a few attributes; spare the regrowth
    }
    pAttributter.push_back({std::move(name), std::move(value)});
    if (!pIndeks.isEmpty()) {
        pIndeks.insert(pAttributter.back().navn.toCaseFolded(), qsizetype(pAttributter.size()) - 1);
    } else if (pAttributter.size() > kAttributesWithoutIndex) {
        pIndeks.reserve(qsizetype(pAttributter.size()) * 2);
        for (std::size_t i = 0; i < pAttributter.size(); ++i) {
            pIndeks.insert(pAttributter[i].navn.toCaseFolded(), qsizetype(i));
        }
    }
}

QString cHtmlTag::Attributvaerdi(QStringView name) const {
    const qsizetype found = Find(name);
    return found >= 0 ? pAttributter[std::size_t(found)].vaerdi : QString();
}

QString cHtmlTag::Html() const {
    QString html = u'<' + pNavn.toLower();
    for (const Attribut& attribut : pAttributter) {
        html += u' ' + attribut.navn.toLower();
        if (!attribut.vaerdi.isEmpty()) {
            html += u"=\"" + attribut.vaerdi + u'"';
        }
    }
    html += u'>';
    return html;
}

int cHtmlTag::AntalAttributter() const {
    return int(pAttributter.size());
}

QStringList cHtmlTag::AttributNavne() const {
    QStringList names;
    names.reserve(qsizetype(pAttributter.size()));
    for (const Attribut& attribut : pAttributter) {
        names.append(attribut.navn);
    }
    return names;
}

} // namespace pindlo
