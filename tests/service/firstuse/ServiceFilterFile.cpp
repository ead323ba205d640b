// The service's road to a model's filter file, in a process where no filter class was used
// before.
#include "../ServiceTestSupport.hpp"
#include "FirstUse.hpp"

namespace vantor::filter::firstuse {
namespace {

using FirstUse = test::ServiceTest;

TEST_F(FirstUse, TheServiceRestoresAFilterFileOfEveryFilterClass) {
    loadModel()->setParam("VTModelFilterFile", firstUseFile("all_filters.xml"));
    expectFilters(service().getFilterManager(u"demo"), allFilters());
}

}  // namespace
}  // namespace vantor::filter::firstuse
