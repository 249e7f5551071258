#pragma once
// A broken promise of the code under test, reported as a crash so libFuzzer keeps the input.

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace pindlo::fuzz {

inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "promise broken: %s\n", promise);
        std::abort();
    }
}

} // namespace pindlo::fuzz
