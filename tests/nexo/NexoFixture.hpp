// The fixture of the object-system tests: every test ends with no live scripting object, an
// empty binding registry, no live demo thing, and the call log off.
#pragma once

#include "demo/DemoNative.hpp"

#include "kx/HostError.hpp"
#include "nexo/frontend/FrontEnd.hpp"
#include "nexo/testing/Testing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nexotest {

class NexoTest : public ::testing::Test {
protected:
    void TearDown() override {
        nexo::testing::stopCallLog();
        EXPECT_EQ(nexo::testing::liveObjectCount(), 0u) << "scripting objects left alive";
        EXPECT_EQ(nexo::testing::bindingCount(), 0u) << "bindings left in the registry";
        EXPECT_EQ(demo::Thing::liveCount(), 0u) << "native things left alive";
    }

    /// Loads the demo module through the front end (again: its registration is then disposed
    /// of as a duplicate).
    static void loadDemo() { nexo::frontend::loadModule(NEXO_DEMO_MODULE, "nexo_demo"); }
};

/// The key of the host error `body` raises ("" when it raises none).
template <class Body>
std::string errorKey(Body&& body) {
    try {
        body();
    } catch (kx::HostError const& error) {
        return error.messageID().component() + ":" + error.messageID().key();
    }
    return "";
}

}  // namespace nexotest
