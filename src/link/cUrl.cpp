/*
 * Keeps an address together with what the internet check found for it, so that the two still match
 * while one thread edits and another checks. A new address and a check's result both go through
 * SaetUrlTitelOgErTjekketPaaInternet, which compares and writes in one locked run. The first
 * clears earlier findings; the second is stored only while its address is still the current one.
 */
#include "cUrl.h"

#include "AddressRules.h"
#include "TextRules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace pindlo {

cUrl::cUrl() = default;

QString cUrl::TitelForUrl() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    return pTitelForUrl;
}

QString cUrl::Url() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    return pUrl;
}

QString cUrl::UrlHvorTitlenErFundet() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    return pUrlHvorTitlenErFundet;
}

bool cUrl::ErTjekketPaaInternet() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    return pErTjekketPaaInternet;
}

bool cUrl::Viderestilling() const {
    // One locked run, so that the address and the result compared belong together.
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    if (!pErTjekketPaaInternet || pUrlHvorTitlenErFundet.isEmpty())
        return false;
    // FuldUrl takes the same lock again, which only a recursive mutex allows.
    const QString full = FuldUrl();
    for (const QString& same : QStringList{pUrl, pUrl + u'/', full, full + u'/'}) {
        if (Equal(pUrlHvorTitlenErFundet, same))
            return false;
    }
    return true;
}

void cUrl::Url(const QString& value) {
    const QString address = Trimmed(value);
    // The lock is free between this comparison and the store, so the setter compares again.
    if (Equal(address, Url()))
        return;
    SaetUrlTitelOgErTjekketPaaInternet(address, true, QString(), QString(), false);
}

QString cUrl::FuldUrl() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    return FullAddress(pUrl);
}

bool cUrl::UrlErOk() const {
    return AddressIsOk(Url());
}

void cUrl::SaetUrlTitelOgErTjekketPaaInternet(const QString& url, bool replace, const QString& title,
                                              const QString& foundAt, bool checked) {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    if (replace) {
        // An equal address keeps its title and checked state.
        if (!Equal(pUrl, url)) {
            pUrl = url;
            pTitelForUrl.clear();
            pUrlHvorTitlenErFundet.clear();
            pErTjekketPaaInternet = false;
        }
    } else if (Equal(url, pUrl)) {
        // A result for an address the user has since replaced is dropped above.
        pTitelForUrl = title;
        pUrlHvorTitlenErFundet = foundAt;
        pErTjekketPaaInternet = checked;
    }
}

} // namespace pindlo
