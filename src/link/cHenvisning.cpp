#include "cHenvisning.h"

#include "Tekster.h"
#include "TextRules.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Endings cut off a title, each tested once and in this order; ".url" shortcuts and ".desktop"
// link entries are read like ".website" ones, so their endings go too.
const QStringView kTitleEndings[] = {u".htm",    u".html",    u".shtml", u".php",    u".asp",
                                     u".webloc", u".website", u".url",   u".desktop"};

} // namespace

void cHenvisning::Url(const QString& value) {
    if (Equal(Url(), Trimmed(value)))
        return;
    cUrl::Url(value);
    pArkiveret = false;
}

QString cHenvisning::Titel() const {
    QString title;
    if (pDokument)
        title = Trimmed(pDokument->DisplayName());
    if (title.isEmpty())
        title = Trimmed(TitelForUrl());
    if (title.isEmpty())
        title = Trimmed(pTitelFraDokument);
    if (title.isEmpty())
        title = Tekster::kWindowTitleUntitledLink();
    for (QStringView ending : kTitleEndings) {
        if (EndsWith(title, ending))
            title.chop(ending.size());
    }
    return title;
}

QString cHenvisning::Navneforslag() const {
    const QString found = TitelForUrl();
    return found.isEmpty() ? Titel() : found;
}

} // namespace pindlo
