#pragma once
// One check of a set of paths, off the event loop: the folder check's search runs on a thread of
// its own, which then starts its fetches; results are collected under a lock and handed to the
// window in batches by Take(). Stop() ends both at once; the destructor waits for them.

#include "FolderCheck.h"
#include "LinkCheckReport.h"
#include "LinkChecker.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pindlo {

class LinkCheckRun : public QObject {
    Q_OBJECT
public:
    // The files at the paths in `skip` are passed over: reported by an earlier run that was stopped.
    LinkCheckRun(QStringList paths, CheckSettings settings, QSet<QString> skip = {},
                 QObject* parent = nullptr);
    ~LinkCheckRun() override;

    void Start();
    void Stop();

    // The files looked at so far, while the search runs.
    int Looked() const { return pLooked; }
    // Links found (0 until the search ends) and links reported so far.
    int Total() const { return pTotal; }
    int Done() const;
    // Links that could not be checked for want of a network.
    int NoNetwork() const;
    bool Searching() const { return pSearching; }
    // How long the check will take at least, once that can be told.
    std::optional<std::chrono::milliseconds> TimeLeft() { return pCheck.TimeLeft(); }
    bool Finished() const;
    bool Stopped() const { return pCheck.Stopped(); }
    // The links reported since the last call, the earliest first, at most `most` of them.
    std::vector<CheckedLink> Take(std::size_t most);

signals:
    void SearchEnded();

private:
    void Search();

    const QStringList pPaths;
    const QSet<QString> pSkip;
    std::atomic<int> pLooked{0};
    std::atomic<int> pTotal{0};
    std::atomic<bool> pSearching{false};
    std::thread pSearch;

    mutable std::mutex pMutex;
    std::vector<CheckedLink> pReady;
    int pDone = 0;
    int pNoNetwork = 0;
    // Last, so that it goes first: its workers report into the members above.
    FolderCheck pCheck;
};

} // namespace pindlo
