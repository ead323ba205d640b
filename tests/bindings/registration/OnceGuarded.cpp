// The once-guarded registration (the host's mode flag false), in a process of its own.
#include "RegistrationSupport.hpp"

namespace vantor::filter::testing {
namespace {

std::vector<std::string> const REGISTRATION{"getClass", "addPackage", "addSubPackage", "addClass"};

using OnceGuardedRegistration = RegistrationTest;

TEST_F(OnceGuardedRegistration, RegistersThePackageOnceWithItsEmptyParent) {
    nexo::testing::setUsingUSM(false);
    nexo::testing::startCallLog();
    loadFilterModule();
    EXPECT_EQ(only(nexo::testing::takeCallLog(), REGISTRATION), registrationCalls(true));

    fe::PackageDescription const package = fe::describePackage("vantor.filter");
    EXPECT_EQ(package.name, "filter");
    EXPECT_FALSE(package.initialized);
    EXPECT_FALSE(package.description);
    EXPECT_FALSE(package.detailedDescription);
    EXPECT_FALSE(package.hasMethodSelector);
    EXPECT_TRUE(package.isDestructible);
    EXPECT_TRUE(package.isLocked);
    EXPECT_FALSE(package.h1Line);
    EXPECT_FALSE(package.helpText);
    fe::PackageDescription const parent = fe::describePackage("vantor");
    EXPECT_EQ(parent.subPackages, std::vector<std::string>{"vantor.filter"});

    // A second call in the same process asks nothing of the object system.
    loadFilterModule();
    EXPECT_TRUE(nexo::testing::takeCallLog().empty());

    // Classes are registered when the package is initialised, and defined later.
    nexo::testing::initializePackageNow("vantor.filter");
    std::vector<nexo::testing::CallLogEntry> const initialisation = nexo::testing::takeCallLog();
    EXPECT_EQ(only(initialisation, REGISTRATION), classRegistrationCalls());
    EXPECT_TRUE(only(initialisation, {"defineClass"}).empty());
    nexo::testing::initializePackageNow("vantor");
    EXPECT_TRUE(fe::describePackage("vantor").classes.empty());

    // Terminating leaves everything registered.
    fe::terminateModule("vantor_filter");
    EXPECT_EQ(fe::describePackage("vantor.filter").classes.size(), 6u);
    EXPECT_EQ(fe::describeClass("vantor.filter.Metadata").fullName, "vantor.filter.Metadata");
    nexo::testing::stopCallLog();
}

}  // namespace
}  // namespace vantor::filter::testing
