#pragma once
// Storage for the many small things one reading of a page makes: they are allocated in a few large
// blocks instead of one at a time, never move once made, and all go together with the store.

#include "LargeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace pindlo {

template <typename T> class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    Arena(Arena&& other) noexcept = default;
    Arena& operator=(Arena&& other) noexcept {
        Clear();
        pBlocks = std::move(other.pBlocks);
        pUsedBytes = std::exchange(other.pUsedBytes, 0);
        return *this;
    }
    ~Arena() { Clear(); }

    // A new T made from `args`; it stays where it is until the store is emptied.
    template <typename... Args> T& New(Args&&... args) {
        T* made = new (Room(1)) T(std::forward<Args>(args)...);
        ++pBlocks.back().used; // only once made: Clear must never end the life of an unmade T
        return *made;
    }

    // Room for `count` plain values, kept together, for the caller to fill.
    std::span<T> Raw(std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if (count == 0) {
            return {};
        }
        T* room = Room(count);
        pBlocks.back().used += count;
        return {room, count};
    }

    // A copy of `items`, kept together, for plain values only.
    std::span<const T> Copy(std::span<const T> items) {
        const std::span<T> copy = Raw(items.size());
        std::copy(items.begin(), items.end(), copy.begin());
        return copy;
    }

    // Ends the life of everything made, in the order made.
    void Clear() {
        for (ArenaBlock& block : pBlocks) {
            if constexpr (!std::is_trivially_destructible_v<T>) {
                std::destroy_n(block.Data(), block.used);
            }
        }
        pBlocks.clear();
        pUsedBytes = 0;
    }

private:
    // Small blocks, doubling from the first, come from the heap and go back to it, so the next
    // reading reuses them; once a reading is large, its blocks are large too, for the huge pages
    // that large blocks get. A run longer than a block gets a block of its own size.
    static constexpr std::size_t kFirstBlock = 2 * 1024; // a short file's reading needs little
    static constexpr std::size_t kSmallBlock = 32 * 1024;
    static constexpr std::size_t kLargeArena = 128 * 1024;

    // Blocks are aligned for every fundamental type.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    struct ArenaBlock {
        Block<std::byte> storage;
        std::size_t capacity = 0; // items the block can hold
        std::size_t used = 0;     // items made in it
        T* Data() { return std::launder(reinterpret_cast<T*>(storage.get())); }
    };

    // Room for `count` items together, at the end of the last block or in a new one.
    T* Room(std::size_t count) {
        if (pBlocks.empty() || pBlocks.back().capacity - pBlocks.back().used < count) {
            const std::size_t block =
                pUsedBytes < kLargeArena ? std::min(kFirstBlock << pBlocks.size(), kSmallBlock) : kLargePage;
            const std::size_t capacity = std::max(std::max<std::size_t>(block / sizeof(T), 1), count);
            pBlocks.push_back({NewBlockOf<std::byte>(capacity * sizeof(T)), capacity, 0});
            pUsedBytes += capacity * sizeof(T);
        }
        return pBlocks.back().Data() + pBlocks.back().used;
    }

    std::vector<ArenaBlock> pBlocks;
    std::size_t pUsedBytes = 0; // in all blocks together
};

} // namespace pindlo
