#include "cUrl.h"

#include "TextRules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// The lenient host test: at least two dot-separated labels, none blank, and an optional port
// of digits only. The scheme is not looked at, and user information before an "@" is dropped.
bool HostIsOk(QString r) {
    const qsizetype schemeEnd = r.indexOf(u"://");
    if (schemeEnd >= 0)
        r = r.mid(schemeEnd + 3);
    if (r.contains(u'@'))
        r = Trimmed(r).split(u'@').at(1);
    if (r.contains(u'/'))
        r = Trimmed(r).split(u'/').at(0);
    bool portOk = true;
    if (r.contains(u':')) {
        const QStringList parts = Trimmed(r).split(u':');
        r = parts.at(0);
        portOk = parts.size() == 2 && IsAllDigits(parts.at(1));
    }
    if (r.isEmpty())
        return false;
    const QStringList labels = Trimmed(r).split(u'.');
    if (labels.size() == 1)
        return false;
    if (!portOk)
        return false;
    for (const QString& label : labels) {
        if (Trimmed(label).isEmpty())
            return false;
    }
    return true;
}

} // namespace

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
    const QString full = FuldUrl();
    for (const QString& same : QStringList{pUrl, pUrl + u'/', full, full + u'/'}) {
        if (Equal(pUrlHvorTitlenErFundet, same))
            return false;
    }
    return true;
}

void cUrl::Url(const QString& value) {
    const QString address = Trimmed(value);
    if (Equal(address, Url()))
        return;
    SaetUrlTitelOgErTjekketPaaInternet(address, true, QString(), QString(), false);
}

QString cUrl::FuldUrl() const {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    if (UrlErOk() && !pUrl.contains(u"://"))
        return u"http://"_s + pUrl;
    return pUrl;
}

bool cUrl::UrlErOk() const {
    return HostIsOk(Url());
}

void cUrl::SaetUrlTitelOgErTjekketPaaInternet(const QString& url, bool replace, const QString& title,
                                              const QString& foundAt, bool checked) {
    QMutexLocker lock(&pSektionHvorUrlMvAendres);
    if (replace) {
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

bool IsDigit(QStringView c) {
    return c.size() == 1 && c.front() >= u'0' && c.front() <= u'9';
}

bool IsAllDigits(QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!IsDigit(t.mid(i, 1)))
            return false;
    }
    return true;
}

} // namespace pindlo
