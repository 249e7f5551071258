#pragma once
// Storage for the many small things one reading of a page makes: they are allocated in a few large
// blocks instead of one at a time, never move once made, and all go together with the store.

#include "StoreBlokke.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace pindlo {

template <typename T> class Lager {
public:
    Lager() = default;
    Lager(const Lager&) = delete;
    Lager& operator=(const Lager&) = delete;
    Lager(Lager&& other) noexcept = default;
    Lager& operator=(Lager&& other) noexcept {
        Ryd();
        pBlokke = std::move(other.pBlokke);
        pBrugteBytes = std::exchange(other.pBrugteBytes, 0);
        return *this;
    }
    ~Lager() { Ryd(); }

    // A new T made from `args`; it stays where it is until the store is emptied.
    template <typename... Args> T& Ny(Args&&... args) {
        T* made = new (Plads(1)) T(std::forward<Args>(args)...);
        ++pBlokke.back().brugt; // only once made: Ryd must never end the life of an unmade T
        return *made;
    }

    // Room for `count` plain values, kept together, for the caller to fill.
    std::span<T> Raa(std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if (count == 0) {
            return {};
        }
        T* room = Plads(count);
        pBlokke.back().brugt += count;
        return {room, count};
    }

    // A copy of `items`, kept together, for plain values only.
    std::span<const T> Kopi(std::span<const T> items) {
        const std::span<T> copy = Raa(items.size());
        std::copy(items.begin(), items.end(), copy.begin());
        return copy;
    }

    // Ends the life of everything made, in the order made.
    void Ryd() {
        for (LagerBlok& blok : pBlokke) {
            if constexpr (!std::is_trivially_destructible_v<T>) {
                std::destroy_n(blok.Data(), blok.brugt);
            }
        }
        pBlokke.clear();
        pBrugteBytes = 0;
    }

private:
    // Small blocks, doubling from the first, come from the heap and go back to it, so the next
    // reading reuses them; once a reading is large, its blocks are large too, for the huge pages
    // that large blocks get. A run longer than a block gets a block of its own size.
    static constexpr std::size_t kFoersteBlok = 2 * 1024; // a short file's reading needs little
    static constexpr std::size_t kLilleBlok = 32 * 1024;
    static constexpr std::size_t kStortLager = 128 * 1024;

    // Blocks are aligned for every fundamental type.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    struct LagerBlok {
        Blok<std::byte> lager;
        std::size_t plads = 0; // items the block can hold
        std::size_t brugt = 0; // items made in it
        T* Data() { return std::launder(reinterpret_cast<T*>(lager.get())); }
    };

    // Room for `count` items together, at the end of the last block or in a new one.
    T* Plads(std::size_t count) {
        if (pBlokke.empty() || pBlokke.back().plads - pBlokke.back().brugt < count) {
            const std::size_t blok =
                pBrugteBytes < kStortLager ? std::min(kFoersteBlok << pBlokke.size(), kLilleBlok) : kStorSide;
            const std::size_t plads = std::max(std::max<std::size_t>(blok / sizeof(T), 1), count);
            pBlokke.push_back({NyBlokAf<std::byte>(plads * sizeof(T)), plads, 0});
            pBrugteBytes += plads * sizeof(T);
        }
        return pBlokke.back().Data() + pBlokke.back().brugt;
    }

    std::vector<LagerBlok> pBlokke;
    std::size_t pBrugteBytes = 0; // in all blocks together
};

} // namespace pindlo
