// Registration when another library has registered "vantor" already, in a process of its own.
#include "RegistrationSupport.hpp"

namespace vantor::filter::testing {
namespace {

using RegistrationUnderAnExistingParent = RegistrationTest;

TEST_F(RegistrationUnderAnExistingParent, AddsTheSubPackageAndMakesNoParent) {
    nexo::testing::preRegisterPackage("vantor");
    nexo::testing::startCallLog();
    loadFilterModule();
    EXPECT_EQ(only(nexo::testing::takeCallLog(), {"getClass", "addPackage", "addSubPackage"}),
              registrationCalls(false));
    nexo::testing::stopCallLog();
    EXPECT_EQ(fe::describePackage("vantor").subPackages, std::vector<std::string>{"vantor.filter"});
}

}  // namespace
}  // namespace vantor::filter::testing
