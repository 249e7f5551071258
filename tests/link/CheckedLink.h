#pragma once
// Test access to the link's single writer, so that tests can store a check result as the
// internet check would, for any address, from any thread.

#include "cHenvisning.h"

namespace pindlo::test {

class CheckedLink : public cHenvisning {
public:
    using cHenvisning::cHenvisning;

    // Stores a result as the internet check does: only if `checkedAddress` is still the address.
    void StoreResult(const QString& checkedAddress, const QString& title, const QString& foundAt) {
        SaetUrlTitelOgErTjekketPaaInternet(checkedAddress, false, title, foundAt, !title.isEmpty());
    }
};

} // namespace pindlo::test
