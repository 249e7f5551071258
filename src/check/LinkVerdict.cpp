#include "LinkVerdict.h"

#include "Tekster.h"

#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <array>

namespace pindlo {
namespace {

bool IsSuccess(long status) {
    return status >= 200 && status < 300;
}

bool IsPermanent(long status) {
    return status == 301 || status == 308;
}

// The address with a final slash of its path dropped: "/a/" and "/a" name the same page.
QString WithoutFinalSlash(const QString& address) {
    QUrl url(address);
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path);
    return url.toString(QUrl::FullyEncoded);
}

bool IsFrontPage(const QString& address) {
    const QUrl url(address);
    return (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery();
}

bool OnlySlashRedirections(const CheckTrace& trace) {
    for (qsizetype i = 1; i < trace.chain.size(); ++i) {
        if (WithoutFinalSlash(trace.chain[i - 1]) != WithoutFinalSlash(trace.chain[i]))
            return false;
    }
    return true;
}

bool AllPermanent(const CheckTrace& trace) {
    return std::all_of(trace.redirections.begin(), trace.redirections.end(), IsPermanent);
}

bool Arrived(const CheckTrace& trace) {
    return trace.transferCode == 0 && !trace.tooManyRedirections && !trace.redirectionLoop &&
           IsSuccess(trace.status);
}

QString Status(const CheckTrace& trace) {
    return QString::number(trace.status);
}

QString NoAnswerReason(int code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return Tekster::kCheckFailureTimeout();
    case CURLE_COULDNT_CONNECT:
        return Tekster::kCheckFailureRefused();
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return Tekster::kCheckFailureBroken();
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return Tekster::kCheckFailureSecure();
    default:
        return Tekster::ReplaceAll(Tekster::kCheckFailureOther(), u"^", QString::number(code));
    }
}

// The rules, the first that applies deciding.
bool NotFetched(const CheckTrace& t) {
    return !t.fetched;
}
bool NoSuchName(const CheckTrace& t) {
    return t.name == HostName::NoSuchName && !t.noNetwork;
}
bool ToldToComeBack(const CheckTrace& t) {
    return t.comeBackSeconds > 0;
}
bool Gone(const CheckTrace& t) {
    return t.transferCode == 0 && !t.noNetwork && (t.status == 404 || t.status == 410);
}
bool NoAnswer(const CheckTrace& t) {
    return t.transferCode != 0 || t.tooManyRedirections || t.redirectionLoop || t.noNetwork ||
           t.name != HostName::Resolved;
}
bool UnclearAnswer(const CheckTrace& t) {
    return !IsSuccess(t.status);
}
bool Parked(const CheckTrace& t) {
    return Arrived(t) && IsParkingTitle(t.title);
}
bool SentToFrontPage(const CheckTrace& t) {
    return Arrived(t) && !t.redirections.isEmpty() && !IsFrontPage(t.address) &&
           IsFrontPage(t.FinalAddress());
}
bool AnswersAnything(const CheckTrace& t) {
    return Arrived(t) && t.probe && IsSuccess(t.probe->status) && !t.title.isEmpty() &&
           t.probe->title == t.title && !IsFrontPage(t.FinalAddress());
}
bool AtTheAddress(const CheckTrace& t) {
    return Arrived(t) && OnlySlashRedirections(t);
}
bool SamePageOverHttps(const CheckTrace& t) {
    if (!Arrived(t) || !AllPermanent(t) || !t.address.startsWith(u"http://"))
        return false;
    const QString secure = u"https://"_qs + t.address.mid(7);
    return WithoutFinalSlash(secure) == WithoutFinalSlash(t.FinalAddress());
}
bool MovedForGood(const CheckTrace& t) {
    return Arrived(t) && AllPermanent(t);
}
bool Always(const CheckTrace&) {
    return true;
}

QString NotFetchedReason(const CheckTrace&) {
    return Tekster::kCheckReasonNotFetched();
}
QString NoSuchNameReason(const CheckTrace&) {
    return Tekster::kCheckReasonNoSuchName();
}
// A wait in the largest unit it fills, rounded: "90 s", "5 min", "1 h", "365 d".
QString WaitText(qint64 seconds) {
    constexpr qint64 kMinute = 60;
    constexpr qint64 kHour = 60 * kMinute;
    constexpr qint64 kDay = 24 * kHour;
    if (seconds < 2 * kMinute)
        return QString::number(seconds) + u" s";
    if (seconds < kHour)
        return QString::number((seconds + kMinute / 2) / kMinute) + u" min";
    if (seconds < kDay)
        return QString::number((seconds + kHour / 2) / kHour) + u" h";
    return QString::number((seconds + kDay / 2) / kDay) + u" d";
}
QString ComeBackReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonComeBackLater(), u"^", WaitText(t.comeBackSeconds));
}
QString GoneReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonGone(), u"^", Status(t));
}
QString NoAnswerText(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonNoAnswer(), u"^", AnswerText(t));
}
QString UnclearReason(const CheckTrace& t) {
    QString reason = Tekster::ReplaceAll(Tekster::kCheckReasonUnclear(), u"^", Status(t));
    if (!t.retryAfter.isEmpty())
        reason += u' ' + Tekster::ReplaceAll(Tekster::kCheckReasonRetryAfter(), u"^", t.retryAfter);
    return reason;
}
QString ParkedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonParked(), u"^", t.title);
}
QString FrontPageReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonFrontPage(), u"^", t.FinalAddress());
}
QString AnswersAnythingReason(const CheckTrace&) {
    return Tekster::kCheckReasonAnswersAnything();
}
QString OkReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonOk(), u"^", Status(t));
}
QString SecureReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonSecure(), u"^", t.FinalAddress());
}
QString MovedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonMoved(), u"^", t.FinalAddress());
}
QString RedirectedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonRedirected(), u"^", t.FinalAddress());
}

constexpr std::array kRules{
    VerdictRule{Verdict::NotChecked, &NotFetched, &NotFetchedReason},
    VerdictRule{Verdict::Dead, &NoSuchName, &NoSuchNameReason},
    VerdictRule{Verdict::Unknown, &ToldToComeBack, &ComeBackReason},
    VerdictRule{Verdict::Dead, &Gone, &GoneReason},
    VerdictRule{Verdict::Unknown, &NoAnswer, &NoAnswerText},
    VerdictRule{Verdict::Unknown, &UnclearAnswer, &UnclearReason},
    VerdictRule{Verdict::Changed, &Parked, &ParkedReason},
    VerdictRule{Verdict::Changed, &SentToFrontPage, &FrontPageReason},
    VerdictRule{Verdict::Changed, &AnswersAnything, &AnswersAnythingReason},
    VerdictRule{Verdict::Ok, &AtTheAddress, &OkReason},
    VerdictRule{Verdict::Secure, &SamePageOverHttps, &SecureReason},
    VerdictRule{Verdict::Moved, &MovedForGood, &MovedReason},
    VerdictRule{Verdict::Redirected, &Always, &RedirectedReason},
};

struct VerdictNames {
    Verdict verdict;
    const char16_t* key;
    QString (*name)(const QString&);
};

constexpr std::array kNames{
    VerdictNames{Verdict::Ok, u"ok", &Tekster::kCheckVerdictOk},
    VerdictNames{Verdict::Moved, u"moved", &Tekster::kCheckVerdictMoved},
    VerdictNames{Verdict::Secure, u"secure", &Tekster::kCheckVerdictSecure},
    VerdictNames{Verdict::Redirected, u"redirected", &Tekster::kCheckVerdictRedirected},
    VerdictNames{Verdict::Dead, u"dead", &Tekster::kCheckVerdictDead},
    VerdictNames{Verdict::Unknown, u"unknown", &Tekster::kCheckVerdictUnknown},
    VerdictNames{Verdict::Changed, u"changed", &Tekster::kCheckVerdictChanged},
    VerdictNames{Verdict::NotChecked, u"not-checked", &Tekster::kCheckVerdictNotChecked},
};

const VerdictNames& NamesOf(Verdict verdict) {
    return *std::find_if(kNames.begin(), kNames.end(),
                         [verdict](const VerdictNames& n) { return n.verdict == verdict; });
}

// Words of the pages that parking services and domain sellers put on a lapsed domain.
constexpr std::array<const char16_t*, 9> kParkingWords{
    u"domain is for sale", u"domain for sale",         u"buy this domain",
    u"may be for sale",    u"parked domain",           u"domain parking",
    u"domain is parked",   u"this domain has expired", u"domain name is for sale",
};

} // namespace

std::span<const VerdictRule> VerdictRules() {
    return kRules;
}

Judgement Judge(const CheckTrace& trace) {
    for (const VerdictRule& rule : kRules) {
        if (rule.applies(trace))
            return {rule.verdict, rule.reason(trace)};
    }
    return {Verdict::Unknown, {}};
}

QString VerdictName(Verdict verdict) {
    return NamesOf(verdict).name({});
}

QString VerdictKey(Verdict verdict) {
    return QString::fromUtf16(NamesOf(verdict).key);
}

std::optional<Verdict> VerdictFromKey(const QString& key) {
    for (const VerdictNames& names : kNames) {
        if (key == QString::fromUtf16(names.key))
            return names.verdict;
    }
    return std::nullopt;
}

bool AsksForAttention(Verdict verdict) {
    return verdict == Verdict::Dead || verdict == Verdict::Moved || verdict == Verdict::Secure ||
           verdict == Verdict::Changed;
}

QString AnswerText(const CheckTrace& trace) {
    if (!trace.fetched)
        return {};
    if (trace.noNetwork)
        return Tekster::kCheckFailureNoNetwork();
    switch (trace.name) {
    case HostName::NoSuchName:
        return Tekster::kCheckFailureNoSuchName();
    case HostName::NoSuchNameAlone:
        return Tekster::kCheckFailureNoSuchNameAlone();
    case HostName::LookupFailed:
        return Tekster::kCheckFailureNameLookup();
    case HostName::Resolved:
        break;
    }
    if (trace.redirectionLoop)
        return Tekster::kCheckFailureRedirectionLoop();
    if (trace.tooManyRedirections)
        return Tekster::kCheckFailureLoop();
    if (trace.transferCode != 0)
        return NoAnswerReason(trace.transferCode);
    return QString::number(trace.status);
}

bool IsParkingTitle(const QString& title) {
    const QString lower = title.toLower();
    return std::any_of(kParkingWords.begin(), kParkingWords.end(),
                       [&lower](const char16_t* words) { return lower.contains(QString::fromUtf16(words)); });
}

} // namespace pindlo
