#pragma once
// The link a document window owns: an address (cUrl) plus its document file, its saved
// state and the title the file carried.

#include "FolderItem.h"
#include "cUrl.h"

#include <optional>

namespace pindlo {

class cHenvisning : public cUrl {
public:
    // Reads `file` when given (HTML, .webloc, .website, .url); none makes a new, empty link.
    explicit cHenvisning(const std::optional<FolderItem>& file = std::nullopt);

    using cUrl::Url;
    void Url(const QString& value) override;

    QString Titel() const;
    bool FindesDokument() const { return pDokument.has_value(); }
    QString Navneforslag() const;
    const std::optional<FolderItem>& Dokument() const { return pDokument; }
    // Saves to `file` (which becomes the document) or, with none, to the current document.
    void Arkiver(const std::optional<FolderItem>& file = std::nullopt);
    bool Arkiveret() const { return pArkiveret; }
    bool FejlVedAabning() const { return pFejlVedAabning; }
    // The title the file itself carried (its title element, or a shortcut file's display name).
    QString TitelFraDokument() const { return pTitelFraDokument; }

    // The complete file text of the link as it stands.
    QString Html() const;

private:
    void SaetTitelOgUrlAfHtml(const QString& text);
    void SaetTitelOgUrlAfWebsitefil(const QString& text);

    std::optional<FolderItem> pDokument;
    bool pArkiveret = true;
    bool pFejlVedAabning = false;
    QString pTitelFraDokument;
};

// Title escaping for the link document: " < > become &quot; &lt; &gt;.
QString EscapeForHtml(const QString& title);
// Address escaping for the link document: " ' < > become %22 %27 %3C %3E ("<" and ">" so
// that no address can end the script element it stands in).
QString EscapeQuotesInUrl(const QString& address);

} // namespace pindlo
