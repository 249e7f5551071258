/*
 * Runs a folder check in the background and queues its results. The search thread finds the files,
 * sets the total and starts the fetches; from then on that thread and the checker's workers add
 * results under pMutex, while the owner polls the counters and empties the queue with Take().
 */
#include "LinkCheckRun.h"

#include <cstddef>
#include <iterator>

namespace pindlo {

LinkCheckRun::LinkCheckRun(QStringList paths, CheckSettings settings, QSet<QString> skip, QObject* parent)
    : QObject(parent), pPaths(std::move(paths)), pSkip(std::move(skip)),
      pCheck(std::move(settings), [this](const CheckedLink& link) {
          const std::lock_guard lock(pMutex);
          pReady.push_back(link);
          ++pDone;
          if (link.trace.noNetwork)
              ++pNoNetwork;
      }) {}

LinkCheckRun::~LinkCheckRun() {
    Stop();
    if (pSearch.joinable())
        pSearch.join();
}

void LinkCheckRun::Start() {
    // Set before the thread exists: otherwise Finished() would briefly see 0 of 0 and be true.
    pSearching = true;
    pSearch = std::thread([this] { Search(); });
}

void LinkCheckRun::Stop() {
    pCheck.Stop();
}

int LinkCheckRun::Done() const {
    const std::lock_guard lock(pMutex);
    return pDone;
}

int LinkCheckRun::NoNetwork() const {
    const std::lock_guard lock(pMutex);
    return pNoNetwork;
}

bool LinkCheckRun::Finished() const {
    // Counts links reported, not taken, so Take() may still have some to give. A stopped run may
    // never get here.
    return !pSearching && Done() == pTotal;
}

std::vector<CheckedLink> LinkCheckRun::Take(std::size_t most) {
    const std::lock_guard lock(pMutex);
    if (pReady.size() <= most)
        return std::exchange(pReady, {});
    // With 250 ready and `most` 100, the first 100 move out and 150 stay, in order.
    const auto end = pReady.begin() + static_cast<std::ptrdiff_t>(most);
    std::vector<CheckedLink> taken(std::make_move_iterator(pReady.begin()), std::make_move_iterator(end));
    pReady.erase(pReady.begin(), end);
    return taken;
}

void LinkCheckRun::Search() {
    // The search, the plan and the start of ten thousand checks take a while: here, not on the
    // event loop's thread.
    pTotal = static_cast<int>(pCheck
                                  .Search(
                                      pPaths, [this](int looked) { pLooked = looked; }, pSkip)
                                  .size());
    pCheck.Start();
    pSearching = false;
    // Told on the event loop's thread; dropped if this run is gone.
    QMetaObject::invokeMethod(
        this, [this] { emit SearchEnded(); }, Qt::QueuedConnection);
}

} // namespace pindlo
