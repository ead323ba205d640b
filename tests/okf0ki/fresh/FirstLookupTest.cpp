// In a process where nothing was used before: the framework's classes are there for the first
// lookup, and a metamodel class appears once its package is built.
#include "KiTestSupport.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace kitest {
namespace {

nexo::NXOClass* lookUp(char const* name) {
    return nexo::NXOClass::getClass(nexo::internal::makeInterned(name));
}

TEST(FirstLookupTest, TheFirstLookupFindsTheFrameworksClasses) {
    for (char const* name : {okf::zero::ki::SEQUENCE_CLASS, okf::zero::ki::MODEL_ELEMENT_CLASS,
                             "okf.zero.Model", "okf.zero.meta.Class"}) {
        nexo::NXOClass* cls = lookUp(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->getIdentifier().view(), name);
    }
    EXPECT_EQ(lookUp("kimodel.Record"), nullptr) << "its metamodel is not built yet";
    kimodel::Package::get();
    EXPECT_NE(lookUp("kimodel.Record"), nullptr) << "asked again once it is";
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
}

}  // namespace
}  // namespace kitest
