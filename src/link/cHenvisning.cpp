#include "cHenvisning.h"

#include "LinkFormat.h"
#include "Tekster.h"
#include "TextRules.h"

using namespace Qt::StringLiterals;

namespace pindlo {

void cHenvisning::Url(const QString& value) {
    if (Equal(Url(), Trimmed(value)))
        return;
    cUrl::Url(value);
    pArkiveret = false;
}

QString cHenvisning::Titel() const {
    QString title;
    // A shortcut saved back into keeps the name it gives itself, as when it was only read.
    if (pDokument && pDokument != pShortcutFile)
        title = Trimmed(pDokument->DisplayName());
    if (title.isEmpty())
        title = Trimmed(TitelForUrl());
    if (title.isEmpty())
        title = Trimmed(pTitelFraDokument);
    if (title.isEmpty())
        title = Tekster::kWindowTitleUntitledLink();
    return WithoutTitleEndings(title);
}

QString cHenvisning::Navneforslag() const {
    const QString found = TitelForUrl();
    return found.isEmpty() ? Titel() : found;
}

} // namespace pindlo
