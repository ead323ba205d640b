// What a filter's identifier names in the loaded block diagrams, kept between questions.
//
// A filter that names an element (a block, a subsystem, a library block, a chart element)
// resolves its identifier on every question it is asked otherwise, although the answer changes
// only when the identifier does or the host's diagrams do. The cache keeps the answer together
// with the host's change count it was found at (host::changeCount, Blocks.hpp) and hands it out
// only while the count is the same; the filter clears it whenever its identifier changes.
//
// What it keeps are pointers into loaded diagrams, which the host frees only on a close, and a
// close changes the count first. A const question may be asked from several threads at once:
// the answer and its count are kept as a sequence lock (a reader that sees a keep in progress,
// or a count that moved under it, resolves again), so no thread reads a half-kept answer.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/Blocks.hpp"

namespace vantor::filter::detail {

class TargetCache {
public:
    TargetCache() = default;
    TargetCache(TargetCache const&) = delete;
    TargetCache& operator=(TargetCache const&) = delete;

    /// The answer kept at `count`; false when none is (nothing kept, or kept at another count).
    bool find(std::uint64_t count, host::ItemRef& target) const noexcept {
        if (m_count.load(std::memory_order_acquire) != count)
            return false;
        host::ItemRef const kept{m_block.load(std::memory_order_relaxed),
                                 m_chartElement.load(std::memory_order_relaxed)};
        // The pointers are read before the count is read again: an unchanged count means no
        // keep ran in between.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_count.load(std::memory_order_relaxed) != count)
            return false;
        target = kept;
        return true;
    }
    /// Keeps `target` as the answer at `count`, unless another thread is keeping one.
    void keep(std::uint64_t count, host::ItemRef const& target) const noexcept;
    /// Forgets the answer (the identifier changed). Not concurrent with questions.
    void clear() noexcept { m_count.store(NOTHING, std::memory_order_release); }

private:
    static constexpr std::uint64_t NOTHING = 0;  ///< host counts are never 0
    static constexpr std::uint64_t KEEPING = ~std::uint64_t(0);

    mutable std::atomic<std::uint64_t> m_count{NOTHING};
    mutable std::atomic<host::Block const*> m_block{nullptr};
    mutable std::atomic<host::ChartElement const*> m_chartElement{nullptr};
};

}  // namespace vantor::filter::detail
