/*
 * Makes one chosen pass through selected code sites fail. armFault sets the site mask and the
 * step, countDown is asked at a site and says whether this pass is the one to fail, and
 * disarmFault ends the run and returns the number of passes counted. The state is process-wide and
 * uses relaxed atomics, which keep the counts exact but order no other memory between threads.
 */
#include "okf/zero/testing/FaultInjection.hpp"

namespace okf::zero::testing {

namespace {
std::atomic<unsigned> g_sites{0};
std::atomic<long> g_passed{0};
std::atomic<bool> g_fired{false};

char const* siteName(FaultSite site) noexcept {
    switch (site) {
        case FaultSite::ELEMENT_CREATION:
            return "injected fault: element creation";
        case FaultSite::TRANSACTION_COMMIT:
            return "injected fault: transaction commit";
        case FaultSite::FILE_CREATE:
            return "injected fault: file creation";
        case FaultSite::FILE_WRITE:
            return "injected fault: file write";
        case FaultSite::FILE_RENAME:
            return "injected fault: file rename";
        case FaultSite::ALLOCATION:
            return "injected fault: allocation";
    }
    return "injected fault";
}
}  // namespace

namespace detail {
std::atomic<long> g_countdown{0};

bool countDown(FaultSite site) noexcept {
    if ((g_sites.load(std::memory_order_relaxed) & siteBit(site)) == 0)
        return false;
    g_passed.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub returns the value before the subtraction. Armed with 3, the passes see 3, 2 and 1,
    // and the third fires; later ones see 0, -1 and so on, which do not fire but still add to
    // g_passed.
    if (g_countdown.fetch_sub(1, std::memory_order_relaxed) != 1)
        return false;
    g_fired.store(true, std::memory_order_relaxed);
    return true;
}
}  // namespace detail

InjectedFault::InjectedFault(FaultSite site) : std::runtime_error(siteName(site)), m_site(site) {
}

void armFault(long step, unsigned sites) noexcept {
    g_sites.store(sites, std::memory_order_relaxed);
    g_passed.store(0, std::memory_order_relaxed);
    g_fired.store(false, std::memory_order_relaxed);
    detail::g_countdown.store(step < 1 ? 1 : step, std::memory_order_relaxed);
}

// Clearing the mask makes countDown return early. The pass count and the fired flag stay until the
// next armFault, so faultFired can still be asked afterwards.
long disarmFault() noexcept {
    detail::g_countdown.store(0, std::memory_order_relaxed);
    g_sites.store(0, std::memory_order_relaxed);
    return g_passed.load(std::memory_order_relaxed);
}

bool faultFired() noexcept {
    return g_fired.load(std::memory_order_relaxed);
}

}  // namespace okf::zero::testing
