// What the registration scenarios share. Each scenario is an executable of its own: the once
// flag and the registered packages are per process, and each starts in a process in which
// nothing was loaded or registered before. These executables do not link the library: the front
// end loads it by its path, as a host does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nexo/frontend/FrontEnd.hpp"
#include "nexo/testing/Testing.hpp"

namespace nexo::testing {
inline void PrintTo(CallLogEntry const& entry, std::ostream* out) {
    *out << entry.operation << "(" << entry.name << ", " << entry.argument << ")";
}
}  // namespace nexo::testing

namespace vantor::filter::testing {

namespace fe = nexo::frontend;

inline void loadFilterModule() {
    fe::loadModule(VANTOR_FILTER_LIBRARY, "vantor_filter");
}

/// A registration scenario: it ends with no scripting object and no binding left.
class RegistrationTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(nexo::testing::liveObjectCount(), 0u);
        EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    }
};

/// The calls a first registration makes, in order: the checking tool's class, the package, and
/// (when `withParent`) the empty parent before it.
inline std::vector<nexo::testing::CallLogEntry> registrationCalls(bool withParent) {
    std::vector<nexo::testing::CallLogEntry> calls{{"getClass", "vantor.check.CheckStatus", 0}};
    if (withParent)
        calls.push_back({"addPackage", "vantor", 0});
    calls.push_back({"addSubPackage", "vantor.filter", 0});
    return calls;
}

/// The calls of the package's initialisation: the six classes, in order, with the flag 2.
inline std::vector<nexo::testing::CallLogEntry> classRegistrationCalls() {
    std::vector<nexo::testing::CallLogEntry> calls;
    for (char const* name :
         {"vantor.filter.VantorFilterManager", "vantor.filter.VantorFilterSpecification",
          "vantor.filter.FilterManager", "vantor.filter.FilterResult",
          "vantor.filter.FilterSpecification", "vantor.filter.Metadata"})
        calls.push_back({"addClass", name, 2});
    return calls;
}

/// Only the calls of the given operations.
inline std::vector<nexo::testing::CallLogEntry> only(
    std::vector<nexo::testing::CallLogEntry> const& log,
    std::vector<std::string> const& operations) {
    std::vector<nexo::testing::CallLogEntry> kept;
    for (auto const& entry : log)
        for (auto const& operation : operations)
            if (entry.operation == operation)
                kept.push_back(entry);
    return kept;
}

}  // namespace vantor::filter::testing
