// Test-only fault injection: makes the N-th fault point that the framework passes fail, so that
// tests can walk every failure of a road (N = 1, 2, ... until the road succeeds) and check that
// each one leaves models and files as they were.
//
// The framework consults it at element creation (notifyCreated), at the outermost commit of a
// transaction, and in file outputs (creating the temporary, each write, the final rename). A
// test binary may count its own allocations against the same countdown (ALLOCATION) by
// replacing the global operator new.
//
// Disarmed (the normal state, and the only state outside tests) a fault point costs one relaxed
// atomic load and one branch. Armed, the countdown is process-wide; arming is for one thread at
// a time. A fault fires once: the countdown then disarms itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace okf::zero::testing {

enum class FaultSite : std::uint8_t {
    ELEMENT_CREATION,
    TRANSACTION_COMMIT,
    FILE_CREATE,
    FILE_WRITE,
    FILE_RENAME,
    ALLOCATION,
};

/// What a fault point throws when its fault fires (file points fail as an I/O error instead).
class InjectedFault : public std::runtime_error {
public:
    explicit InjectedFault(FaultSite site);
    FaultSite site() const noexcept { return m_site; }

private:
    FaultSite m_site;
};

/// Bit mask of sites, `1u << site`.
constexpr unsigned siteBit(FaultSite site) noexcept {
    return 1u << static_cast<unsigned>(site);
}
constexpr unsigned ALL_SITES = 0x3fu;

namespace detail {
extern std::atomic<long> g_countdown;
bool countDown(FaultSite site) noexcept;
}  // namespace detail

/// Arms the countdown: the `step`-th fault point of a site in `sites` fails (step >= 1).
void armFault(long step, unsigned sites = ALL_SITES) noexcept;
/// Disarms; answers how many fault points of the armed sites were passed since arming.
long disarmFault() noexcept;
/// True once the armed fault has fired (until the next arming).
bool faultFired() noexcept;

/// True when this point is to fail now.
inline bool faultDue(FaultSite site) noexcept {
    if (detail::g_countdown.load(std::memory_order_relaxed) == 0)
        return false;
    return detail::countDown(site);
}

/// Throws InjectedFault when this point is to fail now.
inline void faultPoint(FaultSite site) {
    if (faultDue(site))
        throw InjectedFault(site);
}

}  // namespace okf::zero::testing
