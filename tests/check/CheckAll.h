#pragma once
// Checks addresses with the link checker and waits for every trace, for the check's tests.

#include "LinkChecker.h"

#include <QString>
#include <QStringList>

#include <map>
#include <mutex>

namespace pindlo::test {

// Settings that leave the politeness rules out of tests that are not about them.
inline CheckSettings Quick() {
    CheckSettings settings;
    settings.spacingMs = 0;
    settings.perHost = 4;
    settings.jobs = 4;
    settings.linkLimitMs = 5000;
    return settings;
}

inline std::map<QString, CheckTrace> CheckAll(const QStringList& addresses,
                                              const CheckSettings& settings = Quick()) {
    std::mutex mutex;
    std::map<QString, CheckTrace> traces;
    LinkChecker checker(addresses, settings, [&](int index, const CheckTrace& trace) {
        const std::lock_guard lock(mutex);
        traces[addresses[index]] = trace;
    });
    checker.Start();
    checker.Wait();
    return traces;
}

} // namespace pindlo::test
