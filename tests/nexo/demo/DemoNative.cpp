/*
 * Counts each thing from constructor to destructor; the removeRef that brings its count to zero
 * deletes the thing itself.
 */
#include "DemoNative.hpp"

#include <atomic>

namespace demo {

namespace {
std::atomic<std::size_t> m_liveThings{0};
}  // namespace

Thing::Thing() noexcept {
    ++m_liveThings;
}

Thing::~Thing() {
    --m_liveThings;
}

void Thing::removeRef() noexcept {
    if (--m_references == 0) {
        delete this;
    }
}

std::size_t Thing::liveCount() noexcept {
    return m_liveThings.load();
}

}  // namespace demo
