#include "LargeBlocks.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pindlo {

void* NewBlock(std::size_t bytes) {
    // From half a huge page up, the block is rounded up to whole huge pages: untouched rest costs nothing.
    if (bytes < kLargePage / 2) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) {
            return block;
        }
        throw std::bad_alloc();
    }
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    if (rounded < bytes) {
        throw std::bad_alloc(); // the size overflowed
    }
    void* block = std::aligned_alloc(kLargePage, rounded);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where the kernel has no huge pages, the block is ordinary memory.
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void FreeBlock(void* block) noexcept {
    std::free(block);
}

} // namespace pindlo
