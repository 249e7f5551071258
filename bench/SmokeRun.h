#pragma once
// scripts/test runs every benchmark once with PINDLO_BENCH_SMOKE set, so that a benchmark that no
// longer builds or starts is seen at once; such a run measures nothing worth reading.

#include <cstdlib>

namespace pindlo::bench {

inline bool SmokeRun() {
    return std::getenv("PINDLO_BENCH_SMOKE") != nullptr;
}

// The iterations a measured run makes, one in a smoke run.
inline int Runs(int measured) {
    return SmokeRun() ? 1 : measured;
}

} // namespace pindlo::bench
