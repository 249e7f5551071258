// The internet check: fetch the address, follow the server's redirections, read the title.

#include "cUrl.h"

#include "HttpClient.h"
#include "PageHead.h"
#include "StopSignal.h"
#include "Tekster.h"
#include "TextEncoding.h"
#include "TextRules.h"
#include "cHtml.h"

#include <QMutexLocker>
#include <QUrl>

namespace pindlo {
namespace {

// A chain longer than this is a loop or a hostile server.
constexpr int kMaxRedirections = 20;

// What a chain of requests came to: a message for the user ("" = nothing to report), or a
// title and the address that answered with it.
struct Udfald {
    QString besked;
    QString titel;
    QString fundetPaa;
    bool lasting = false; // checking again soon would only repeat the failure
};

Udfald Besked(const QString& besked) {
    return {besked, {}, {}};
}

Udfald VedvarendeBesked(const QString& besked) {
    return {besked, {}, {}, true};
}

QString BeskedForFejl(HttpClient::Failure failure) {
    switch (failure) {
    case HttpClient::Failure::NameResolution:
        return Tekster::kCheckUrlNameResolutionError();
    case HttpClient::Failure::InvalidPort:
        return Tekster::kCheckUrlInvalidPortError();
    default:
        return Tekster::kCheckUrlFileCouldNotBeLoaded();
    }
}

bool ErStoppet(const StopSignal* stop) {
    return stop != nullptr && stop->Stopped();
}

bool FoelgesViderestilling(long status) {
    return status == 301 || status == 302 || status == 308;
}

bool ErHttpEllerHttps(const QString& address) {
    return StartsWith(address, u"http://") || StartsWith(address, u"https://");
}

// Where a redirection leads: a full http or https location as it stands; a reference without a
// scheme ("/new/page", "../x", "//host/x") resolved against the address that answered, as every
// HTTP client does; "" for anything else (another scheme, no location), which is not followed.
QString RedirectionTarget(const QString& location, const QString& answeredAt) {
    if (ErHttpEllerHttps(location))
        return location;
    const QUrl reference(location);
    if (location.isEmpty() || !reference.isValid() || !reference.scheme().isEmpty())
        return {};
    const QString resolved = QUrl(answeredAt).resolved(reference).toString(QUrl::FullyEncoded);
    return ErHttpEllerHttps(resolved) ? resolved : QString();
}

Udfald LaesSide(const HttpClient::Response& response, const QString& fetchAddress) {
    // A PDF, a picture or an archive has no title to find, however much of it were read.
    if (PageHead::IsPlainlyNotHtml(response.hasHeaders ? response.contentType : QString(), response.body))
        return VedvarendeBesked(Tekster::kCheckUrlTitleCouldNotBeFound());
    // Reading the head decodes only as much of the page as it needs; a page without a title is
    // decoded whole, to tell an empty page from one without a title.
    const TextEncoding tegnsaet =
        PageHead::Encoding(cHtml(response.body, true), response.hasHeaders, response.contentType);
    const QString titel = cHtml(response.body, tegnsaet, true).Titel();
    if (!titel.isEmpty())
        return {QString(), titel, fetchAddress};
    if (tegnsaet.Decode(response.body).isEmpty())
        return Besked(Tekster::kCheckUrlNoContent());
    // A page read to its end without the end of its head is no page that is still being written.
    if (!cHtml(response.body, true).HeadIsComplete())
        return VedvarendeBesked(Tekster::kCheckUrlTitleCouldNotBeFound());
    return Besked(Tekster::kCheckUrlTitleCouldNotBeFound());
}

// Requests the address and follows 301, 302 and 308 step by step, each step a new request
// with its own time-out; the scheme of each step comes from the location alone.
Udfald FoelgKaeden(QString fetchAddress, StopSignal* stop, int redirectionsLeft) {
    for (;;) {
        // Only as much of the page as its head is downloaded.
        const HttpClient::Response response = HttpClient::Get(fetchAddress, stop, &PageHead::IsReceived);
        // A body too big to hold is one whose head never ends: it would be downloaded again.
        if (response.failure == HttpClient::Failure::TooBig)
            return VedvarendeBesked(BeskedForFejl(response.failure));
        if (response.failure != HttpClient::Failure::None)
            return Besked(BeskedForFejl(response.failure));
        if (response.status == 200)
            return LaesSide(response, fetchAddress);
        if (FoelgesViderestilling(response.status) && response.hasHeaders) {
            const QString target = RedirectionTarget(response.location, fetchAddress);
            if (target.isEmpty())
                return Besked(QString()); // another scheme or no location: not followed
            if (redirectionsLeft == 0)
                return VedvarendeBesked(
                    Tekster::kCheckUrlFileCouldNotBeLoaded()); // a loop or a chain too long
            --redirectionsLeft;
            fetchAddress = target;
            continue;
        }
        if (response.status == 503)
            return Besked(Tekster::kCheckUrlServiceUnavailable());
        return Besked(Tekster::kCheckUrlFileCouldNotBeLoaded());
    }
}

} // namespace

QString cUrl::TjekPaaInternet(bool force, StopSignal* stop, bool* lastingFailure) {
    bool erTjekket = false;
    bool erOk = false;
    QString url;
    QString fuldUrl;
    {
        // One consistent reading of the address; the network is used without the lock.
        const QMutexLocker lock(&pSektionHvorUrlMvAendres);
        erTjekket = pErTjekketPaaInternet;
        erOk = UrlErOk();
        url = pUrl;
        fuldUrl = FuldUrl();
    }
    if (erTjekket && !force)
        return {};
    if (!erOk)
        return Tekster::kCheckUrlOnInternetIncorrectUrl();
    if (StartsWith(fuldUrl, u"http://"))
        return TjekHttpUrl(url, fuldUrl, stop, kMaxRedirections, lastingFailure);
    if (StartsWith(url, u"https://"))
        return TjekHttpsUrl(url, url, stop, kMaxRedirections, lastingFailure);
    return {}; // another scheme is accepted but not checked
}

QString cUrl::TjekHttpUrl(const QString& linkAddress, const QString& fetchAddress, StopSignal* stop,
                          int redirectionsLeft, bool* lastingFailure) {
    const Udfald udfald = FoelgKaeden(fetchAddress, stop, redirectionsLeft);
    // A stopped check stores nothing, whatever it had found: its address is being replaced.
    if (ErStoppet(stop))
        return Tekster::kCheckUrlFileCouldNotBeLoaded();
    if (lastingFailure != nullptr)
        *lastingFailure = udfald.lasting;
    if (!udfald.titel.isEmpty())
        SaetUrlTitelOgErTjekketPaaInternet(linkAddress, false, udfald.titel, udfald.fundetPaa, true);
    return udfald.besked;
}

// libcurl is the client for both schemes: the scheme of the address selects TLS, so the
// https entry runs the same steps.
QString cUrl::TjekHttpsUrl(const QString& linkAddress, const QString& fetchAddress, StopSignal* stop,
                           int redirectionsLeft, bool* lastingFailure) {
    return TjekHttpUrl(linkAddress, fetchAddress, stop, redirectionsLeft, lastingFailure);
}

void cUrl::SetCaFileForTests(const QString& path) {
    HttpClient::SetCaFile(path);
}

} // namespace pindlo
