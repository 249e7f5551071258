#pragma once
// The tokenizer's scanner: reads one HTML text from its start, item by item.

#include "cHtmlTag.h"

#include <QString>
#include <QStringView>

#include <array>
#include <deque>

namespace pindlo {

class cHtmlLaeser {
public:
    // `html` must outlive the scanner.
    explicit cHtmlLaeser(QStringView html) : Html(html) {}

    bool ErVedSlutningen() const { return P >= Html.size(); }

    void SkipBlanktegn();
    // Skips one comment starting at the reading position, if there is one.
    void SkipKommentar();
    // Reads the tag starting at the reading position into `tags` and answers it; answers none
    // (position unchanged) when there is no "<". The tag is built in place: this is the hot path.
    cHtmlTag* LaesTag(std::deque<cHtmlTag>& tags);
    // Text up to the next "<" or the end, every run of blanks folded to one space.
    QString LaesAlmindeligTekst();

private:
    // The same short texts recur all over a page ("div", "class", "nav"); copies share one text.
    QString Delt(QStringView part);
    // The first blank at or after `from`, before `end`, that starts a run of blanks other than
    // one plain space; `end` when there is none.
    qsizetype NaesteBlanktegnAtFolde(qsizetype from, qsizetype end) const;
    QStringView LaesNavn();
    QStringView LaesVaerdi();
    // The unit at the reading position; 0 at the end (no class contains 0, and callers that
    // look for a particular character never look for 0).
    char16_t Tegn() const { return P < Html.size() ? Html[P].unicode() : char16_t(0); }

    QStringView Html;
    qsizetype P = 0; // reading position, a 0-based index of UTF-16 units
    // A small cache, not a map: a newer text simply takes the slot of an older one.
    struct DeltTekst {
        QStringView key; // a view into Html
        QString text;
    };
    std::array<DeltTekst, 256> pDelte;
};

} // namespace pindlo
