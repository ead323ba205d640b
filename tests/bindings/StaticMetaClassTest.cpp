// "StaticMetaClass" of the six classes: the class's metaclass element, bound once.
#include "BindingsTestSupport.hpp"
#include "nexo/testing/Testing.hpp"
#include "vantor/filter/FilterManager.hpp"
#include "vantor/filter/FilterResult.hpp"
#include "vantor/filter/FilterSpecification.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/VantorFilterManager.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter::testing {
namespace {

using StaticMetaClassTest = BindingsTest;

TEST_F(StaticMetaClassTest, GivesTheSameMetaclassObjectOnEveryCall) {
    struct Row {
        char const* className;
        okf::zero::meta::Class const& (*metaClass)();
    };
    for (Row const& row :
         {Row{"vantor.filter.VantorFilterManager", &VantorFilterManager::metaClass},
          Row{"vantor.filter.VantorFilterSpecification", &VantorFilterSpecification::metaClass},
          Row{"vantor.filter.FilterManager", &FilterManager::metaClass},
          Row{"vantor.filter.FilterResult", &FilterResult::metaClass},
          Row{"vantor.filter.FilterSpecification", &FilterSpecification::metaClass},
          Row{"vantor.filter.Metadata", &Metadata::metaClass}}) {
        SCOPED_TRACE(row.className);
        Value first = fe::callClassMethod(row.className, "StaticMetaClass", {});
        std::int32_t const held = row.metaClass()->refCount();
        Value second = fe::callClassMethod(row.className, "StaticMetaClass", {});
        EXPECT_TRUE(first.sameObject(second));
        EXPECT_EQ(first.className(), "okf.zero.meta.Class");
        EXPECT_EQ(okf::zero::ki::elementOf(first.get()), row.metaClass());
        // Only the first call bound the element.
        EXPECT_EQ(row.metaClass()->refCount(), held);
    }
}

}  // namespace
}  // namespace vantor::filter::testing
