#pragma once
// What checking one address found, and the verdict it comes to. The rules are one small table,
// read top to bottom: the first rule that applies gives the verdict and its reason. A verdict
// never guesses "dead": only a missing page or host name, each seen twice, is, and a host name
// only while the name service is seen to work.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace pindlo {

class cHtml;

enum class Verdict { Ok, Moved, Secure, Redirected, Dead, Unknown, Changed, NotChecked };

// How the host answers an address that cannot exist on it.
struct ProbeAnswer {
    long status = 0; // 0: no answer
    QString title;
    QString location; // where a redirection sends it
};

// What the name servers said of the address's host.
enum class HostName {
    Resolved,        // it had an address, or nothing else is known
    NoSuchName,      // said not to exist, twice, while other names of the check resolved
    NoSuchNameAlone, // said not to exist, but no other name resolved: the name service may be what fails
    LookupFailed,    // the name server failed, or was silent, or could not be reached
};

struct CheckTrace {
    QString address;          // as fetched first
    bool fetched = true;      // false: not an address Pindlo fetches (never requested)
    QStringList chain;        // every address requested, the first one first
    QList<long> redirections; // the status of each redirection followed
    bool tooManyRedirections = false;
    bool redirectionLoop = false; // a redirection led back to an address of the chain
    HostName name = HostName::Resolved;
    bool noNetwork = false;              // the check found nothing reachable and stopped asking
    int transferCode = 0;                // libcurl's code when no answer came
    long status = 0;                     // the last answer's status (0: none)
    QString retryAfter;                  // the last answer's Retry-After
    qint64 comeBackSeconds = 0;          // its host asked for a longer wait than the check makes (not waited)
    QString title;                       // the page's title now
    QString words;                       // what the page says as far as it was read (see PageWords)
    std::optional<ProbeAnswer> probe;    // the host the page came from
    std::optional<ProbeAnswer> ownProbe; // the link's own host, when the page came from another

    // Where the chain ended.
    QString FinalAddress() const { return chain.isEmpty() ? address : chain.last(); }
};

struct Judgement {
    Verdict verdict = Verdict::Unknown;
    QString reason;
};

struct VerdictRule {
    Verdict verdict;
    bool (*applies)(const CheckTrace& trace);
    QString (*reason)(const CheckTrace& trace);
};

std::span<const VerdictRule> VerdictRules();
Judgement Judge(const CheckTrace& trace);

// The verdict's name as the user reads it.
QString VerdictName(Verdict verdict);
// The verdict's name in reports meant for programs: "ok", "moved", ... never translated.
QString VerdictKey(Verdict verdict);
std::optional<Verdict> VerdictFromKey(const QString& key);
// A wait in the largest unit it fills, rounded: "90 s", "5 min", "1 h", "365 d".
QString WaitText(qint64 seconds);
// The verdicts that ask for the user's attention: the check exits 1 when any is found.
bool AsksForAttention(Verdict verdict);
// The answer in a word: the HTTP status, or why none came.
QString AnswerText(const CheckTrace& trace);
// What a page says, for the verdicts: its description and the text of its body as far as it was
// read (scripts and styles left out), with the letters in lower case and one space between words.
QString PageWords(const cHtml& page);

} // namespace pindlo
