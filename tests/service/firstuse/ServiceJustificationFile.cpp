// The service's road to a model's justification file, in a process where no filter class was
// used before.
#include "../ServiceTestSupport.hpp"
#include "FirstUse.hpp"

namespace vantor::filter::firstuse {
namespace {

using FirstUse = test::ServiceTest;

TEST_F(FirstUse, TheServiceReadsAJustificationFileOfEveryFilterClass) {
    loadModel()->setParam("VTModelJustificationFile", firstUseFile("all_filters.json"));
    expectFilters(service().getJustificationManager(u"demo"), allFilters());
}

}  // namespace
}  // namespace vantor::filter::firstuse
