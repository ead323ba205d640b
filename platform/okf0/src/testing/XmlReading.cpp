/*
 * Keeps a process-wide switch, initially on, and a running count that the switch does not gate;
 * both are relaxed atomics, so neither orders other memory between threads.
 */
#include "okf/zero/testing/XmlReading.hpp"

#include <atomic>

namespace okf::zero::testing {

namespace {
std::atomic<bool> g_direct{true};
std::atomic<std::uint64_t> g_reads{0};
}  // namespace

void setXmlDirectReading(bool enabled) noexcept {
    g_direct.store(enabled, std::memory_order_relaxed);
}

bool xmlDirectReading() noexcept {
    return g_direct.load(std::memory_order_relaxed);
}

std::uint64_t xmlDirectReadCount() noexcept {
    return g_reads.load(std::memory_order_relaxed);
}

void countXmlDirectRead() noexcept {
    g_reads.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace okf::zero::testing
