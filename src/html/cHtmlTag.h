#pragma once

#include "AttributeList.h"
#include "cHtmlElement.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

namespace pindlo {

// A tag as read: its name exactly as written and its attributes (names compared
// without regard to case, values exactly as written).
//
// A tag read from a page only views the page's text and the reading's storage, which its cHtml
// keeps for it; a tag built by hand, or copied, owns its texts.
class cHtmlTag : public cHtmlElement {
public:
    cHtmlTag();
    explicit cHtmlTag(QString name);
    // A tag read from a page: views of texts and attributes that the caller keeps alive as long as
    // the tag.
    cHtmlTag(QStringView name, std::span<const Attribute> attributes);
    cHtmlTag(const cHtmlTag& other);
    cHtmlTag& operator=(const cHtmlTag& other);
    ~cHtmlTag() override;

    bool FindesAttribut(QStringView name) const;
    // Adds the attribute, or replaces the value of one with an equal name.
    void NyAttribut(const QString& name, const QString& value);
    // The value, or "" when there is no such attribute.
    QString Attributvaerdi(QStringView name) const;
    // The same without a copy, valid as long as the tag; a tag read from a page views the page's
    // text there.
    QStringView AttributeValueView(QStringView name) const;
    // The tag written back: lower-case name and attribute names, values double-quoted.
    QString Html() const;
    QString Navn() const { return pNavn.toString(); }
    // The name without a copy, valid as long as the tag.
    QStringView NameAsView() const { return pNavn; }

    int AttributeCount() const;
    // The attribute names as first added, in that order (the order Html writes them).
    QStringList AttributeNames() const;

private:
    // The texts and attribute list of a tag that owns them.
    struct Owned {
        QStringList texts; // a QString's characters stay put while the list grows
        AttributeList attributes;
    };
    QStringView Own(const QString& text);

    QStringView pNavn;
    std::span<const Attribute> pAttributter; // in the order first added
    std::unique_ptr<Owned> pOwned;           // none for a tag read from a page
};

} // namespace pindlo
