// A manager's restore of its file, in a process where no filter class was used before.
#include <boost/uuid/nil_generator.hpp>

#include "FirstUse.hpp"

namespace vantor::filter::firstuse {
namespace {

TEST(FirstUse, AManagerRestoresItsFileOfEveryFilterClass) {
    okf::zero::Model model =
        okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                 std::make_shared<okf::zero::DefaultWorkQueueFactory>());
    VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    manager->setFileName(firstUseFile("all_filters.xml"));
    manager->restore();
    expectFilters(managerWithFilters(model), allFilters());
}

}  // namespace
}  // namespace vantor::filter::firstuse
