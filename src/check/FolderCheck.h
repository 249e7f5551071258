#pragma once
// One folder check, shared by the link check window and the terminal: the link files found under
// the paths given, each address among them fetched once, and every file's result reported as its
// address's verdict comes.

#include "LinkCheckReport.h"
#include "LinkChecker.h"
#include "LinkFileScan.h"
#include "StopSignal.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace pindlo {

class FolderCheck {
public:
    // Called once for each file found: on Start()'s thread for a file with nothing to fetch, on a
    // worker thread for the others as their address's verdict comes; never after Stop().
    using Report = std::function<void(const CheckedLink& link)>;

    FolderCheck(CheckSettings settings, Report report);
    ~FolderCheck(); // stops and waits for the workers
    FolderCheck(const FolderCheck&) = delete;
    FolderCheck& operator=(const FolderCheck&) = delete;

    // Finds the link files under `paths` on the calling thread, less those at the paths in
    // `skip` (a check that carries on from where it was stopped); `progress` hears how many files
    // were looked at so far. The files found, in the order they are reported.
    const std::vector<FoundLink>& Search(const QStringList& paths,
                                         const LinkFileScan::Progress& progress = {},
                                         const QSet<QString>& skip = {});
    // Reports the files that have nothing to fetch and starts fetching the others' addresses.
    void Start();
    // Until every address is reported, or Stop().
    void Wait();
    // The same for at most `most`: true when it ended.
    bool WaitFor(std::chrono::milliseconds most);
    // See LinkChecker::TimeLeft(); none before the fetches start.
    std::optional<std::chrono::milliseconds> TimeLeft();
    void Stop(); // any thread
    bool Stopped() const { return pStop.Stopped(); }

    // The addresses fetched, each once.
    qsizetype AddressCount() const { return pPlan.addresses.size(); }

private:
    const CheckSettings pSettings;
    const Report pReport;
    StopSignal pStop;
    // Written by Search() and Start() before the checker starts, read by its workers after.
    std::vector<FoundLink> pFiles;
    AddressPlan pPlan;
    std::vector<std::vector<std::size_t>> pHolders; // the files that hold each address
    std::mutex pCheckerMutex;                       // Start() sets the checker while Stop() may be called
    std::unique_ptr<LinkChecker> pChecker;
};

} // namespace pindlo
