/*
 * Search() finds the files, plans their addresses and builds the table from each address back to
 * its files. Start() reports files with nothing to fetch itself and gives the rest to a
 * LinkChecker, whose workers use that table to report one verdict for several files. Search() must
 * come first and not run again during a check, as the workers read its results without a lock.
 */
#include "FolderCheck.h"

namespace pindlo {

FolderCheck::FolderCheck(CheckSettings settings, Report report)
    : pSettings(std::move(settings)), pReport(std::move(report)) {}

FolderCheck::~FolderCheck() {
    Stop();
    // The checker's destructor waits for its workers, which may still be reporting.
    const std::lock_guard lock(pCheckerMutex);
    pChecker.reset();
}

const std::vector<FoundLink>& FolderCheck::Search(const QStringList& paths,
                                                  const LinkFileScan::Progress& progress,
                                                  const QSet<QString>& skip) {
    pFiles = LinkFileScan::Run(paths, &pStop, progress);
    if (!skip.isEmpty())
        std::erase_if(pFiles, [&](const FoundLink& file) { return skip.contains(file.path); });
    // The plan for ten thousand files takes tens of milliseconds: here, on the caller's thread.
    pPlan = AddressPlan::Of(pFiles);
    // The reverse of addressOf, where a negative entry means nothing to fetch: {0, -1, 0, 1} gives
    // {{0, 2}, {3}}.
    pHolders.assign(static_cast<std::size_t>(pPlan.addresses.size()), {});
    for (std::size_t i = 0; i < pFiles.size(); ++i) {
        if (pPlan.addressOf[i] >= 0)
            pHolders[static_cast<std::size_t>(pPlan.addressOf[i])].push_back(i);
    }
    return pFiles;
}

void FolderCheck::Start() {
    for (std::size_t i = 0; i < pFiles.size(); ++i) {
        if (pPlan.addressOf[i] < 0)
            pReport(CheckedLink::NotFetched(pFiles[i]));
    }
    if (pStop.Stopped() || pPlan.addresses.isEmpty())
        return;
    auto checker =
        std::make_unique<LinkChecker>(pPlan.addresses, pSettings, [this](int index, const CheckTrace& trace) {
            for (const std::size_t file : pHolders[static_cast<std::size_t>(index)])
                pReport(CheckedLink::Checked(pFiles[file], trace));
        });
    // Started outside the lock, so reports can come before pChecker is set.
    checker->Start();
    const std::lock_guard lock(pCheckerMutex);
    pChecker = std::move(checker);
    // A Stop() that came while the checker started found none to stop.
    if (pStop.Stopped())
        pChecker->Stop();
}

void FolderCheck::Wait() {
    LinkChecker* checker = nullptr;
    {
        const std::lock_guard lock(pCheckerMutex);
        // Only the pointer is read under the lock: holding it through the wait would keep Stop()
        // out.
        checker = pChecker.get();
    }
    if (checker != nullptr)
        checker->Wait();
}

bool FolderCheck::WaitFor(std::chrono::milliseconds most) {
    LinkChecker* checker = nullptr;
    {
        const std::lock_guard lock(pCheckerMutex);
        checker = pChecker.get();
    }
    return checker == nullptr || checker->WaitFor(most);
}

std::optional<std::chrono::milliseconds> FolderCheck::TimeLeft() {
    const std::lock_guard lock(pCheckerMutex);
    return pChecker ? pChecker->TimeLeft() : std::nullopt;
}

void FolderCheck::Stop() {
    // Set before the lock is taken, so either the checker is found here or Start() sees the signal
    // after storing it.
    pStop.Stop();
    const std::lock_guard lock(pCheckerMutex);
    if (pChecker)
        pChecker->Stop();
}

} // namespace pindlo
