#pragma once
// Memory for a reading's large buffers. Fresh memory costs a page fault for every 4 KiB page the
// first time it is touched, and a reading of a large page touches megabytes of it; blocks of
// 1 MiB and more are therefore laid on the kernel's transparent huge pages where it offers them,
// one fault per 2 MiB. Smaller blocks come from the heap as usual.

#include <cstddef>
#include <memory>

namespace pindlo {

// The size of one of the kernel's huge pages: blocks from half of it up are laid on them.
inline constexpr std::size_t kLargePage = std::size_t(2) << 20;

// At least `bytes` bytes, aligned for every fundamental type; throws std::bad_alloc.
void* NewBlock(std::size_t bytes);
void FreeBlock(void* block) noexcept;

struct BlockDeleter {
    void operator()(void* block) const noexcept { FreeBlock(block); }
};

// An array of `count` plain values, left uninitialised.
template <typename T> using Block = std::unique_ptr<T[], BlockDeleter>;
template <typename T> Block<T> NewBlockOf(std::size_t count) {
    return Block<T>(static_cast<T*>(NewBlock(count * sizeof(T))));
}

// The same memory for standard containers.
template <typename T> struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <typename U> BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(NewBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { FreeBlock(block); }
    template <typename U> bool operator==(const BlockAllocator<U>&) const noexcept { return true; }
};

} // namespace pindlo
