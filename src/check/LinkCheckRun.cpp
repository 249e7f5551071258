#include "LinkCheckRun.h"

#include <cstddef>
#include <iterator>

namespace pindlo {

LinkCheckRun::LinkCheckRun(QStringList paths, CheckSettings settings, QObject* parent)
    : QObject(parent), pPaths(std::move(paths)), pSettings(std::move(settings)) {}

LinkCheckRun::~LinkCheckRun() {
    Stop();
    if (pSearch.joinable())
        pSearch.join();
    pChecker.reset();
}

void LinkCheckRun::Start() {
    pSearching = true;
    pSearch = std::thread([this] { Search(); });
}

void LinkCheckRun::Stop() {
    pStop.Stop();
    const std::lock_guard lock(pCheckerMutex);
    if (pChecker)
        pChecker->Stop();
}

int LinkCheckRun::Done() const {
    const std::lock_guard lock(pMutex);
    return pDone;
}

bool LinkCheckRun::Finished() const {
    return !pSearching && Done() == pTotal;
}

std::vector<CheckedLink> LinkCheckRun::Take(std::size_t most) {
    const std::lock_guard lock(pMutex);
    if (pReady.size() <= most)
        return std::exchange(pReady, {});
    const auto end = pReady.begin() + static_cast<std::ptrdiff_t>(most);
    std::vector<CheckedLink> taken(std::make_move_iterator(pReady.begin()), std::make_move_iterator(end));
    pReady.erase(pReady.begin(), end);
    return taken;
}

void LinkCheckRun::Search() {
    pFiles = LinkFileScan::Run(pPaths, &pStop, [this](int looked) { pLooked = looked; });
    // The plan and the start of ten thousand checks take tens of milliseconds: here, not on the
    // event loop's thread.
    const AddressPlan plan = AddressPlan::Of(pFiles);
    pHolders.assign(static_cast<std::size_t>(plan.addresses.size()), {});
    {
        const std::lock_guard lock(pMutex);
        for (std::size_t i = 0; i < pFiles.size(); ++i) {
            if (plan.addressOf[i] < 0) {
                pReady.push_back(CheckedLink::NotFetched(pFiles[i]));
                ++pDone;
            } else {
                pHolders[static_cast<std::size_t>(plan.addressOf[i])].push_back(i);
            }
        }
    }
    pTotal = static_cast<int>(pFiles.size());
    if (!pStop.Stopped() && !plan.addresses.isEmpty()) {
        auto checker = std::make_unique<LinkChecker>(
            plan.addresses, pSettings, [this](int index, const CheckTrace& trace) {
                const std::lock_guard lock(pMutex);
                for (const std::size_t file : pHolders[static_cast<std::size_t>(index)]) {
                    pReady.push_back(CheckedLink::Checked(pFiles[file], trace));
                    ++pDone;
                }
            });
        checker->Start();
        const std::lock_guard lock(pCheckerMutex);
        pChecker = std::move(checker);
        // A Stop() that came while the checker started found none to stop.
        if (pStop.Stopped())
            pChecker->Stop();
    }
    pSearching = false;
    // Told on the event loop's thread; dropped if this run is gone.
    QMetaObject::invokeMethod(
        this, [this] { emit SearchEnded(); }, Qt::QueuedConnection);
}

} // namespace pindlo
