// A manager's restore from a named XML file, in a process where no filter class was used before.
#include <boost/uuid/nil_generator.hpp>

#include "FirstUse.hpp"
#include "okf/zero/testing/XmlReading.hpp"

namespace vantor::filter::firstuse {
namespace {

TEST(FirstUse, AManagerRestoresAFileOfEveryFilterClass) {
    okf::zero::Model model =
        okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                 std::make_shared<okf::zero::DefaultWorkQueueFactory>());
    VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    manager->restoreFromFile(firstUseFile("all_filters.xml"));
    expectFilters(managerWithFilters(model), allFilters());
    EXPECT_EQ(okf::zero::testing::xmlDirectReadCount(), 1u) << "the saved file read directly";
}

}  // namespace
}  // namespace vantor::filter::firstuse
