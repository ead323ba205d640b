// The direct registration (the host's mode flag true), in a process of its own: every call
// repeats the whole registration.
#include "RegistrationSupport.hpp"

namespace vantor::filter::testing {
namespace {

std::vector<std::string> const REGISTRATION{"getClass", "addPackage", "addSubPackage"};

using DirectRegistration = RegistrationTest;

TEST_F(DirectRegistration, EveryCallRegistersAgain) {
    nexo::testing::setUsingUSM(true);
    nexo::testing::startCallLog();
    loadFilterModule();
    EXPECT_EQ(only(nexo::testing::takeCallLog(), REGISTRATION), registrationCalls(true));
    // "vantor" exists now: the second registration adds the package to it directly.
    loadFilterModule();
    EXPECT_EQ(only(nexo::testing::takeCallLog(), REGISTRATION), registrationCalls(false));
    nexo::testing::stopCallLog();

    EXPECT_EQ(fe::describePackage("vantor").subPackages, std::vector<std::string>{"vantor.filter"});
    EXPECT_EQ(fe::describeClass("vantor.filter.FilterManager").shortName, "FilterManager");
    nexo::testing::setUsingUSM(false);
}

}  // namespace
}  // namespace vantor::filter::testing
