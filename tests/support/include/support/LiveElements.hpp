// The live-element check: a test must leave as many framework elements alive as it found. Every
// test case runs in a process of its own, so the check belongs to each case's teardown, after the
// fixture has let go of what it holds. Needs okf0 and GoogleTest.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "okf/zero/ModelElement.hpp"

namespace vantor::testing {

/// Counts the live elements at `start` (after the metamodel packages that a suite needs are
/// built, since their elements live for the process) and fails the running test in
/// `expectNoneLeft` when the count differs.
class LiveElements {
public:
    void start() noexcept { m_before = okf::zero::ModelElement::Impl::liveElementCount(); }
    void expectNoneLeft() const {
        EXPECT_EQ(okf::zero::ModelElement::Impl::liveElementCount(), m_before)
            << "the test left elements alive";
    }

private:
    std::int64_t m_before = 0;
};

/// The same check as a member whose lifetime is the test's: it starts when constructed and
/// checks when destroyed, so declare it before the members it is to outlive.
class LiveElementCheck {
public:
    LiveElementCheck() noexcept { m_live.start(); }
    ~LiveElementCheck() { m_live.expectNoneLeft(); }
    LiveElementCheck(LiveElementCheck const&) = delete;
    LiveElementCheck& operator=(LiveElementCheck const&) = delete;

private:
    LiveElements m_live;
};

}  // namespace vantor::testing
