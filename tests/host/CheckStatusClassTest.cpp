// The checking tool's class, as the host gives it to the object system.
#include "host/CheckStatusClass.hpp"

#include "nexo/NXOClass.hpp"
#include "nexo/NXOPackage.hpp"
#include "nexo/frontend/FrontEnd.hpp"

#include <gtest/gtest.h>

namespace {

using nexo::internal::makeInterned;

TEST(CheckStatusClass, IsLoadedOnRequestWithoutCreatingAPackage) {
    nexo::NXOClass* cls = nexo::NXOClass::getClass(makeInterned(host::CHECK_STATUS_CLASS));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->getIdentifier(), makeInterned("vantor.check.CheckStatus"));
    EXPECT_EQ(cls->getPackage(), nullptr);
    EXPECT_EQ(nexo::NXOPackage::getPackage(makeInterned("vantor")), nullptr);
    EXPECT_EQ(nexo::NXOPackage::getPackage(makeInterned("vantor.check")), nullptr);
    host::registerCheckStatusClass();  // idempotent: the same class
    EXPECT_EQ(nexo::NXOClass::getClass(makeInterned(host::CHECK_STATUS_CLASS)), cls);
    EXPECT_EQ(nexo::frontend::describeClass(host::CHECK_STATUS_CLASS).members.size(), 0u);
    EXPECT_EQ(nexo::NXOClass::getClass(makeInterned("vantor.check.Other")), nullptr);
}

}  // namespace
