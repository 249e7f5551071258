#include "cHtmlTag.h"

namespace pindlo {

cHtmlTag::cHtmlTag() : cHtmlTag(QString()) {}

cHtmlTag::cHtmlTag(QString name) : cHtmlElement(true), pEgne(std::make_unique<Egne>()) {
    pNavn = Eje(name);
}

cHtmlTag::cHtmlTag(QStringView name, std::span<const Attribut> attributes)
    : cHtmlElement(true), pNavn(name), pAttributter(attributes) {}

cHtmlTag::cHtmlTag(const cHtmlTag& other) : cHtmlTag(other.pNavn.toString()) {
    for (const Attribut& attribut : other.pAttributter) {
        NyAttribut(attribut.navn.toString(), attribut.vaerdi.toString());
    }
}

cHtmlTag& cHtmlTag::operator=(const cHtmlTag& other) {
    if (this != &other) {
        cHtmlTag copy(other);
        pNavn = copy.pNavn;
        pAttributter = copy.pAttributter;
        pEgne = std::move(copy.pEgne);
    }
    return *this;
}

cHtmlTag::~cHtmlTag() = default;

QStringView cHtmlTag::Eje(const QString& text) {
    pEgne->tekster.append(text);
    return pEgne->tekster.constLast();
}

bool cHtmlTag::FindesAttribut(QStringView name) const {
    return FindAttribut(pAttributter, name) != nullptr;
}

void cHtmlTag::NyAttribut(const QString& name, const QString& value) {
    if (!pEgne) { // a tag read from a page takes its own copies before it changes
        *this = cHtmlTag(*this);
    }
    pEgne->attributter.Tilfoej(Eje(name), Eje(value));
    pAttributter = pEgne->attributter.Alle();
}

QString cHtmlTag::Attributvaerdi(QStringView name) const {
    const Attribut* found = FindAttribut(pAttributter, name);
    return found != nullptr ? found->vaerdi.toString() : QString();
}

QString cHtmlTag::Html() const {
    QString html = u'<' + pNavn.toString().toLower();
    for (const Attribut& attribut : pAttributter) {
        html += u' ' + attribut.navn.toString().toLower();
        if (!attribut.vaerdi.isEmpty()) {
            html += u"=\"" + attribut.vaerdi.toString() + u'"';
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
        names.append(attribut.navn.toString());
    }
    return names;
}

} // namespace pindlo
