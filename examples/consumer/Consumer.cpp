// Uses the installed library the way a client does: a model with a filter manager, one exclusion,
// whether two checks are filtered, and the filters as JSON.
#include <iostream>

#include <boost/uuid/nil_generator.hpp>

#include "lt/I18n.hpp"
#include "okf/zero/Model.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"

int main() {
    using namespace vantor::filter;
    try {
        okf::zero::Model model =
            okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                     std::make_shared<okf::zero::DefaultWorkQueueFactory>());
        VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
        manager->excludeCheck(u"demo:2", FilterType::Block, u"reviewed", u"vt_0001");
        bool const listed = manager->isCheckFiltered(u"vt_0001", u"demo:2");
        bool const other = manager->isCheckFiltered(u"vt_0002", u"demo:2");
        std::string const json = lt::i18n::to_string(manager->saveAsJSONString());
        std::cout << "vt_0001 filtered: " << listed << ", vt_0002 filtered: " << other << "\n"
                  << json << "\n";
        return listed && !other && !json.empty() ? 0 : 1;
    } catch (std::exception const& error) {
        std::cerr << "vantor-filter-consumer: " << error.what() << "\n";
        return 1;
    }
}
