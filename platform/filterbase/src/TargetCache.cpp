#include "vantor/filter/base/TargetCache.hpp"

namespace vantor::filter::detail {

void TargetCache::keep(std::uint64_t count, host::ItemRef const& target) const noexcept {
    std::uint64_t seen = m_count.load(std::memory_order_relaxed);
    if (seen == KEEPING ||
        !m_count.compare_exchange_strong(seen, KEEPING, std::memory_order_acquire)) {
        return;  // another thread is keeping an answer; this one is simply not kept
    }
    // Readers that see the new pointers also see KEEPING (or what follows it), never the old
    // count with new pointers.
    std::atomic_thread_fence(std::memory_order_release);
    m_block.store(target.block, std::memory_order_relaxed);
    m_chartElement.store(target.chartElement, std::memory_order_relaxed);
    m_count.store(count, std::memory_order_release);
}

}  // namespace vantor::filter::detail
