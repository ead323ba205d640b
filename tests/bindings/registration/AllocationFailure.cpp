// Out of memory while registering, in a process of its own: the host's bad_alloc reaches the
// caller, nothing is leaked (the sanitizer build checks), what was registered before stays, and
// a later call tries again.
#include <new>

#include "RegistrationSupport.hpp"
#include "lithar/core/Except.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/internal/Interned.hpp"

namespace vantor::filter::testing {
namespace {

using RegistrationOutOfMemory = RegistrationTest;

TEST_F(RegistrationOutOfMemory, TheCallFailsAndALaterOneSucceeds) {
    // The checking tool's class is made first, so that the next allocation is the package's.
    nexo::NXOClass::getClass(nexo::internal::makeInterned("vantor.check.CheckStatus"));
    nexo::testing::failNextAllocation();
    EXPECT_THROW(loadFilterModule(), lithar::core::except::bad_alloc);
    EXPECT_THROW(fe::describePackage("vantor"), std::exception);

    // The once flag stayed unset.
    loadFilterModule();
    EXPECT_FALSE(fe::describePackage("vantor.filter").initialized);

    // A class description that cannot be made fails the initialisation; the package stays.
    nexo::testing::failNextAllocation();
    EXPECT_THROW(nexo::testing::initializePackageNow("vantor.filter"),
                 lithar::core::except::bad_alloc);
    fe::PackageDescription const package = fe::describePackage("vantor.filter");
    EXPECT_FALSE(package.initialized);
    EXPECT_TRUE(package.classes.empty());
    nexo::testing::initializePackageNow("vantor.filter");
    EXPECT_EQ(fe::describePackage("vantor.filter").classes.size(), 6u);
}

TEST_F(RegistrationOutOfMemory, AMethodObjectThatCannotBeMadeFailsTheDefinition) {
    loadFilterModule();
    nexo::testing::initializePackageNow("vantor.filter");
    nexo::testing::failNextAllocation();
    EXPECT_THROW(fe::describeClass("vantor.filter.Metadata"), lithar::core::except::bad_alloc);
    // The object system discarded the half-made definition; the next use defines the class.
    EXPECT_EQ(fe::describeClass("vantor.filter.Metadata").members.size(), 6u);
}

}  // namespace
}  // namespace vantor::filter::testing
