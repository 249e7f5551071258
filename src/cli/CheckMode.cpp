#include "CheckMode.h"

#include "ArchiveLookup.h"
#include "FolderCheck.h"
#include "LinkCheckReport.h"
#include "Tekster.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace pindlo {
namespace {

constexpr int kMostPerHost = 16;
constexpr int kMostJobs = 64;
// The exit status of a check that could not reach the internet, whatever else it found.
constexpr int kCouldNotCheck = 3;
// A check ended with Ctrl+C, as a shell tells a program that SIGINT ended.
constexpr int kInterrupted = 128 + SIGINT;
// How often the progress line is redrawn.
constexpr long kProgressMs = 250;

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

// Each path must be there and readable: a mistake in the command, not a link "not checked".
bool PathsAreReadable(const QStringList& paths) {
    bool readable = true;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString shown = QDir::toNativeSeparators(path);
        QString problem;
        if (!info.exists())
            problem = Tekster::ReplaceAll(Tekster::kCheckNoSuchPath(), u"^", shown);
        else if (!info.isReadable() || (info.isDir() && !info.isExecutable()))
            problem = Tekster::ReplaceAll(Tekster::kCheckCannotRead(), u"^", shown);
        if (!problem.isEmpty()) {
            Print(stderr, (u"pindlo: "_qs + problem + u'\n').toLocal8Bit());
            readable = false;
        }
    }
    return readable;
}

// Prints each link as its verdict comes, counting the verdicts for the summary; on a terminal,
// standard error holds one line of progress below them, redrawn in place.
class Printer {
public:
    Printer(bool json, bool archived)
        : pJson(json), pArchived(archived), pShowsProgress(isatty(STDERR_FILENO) == 1) {}

    void Progress(int total, std::optional<std::chrono::milliseconds> left) {
        if (!pShowsProgress)
            return;
        const std::lock_guard lock(pMutex);
        pShown = true;
        Print(stderr, (u"\r"_qs + ProgressText(pDone, total, left) + u"\x1b[K"_qs).toLocal8Bit());
    }

    void EndProgress() {
        const std::lock_guard lock(pMutex);
        ClearProgress();
        pShowsProgress = false;
    }

    void Add(const CheckedLink& link) {
        const std::lock_guard lock(pMutex);
        ClearProgress();
        ++pDone;
        ++pCounts[link.judgement.verdict];
        pAttention = pAttention || AsksForAttention(link.judgement.verdict);
        if (link.trace.noNetwork)
            ++pNotChecked;
        // A dead or changed link waits for its archived copy to be printed with it.
        if (pArchived &&
            (link.judgement.verdict == Verdict::Dead || link.judgement.verdict == Verdict::Changed))
            pHeldBack.push_back(link);
        else
            PrintLink(link);
    }

    // The links held back for their archived copies, in the order they came.
    const std::vector<CheckedLink>& HeldBack() const { return pHeldBack; }

    void PrintLink(const CheckedLink& link) const {
        Print(stdout, pJson ? LinkCheckReport::JsonLine(link) + '\n'
                            : (LinkCheckReport::TextLine(link) + u'\n').toLocal8Bit());
    }

    void Summary(qsizetype addresses, qsizetype files) const {
        QString line = Tekster::ReplaceAll(Tekster::kCheckSummary(static_cast<int>(files)), u"^",
                                           Tekster::kCheckLinkCount(static_cast<int>(addresses)));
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
        Print(stderr, (u"pindlo: "_qs + Tekster::kCheckNoNetwork(pNotChecked) + u'\n').toLocal8Bit());
        return true;
    }

private:
    const bool pJson;
    const bool pArchived;
    std::vector<CheckedLink> pHeldBack;
    std::mutex pMutex;
    std::map<Verdict, int> pCounts;
    bool pAttention = false;
    int pNotChecked = 0;
    int pDone = 0;
    bool pShowsProgress;
    bool pShown = false; // a progress line stands on the terminal

    // Under the lock: the progress line makes way for a line of output.
    void ClearProgress() {
        if (pShown)
            Print(stderr, QByteArrayLiteral("\r\x1b[K"));
        pShown = false;
    }
};

// Ctrl+C, taken as a signal that the waiting thread asks for instead of a handler: blocked here
// before the check's threads start, which inherit the block, and given back after.
class Interruption {
public:
    Interruption() {
        sigemptyset(&pSignals);
        sigaddset(&pSignals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &pSignals, &pBefore);
    }
    ~Interruption() { pthread_sigmask(SIG_SETMASK, &pBefore, nullptr); }
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // Waits up to `ms` for Ctrl+C: true when it came.
    bool Came(long ms) const {
        const timespec wait{ms / 1000, (ms % 1000) * 1000000};
        return sigtimedwait(&pSignals, nullptr, &wait) == SIGINT;
    }

private:
    sigset_t pSignals;
    sigset_t pBefore;
};

// Looks up the archived copy of each link held back, each address and day once, and prints the
// links as their copies come; a Ctrl+C prints the rest without. False when Ctrl+C ended it.
bool LookUpArchivedCopies(const std::vector<CheckedLink>& links, const QString& timeGate,
                          const Printer& printer, const Interruption& interruption) {
    if (links.empty())
        return true;
    if (isatty(STDERR_FILENO) == 1)
        Print(stderr, (Tekster::kArchiveLookingUp(static_cast<int>(links.size())) + u'\n').toLocal8Bit());
    std::vector<ArchiveRun::Request> requests;
    std::map<std::pair<QString, qint64>, std::size_t> requestOf;
    std::vector<std::size_t> linkRequest;
    for (const CheckedLink& link : links) {
        const QDateTime day = link.file.modified.toUTC();
        const auto [at, added] =
            requestOf.try_emplace({link.file.address, day.toSecsSinceEpoch()}, requests.size());
        if (added)
            requests.push_back({link.file.address, day});
        linkRequest.push_back(at->second);
    }
    std::mutex mutex;
    std::size_t printed = 0; // the links before this one are printed
    std::vector<std::optional<ArchivedCopy>> copies(requests.size());
    ArchiveSettings settings;
    settings.timeGate = timeGate;
    ArchiveRun run(settings, requests, [&](std::size_t index, const ArchivedCopy& copy) {
        const std::lock_guard lock(mutex);
        copies[index] = copy;
        for (; printed < links.size() && copies[linkRequest[printed]]; ++printed) {
            CheckedLink link = links[printed];
            link.archived = copies[linkRequest[printed]];
            printer.PrintLink(link);
        }
    });
    bool interrupted = false;
    while (!run.WaitFor(std::chrono::milliseconds(0))) {
        if (interruption.Came(kProgressMs)) {
            run.Stop();
            interrupted = true;
        }
    }
    for (; printed < links.size(); ++printed)
        printer.PrintLink(links[printed]);
    return !interrupted;
}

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

    if (!PathsAreReadable(paths))
        return 2;
    const bool archived = parser.isSet(u"archived"_qs);
    QString problem;
    const std::optional<QString> timeGate =
        ArchiveSettings::ChosenTimeGate(parser.value(u"archive"_qs), &problem);
    if (archived && !timeGate) {
        Print(stderr, (u"pindlo: "_qs + problem + u'\n').toLocal8Bit());
        return 2;
    }

    const Interruption interruption;
    Printer printer(parser.isSet(u"json"_qs), archived);
    FolderCheck check(settings, [&](const CheckedLink& link) { printer.Add(link); });
    const std::vector<FoundLink>& files = check.Search(paths);
    if (files.empty()) {
        Print(stderr, (Tekster::ReplaceAll(Tekster::kCheckNoLinkFiles(), u"^", paths.join(u", ")) + u'\n')
                          .toLocal8Bit());
        return 0;
    }
    check.Start();
    bool interrupted = false;
    while (!check.WaitFor(std::chrono::milliseconds(0))) {
        printer.Progress(static_cast<int>(files.size()), check.TimeLeft());
        if (interruption.Came(kProgressMs)) {
            // The summary tells what was checked until then.
            check.Stop();
            interrupted = true;
        }
    }
    printer.EndProgress();
    if (!interrupted && archived) {
        interrupted = !LookUpArchivedCopies(printer.HeldBack(), *timeGate, printer, interruption);
    } else {
        for (const CheckedLink& link : printer.HeldBack())
            printer.PrintLink(link);
    }
    printer.Summary(check.AddressCount(), static_cast<qsizetype>(files.size()));
    if (interrupted)
        return kInterrupted;
    if (printer.ToldNoNetwork())
        return kCouldNotCheck;
    return printer.AnyAsksForAttention() ? 1 : 0;
}

} // namespace pindlo
