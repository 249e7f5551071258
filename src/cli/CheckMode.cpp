#include "CheckMode.h"

#include "FolderCheck.h"
#include "LinkCheckReport.h"
#include "Tekster.h"

#include <QCommandLineParser>

#include <cstdio>
#include <map>
#include <mutex>

namespace pindlo {
namespace {

constexpr int kMostPerHost = 16;
constexpr int kMostJobs = 64;
// The exit status of a check that could not reach the internet, whatever else it found.
constexpr int kCouldNotCheck = 3;

void Print(FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// The value of a numeric option, within 1..most; none (told on standard error) when it is not.
std::optional<int> Number(const QCommandLineParser& parser, const QString& option, int fallback, int most) {
    if (!parser.isSet(option))
        return fallback;
    bool isNumber = false;
    const int value = parser.value(option).toInt(&isNumber);
    if (isNumber && value >= 1 && value <= most)
        return value;
    QString text = Tekster::ReplaceAll(Tekster::kCheckBadNumber(), u"^1", u"--"_qs + option);
    text = Tekster::ReplaceAll(text, u"^2", QString::number(most));
    Print(stderr, (u"pindlo: "_qs + text + u'\n').toLocal8Bit());
    return std::nullopt;
}

// Prints each link as its verdict comes, counting the verdicts for the summary.
class Printer {
public:
    explicit Printer(bool json) : pJson(json) {}

    void Add(const CheckedLink& link) {
        const std::lock_guard lock(pMutex);
        ++pCounts[link.judgement.verdict];
        pAttention = pAttention || AsksForAttention(link.judgement.verdict);
        if (link.trace.noNetwork)
            ++pNotChecked;
        Print(stdout, pJson ? LinkCheckReport::JsonLine(link) + '\n'
                            : (LinkCheckReport::TextLine(link) + u'\n').toLocal8Bit());
    }

    void Summary(qsizetype addresses, qsizetype files) const {
        QString line = Tekster::ReplaceAll(Tekster::kCheckSummary(), u"^1", QString::number(addresses));
        line = Tekster::ReplaceAll(line, u"^2", QString::number(files));
        for (const auto& [verdict, count] : pCounts)
            line += u' ' + VerdictName(verdict) + u' ' + QString::number(count) + u',';
        if (line.endsWith(u','))
            line.chop(1);
        Print(pJson ? stderr : stdout, (line + u'\n').toLocal8Bit());
    }

    bool AnyAsksForAttention() const { return pAttention; }

    // Tells how many links went unchecked for want of a network; false when none did.
    bool ToldNoNetwork() const {
        if (pNotChecked == 0)
            return false;
        Print(stderr,
              (u"pindlo: "_qs +
               Tekster::ReplaceAll(Tekster::kCheckNoNetwork(), u"^", QString::number(pNotChecked)) + u'\n')
                  .toLocal8Bit());
        return true;
    }

private:
    const bool pJson;
    std::mutex pMutex;
    std::map<Verdict, int> pCounts;
    bool pAttention = false;
    int pNotChecked = 0;
};

} // namespace

int RunCheckMode(const QCommandLineParser& parser) {
    const QStringList paths = parser.positionalArguments();
    if (paths.isEmpty()) {
        Print(stderr, (u"pindlo: --check PATH…\n"_qs).toLocal8Bit());
        return 2;
    }
    CheckSettings settings;
    const std::optional<int> perHost = Number(parser, u"per-host"_qs, settings.perHost, kMostPerHost);
    const std::optional<int> jobs = Number(parser, u"jobs"_qs, settings.jobs, kMostJobs);
    if (!perHost || !jobs)
        return 2;
    settings.perHost = *perHost;
    settings.jobs = *jobs;

    Printer printer(parser.isSet(u"json"_qs));
    FolderCheck check(settings, [&](const CheckedLink& link) { printer.Add(link); });
    const std::vector<FoundLink>& files = check.Search(paths);
    if (files.empty()) {
        Print(stderr, (Tekster::ReplaceAll(Tekster::kCheckNoLinkFiles(), u"^", paths.join(u", ")) + u'\n')
                          .toLocal8Bit());
        return 0;
    }
    check.Start();
    check.Wait();
    printer.Summary(check.AddressCount(), static_cast<qsizetype>(files.size()));
    if (printer.ToldNoNetwork())
        return kCouldNotCheck;
    return printer.AnyAsksForAttention() ? 1 : 0;
}

} // namespace pindlo
