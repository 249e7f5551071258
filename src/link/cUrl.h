#pragma once
// An address with what the internet check found out about it, guarded by one lock
// because the check runs on a worker thread while the user edits the address.
// Defined in two files: cUrl.cpp (the address and its results) and cUrlCheck.cpp (the check).

#include "AddressRules.h"

#include <QRecursiveMutex>
#include <QString>

namespace pindlo {

class StopSignal;

class cUrl {
public:
    cUrl();
    virtual ~cUrl() = default;
    cUrl(const cUrl&) = delete;
    cUrl& operator=(const cUrl&) = delete;

    QString TitelForUrl() const;
    virtual QString Url() const;
    QString UrlHvorTitlenErFundet() const;
    bool ErTjekketPaaInternet() const;
    bool Viderestilling() const;
    // Assignment of the address: trims it and stores it when it differs (ignoring case).
    virtual void Url(const QString& value);
    // The internet check: "" when there is nothing to report, else a message ready to show.
    // `stop` (optional) lets another thread end the check early; a stopped check stores nothing.
    // `lastingFailure` (optional) is set when the check failed in a way that checking the same
    // address again soon would only repeat, at a cost to the server: a redirection loop or an
    // over-long chain, a page whose head never came, a body that is no page at all.
    QString TjekPaaInternet(bool force, StopSignal* stop = nullptr, bool* lastingFailure = nullptr);
    QString FuldUrl() const;
    bool UrlErOk() const;

    // Tests only: trust this CA file (PEM) for https instead of the system store ("" = system).
    static void SetCaFileForTests(const QString& path);

protected:
    // The single writer of the four guarded fields (see the class comment).
    void SaetUrlTitelOgErTjekketPaaInternet(const QString& url, bool replace, const QString& title,
                                            const QString& foundAt, bool checked);

private:
    QString TjekHttpUrl(const QString& linkAddress, const QString& fetchAddress, StopSignal* stop,
                        int redirectionsLeft, bool* lastingFailure = nullptr);
    QString TjekHttpsUrl(const QString& linkAddress, const QString& fetchAddress, StopSignal* stop,
                         int redirectionsLeft, bool* lastingFailure = nullptr);

    QString pUrl;
    QString pTitelForUrl;
    QString pUrlHvorTitlenErFundet;
    bool pErTjekketPaaInternet = false;
    mutable QRecursiveMutex pSektionHvorUrlMvAendres;
};

} // namespace pindlo
