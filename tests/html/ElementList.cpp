/*
 * Walks a parsed page's elements by number, from 1 to AntalElementer(), and writes each as text or
 * as a tag with its attributes, joined by single blanks.
 */
#include "ElementList.h"

#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QStringList>

namespace pindlo::test {

QString ElementList(const cHtml& html) {
    QStringList items;
    for (int n = 1; n <= html.AntalElementer(); ++n) {
        const cHtmlElement& element = *html.NteElement(n);
        if (const auto* text = dynamic_cast<const cHtmlTekst*>(&element)) {
            items.append(u"text(" + text->Tekst() + u')');
            continue;
        }
        // The reference cast throws std::bad_cast for an element that is neither text nor tag, so
        // none is silently dropped.
        const auto& tag = dynamic_cast<const cHtmlTag&>(element);
        QString item = u"tag(" + tag.Navn();
        for (const QString& name : tag.AttributeNames()) {
            const QString value = tag.Attributvaerdi(name);
            item += u' ' + name;
            if (!value.isEmpty()) {
                item += u"=\"" + value + u'"';
            }
        }
        items.append(item + u')');
    }
    return items.join(u' ');
}

} // namespace pindlo::test
