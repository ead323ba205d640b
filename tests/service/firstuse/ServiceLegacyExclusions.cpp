// The service's migration of legacy exclusions, in a process where no filter class was used
// before: one rule of each kind that makes a filter.
#include "../ServiceTestSupport.hpp"
#include "FirstUse.hpp"

namespace vantor::filter::firstuse {
namespace {

using FirstUse = test::ServiceTest;

TEST_F(FirstUse, TheServiceMigratesLegacyRulesOfEveryKind) {
    loadModel()->setParam("VTModelExclusionFile", firstUseFile("legacy_kinds.xml"));
    VantorFilterManager manager = service().getFilterManager(u"demo");
    expectFilters(manager, {
                               {FilterType(4), "vantor.filter.SubsystemFilter", "demo:4"},
                               {FilterType(6), "vantor.filter.LibraryFilter", "demo:3"},
                               {FilterType(5), "vantor.filter.MaskTypeFilter", "PIDMask"},
                               {FilterType(1), "vantor.filter.BlockFilter", "demo:2"},
                               {FilterType(2), "vantor.filter.BlockTypeFilter", "Integrator"},
                               {FilterType(7), "vantor.filter.StringFilter", "demo/Nowhere"},
                           });
    // The migration saved the filters in the current format.
    EXPECT_FALSE(service().isOldFile(manager->getFileName()));
}

}  // namespace
}  // namespace vantor::filter::firstuse
