// A manager's restore from JSON text, in a process where no filter class was used before.
#include <boost/uuid/nil_generator.hpp>

#include "FirstUse.hpp"

namespace vantor::filter::firstuse {
namespace {

TEST(FirstUse, AManagerRestoresJsonTextOfEveryFilterClass) {
    std::u16string const text = lt::i18n::to_ustring(contentsOf(firstUseFile("all_filters.json")));
    ASSERT_FALSE(text.empty());
    okf::zero::Model model =
        okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                 std::make_shared<okf::zero::DefaultWorkQueueFactory>());
    VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
    manager->restoreFromJSONString(text);
    expectFilters(managerWithFilters(model), allFilters());
}

}  // namespace
}  // namespace vantor::filter::firstuse
