// Case 7: a legacy exclusion file of N exclusions read through the service's restore road (the
// file is recognised as legacy and read by the legacy reader), against Boost.PropertyTree's
// read_xml alone on the same file. Both sides free what they built inside the clock: the reader
// frees its own property tree before it returns, and the model it built is freed after.
#include <memory>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "Cases.hpp"
#include "lt/I18n.hpp"
#include "vantor/filter/VantorFilterService.hpp"

using vantor::filter::VantorFilterService;

namespace bench {

namespace {

void libraryLegacy(benchmark::State& state, DataSet const& data) {
    VantorFilterService* service = VantorFilterService::getInstance();
    for (auto _ : state) {
        okf::zero::Model model = service->restoreFromFile(MODEL_NAME, data.legacyFile);
        model = okf::zero::Model();
    }
    state.SetBytesProcessed(state.iterations() * data.legacyBytes.size());
}

void baselineLegacy(benchmark::State& state, DataSet const& data) {
    std::string const path = lt::i18n::to_string(data.legacyFile);
    namespace ptree = boost::property_tree;
    for (auto _ : state) {
        auto tree = std::make_unique<ptree::ptree>();
        ptree::read_xml(path, *tree, ptree::xml_parser::no_comments);
        benchmark::DoNotOptimize(tree.get());
        tree.reset();
    }
    state.SetBytesProcessed(state.iterations() * data.legacyBytes.size());
}

}  // namespace

void registerLegacyCase() {
    for (std::size_t n : sizes()) {
        addComparison("legacy_read", n, libraryLegacy, baselineLegacy, benchmark::kMillisecond);
    }
}

}  // namespace bench
