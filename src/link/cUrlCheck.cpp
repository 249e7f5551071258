// The internet check: fetch the address, follow the server's redirections, read the title.

#include "cUrl.h"

#include "HttpClient.h"
#include "PageHead.h"
#include "Redirection.h"
#include "StopSignal.h"
#include "Tekster.h"
#include "TextEncoding.h"
#include "TextRules.h"
#include "cHtml.h"

#include <QMutexLocker>

namespace pindlo {
namespace {

// A chain longer than this is a loop or a hostile server.
constexpr int kMaxRedirections = 20;

// What a chain of requests came to: a message for the user ("" = nothing to report), or a
// title and the address that answered with it.
struct Outcome {
    QString message;
    QString title;
    QString foundAt;
    bool lasting = false; // checking again soon would only repeat the failure
};

Outcome OutcomeWithMessage(const QString& message) {
    return {message, {}, {}};
}

// A failure that checking the same address again soon would only repeat.
Outcome LastingFailure(const QString& message) {
    return {message, {}, {}, true};
}

QString MessageForFailure(HttpClient::Failure failure) {
    switch (failure) {
    case HttpClient::Failure::NameResolution:
        return Tekster::kCheckUrlNameResolutionError();
    case HttpClient::Failure::InvalidPort:
        return Tekster::kCheckUrlInvalidPortError();
    default:
        return Tekster::kCheckUrlFileCouldNotBeLoaded();
    }
}

bool IsStopped(const StopSignal* stop) {
    return stop != nullptr && stop->Stopped();
}

bool IsRedirectToFollow(long status) {
    return status == 301 || status == 302 || status == 308;
}

Outcome ReadPage(const HttpClient::Response& response, const QString& fetchAddress) {
    // A PDF, a picture or an archive has no title to find, however much of it were read.
    if (PageHead::IsPlainlyNotHtml(response.hasHeaders ? response.contentType : QString(), response.body))
        return LastingFailure(Tekster::kCheckUrlTitleCouldNotBeFound());
    // Reading the head decodes only as much of the page as it needs; a page without a title is
    // decoded whole, to tell an empty page from one without a title.
    const TextEncoding encoding =
        PageHead::Encoding(cHtml(response.body, true), response.hasHeaders, response.contentType);
    const QString title = cHtml(response.body, encoding, true).Titel();
    if (!title.isEmpty())
        return {QString(), title, fetchAddress};
    if (encoding.Decode(response.body).isEmpty())
        return OutcomeWithMessage(Tekster::kCheckUrlNoContent());
    // A page read to its end without the end of its head is no page that is still being written.
    if (!cHtml(response.body, true).HeadIsComplete())
        return LastingFailure(Tekster::kCheckUrlTitleCouldNotBeFound());
    return OutcomeWithMessage(Tekster::kCheckUrlTitleCouldNotBeFound());
}

// Requests the address and follows 301, 302 and 308 step by step, each step a new request
// with its own time-out; the scheme of each step comes from the location alone.
Outcome FollowRedirectChain(QString fetchAddress, StopSignal* stop, int redirectionsLeft) {
    for (;;) {
        // Only as much of the page as its head is downloaded.
        const HttpClient::Response response = HttpClient::Get(fetchAddress, stop, &PageHead::IsReceived);
        // A body too big to hold is one whose head never ends: it would be downloaded again.
        if (response.failure == HttpClient::Failure::TooBig)
            return LastingFailure(MessageForFailure(response.failure));
        if (response.failure != HttpClient::Failure::None)
            return OutcomeWithMessage(MessageForFailure(response.failure));
        if (response.status == 200)
            return ReadPage(response, fetchAddress);
        if (IsRedirectToFollow(response.status) && response.hasHeaders) {
            const QString target = RedirectionTarget(response.location, fetchAddress);
            if (target.isEmpty())
                return OutcomeWithMessage(QString()); // another scheme or no location: not followed
            if (redirectionsLeft == 0)
                return LastingFailure(Tekster::kCheckUrlFileCouldNotBeLoaded()); // a loop or a chain too long
            --redirectionsLeft;
            fetchAddress = target;
            continue;
        }
        if (response.status == 503)
            return OutcomeWithMessage(Tekster::kCheckUrlServiceUnavailable());
        return OutcomeWithMessage(Tekster::kCheckUrlFileCouldNotBeLoaded());
    }
}

} // namespace

QString cUrl::TjekPaaInternet(bool force, StopSignal* stop, bool* lastingFailure) {
    bool isChecked = false;
    bool isOk = false;
    QString url;
    QString fullUrl;
    {
        // One consistent reading of the address; the network is used without the lock.
        const QMutexLocker lock(&pSektionHvorUrlMvAendres);
        isChecked = pErTjekketPaaInternet;
        isOk = UrlErOk();
        url = pUrl;
        fullUrl = FuldUrl();
    }
    if (isChecked && !force)
        return {};
    if (!isOk)
        return Tekster::kCheckUrlOnInternetIncorrectUrl();
    if (StartsWith(fullUrl, u"http://"))
        return TjekHttpUrl(url, fullUrl, stop, kMaxRedirections, lastingFailure);
    if (StartsWith(url, u"https://"))
        return TjekHttpsUrl(url, url, stop, kMaxRedirections, lastingFailure);
    return {}; // another scheme is accepted but not checked
}

QString cUrl::TjekHttpUrl(const QString& linkAddress, const QString& fetchAddress, StopSignal* stop,
                          int redirectionsLeft, bool* lastingFailure) {
    const Outcome outcome = FollowRedirectChain(fetchAddress, stop, redirectionsLeft);
    // A stopped check stores nothing, whatever it had found: its address is being replaced.
    if (IsStopped(stop))
        return Tekster::kCheckUrlFileCouldNotBeLoaded();
    if (lastingFailure != nullptr)
        *lastingFailure = outcome.lasting;
    if (!outcome.title.isEmpty())
        SaetUrlTitelOgErTjekketPaaInternet(linkAddress, false, outcome.title, outcome.foundAt, true);
    return outcome.message;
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
