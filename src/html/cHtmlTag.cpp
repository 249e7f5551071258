/*
 * Keeps a tag's name and attributes as views and gives those views an owner where one is needed. A
 * tag built by hand or copied holds its characters in pOwned, filled through Own; a tag read from
 * a page has no pOwned and looks into storage the caller keeps alive. Lookups use the views alone,
 * so both kinds behave alike.
 */
#include "cHtmlTag.h"

namespace pindlo {

cHtmlTag::cHtmlTag() : cHtmlTag(QString()) {}

// The name is set in the body because Own stores into pOwned, which is initialised after pNavn.
cHtmlTag::cHtmlTag(QString name) : cHtmlElement(true), pOwned(std::make_unique<Owned>()) {
    pNavn = Own(name);
}

cHtmlTag::cHtmlTag(QStringView name, std::span<const Attribute> attributes)
    : cHtmlElement(true), pNavn(name), pAttributter(attributes) {}

cHtmlTag::cHtmlTag(const cHtmlTag& other) : cHtmlTag(other.pNavn.toString()) {
    for (const Attribute& attribute : other.pAttributter) {
        NyAttribut(attribute.name.toString(), attribute.value.toString());
    }
}

cHtmlTag& cHtmlTag::operator=(const cHtmlTag& other) {
    if (this != &other) {
        cHtmlTag copy(other);
        // These views point into the heap block behind pOwned, so they stay valid when the block
        // changes hands below.
        pNavn = copy.pNavn;
        pAttributter = copy.pAttributter;
        pOwned = std::move(copy.pOwned);
    }
    return *this;
}

cHtmlTag::~cHtmlTag() = default;

QStringView cHtmlTag::Own(const QString& text) {
    pOwned->texts.append(text);
    return pOwned->texts.constLast();
}

bool cHtmlTag::FindesAttribut(QStringView name) const {
    return FindAttribute(pAttributter, name) != nullptr;
}

void cHtmlTag::NyAttribut(const QString& name, const QString& value) {
    if (!pOwned) { // a tag read from a page takes its own copies before it changes
        *this = cHtmlTag(*this);
    }
    pOwned->attributes.Add(Own(name), Own(value));
    // A span keeps its old length, so it is taken again after each Add.
    pAttributter = pOwned->attributes.All();
}

// A missing attribute and an empty value look the same here; FindesAttribut tells them apart.
QString cHtmlTag::Attributvaerdi(QStringView name) const {
    const Attribute* found = FindAttribute(pAttributter, name);
    return found != nullptr ? found->value.toString() : QString();
}

QStringView cHtmlTag::AttributeValueView(QStringView name) const {
    const Attribute* found = FindAttribute(pAttributter, name);
    return found != nullptr ? found->value : QStringView();
}

// An empty value is written as the bare name: IMG with SRC="a.png" and ALT="" gives <img
// src="a.png" alt>.
QString cHtmlTag::Html() const {
    QString html = u'<' + pNavn.toString().toLower();
    for (const Attribute& attribute : pAttributter) {
        html += u' ' + attribute.name.toString().toLower();
        if (!attribute.value.isEmpty()) {
            html += u"=\"" + attribute.value.toString() + u'"';
        }
    }
    html += u'>';
    return html;
}

int cHtmlTag::AttributeCount() const {
    return int(pAttributter.size());
}

QStringList cHtmlTag::AttributeNames() const {
    QStringList names;
    names.reserve(qsizetype(pAttributter.size()));
    for (const Attribute& attribute : pAttributter) {
        names.append(attribute.name.toString());
    }
    return names;
}

} // namespace pindlo
