// Case 6: a cached getFilterManager against a lookup in a plain std::unordered_map that holds
// the same names.
#include <memory>
#include <unordered_map>
#include <utility>

#include "Cases.hpp"
#include "lt/I18n.hpp"
#include "vantor/filter/VantorFilterService.hpp"

using vantor::filter::VantorFilterManager;
using vantor::filter::VantorFilterService;

namespace bench {

namespace {

/// How many models the cache holds while the bench model is asked for.
constexpr std::size_t CACHED_MODELS = 8;

std::vector<std::u16string> cachedNames() {
    std::vector<std::u16string> names = {MODEL_NAME};
    for (std::size_t i = 1; i < CACHED_MODELS; ++i) {
        names.push_back(u"model_" + lt::i18n::to_ustring(std::to_string(i)));
    }
    return names;
}

void libraryLookup(benchmark::State& state) {
    VantorFilterService* service = VantorFilterService::getInstance();
    for (std::u16string const& name : cachedNames())
        service->getFilterManagerFromFile(name, u"");
    std::u16string const asked = MODEL_NAME;
    for (auto _ : state) {
        VantorFilterManager manager = service->getFilterManager(asked);
        benchmark::DoNotOptimize(manager.get());
    }
}

/// A manager and its model, as the service keeps them, as plain shared objects.
struct PlainManager {
    std::u16string modelName;
};
using PlainEntry = std::pair<std::shared_ptr<PlainManager>, std::shared_ptr<PlainManager>>;

void baselineLookup(benchmark::State& state) {
    std::unordered_map<std::u16string, PlainEntry> cache;
    for (std::u16string const& name : cachedNames()) {
        cache[name] = PlainEntry(std::make_shared<PlainManager>(PlainManager{name}),
                                 std::make_shared<PlainManager>());
    }
    std::u16string const asked = MODEL_NAME;
    for (auto _ : state) {
        auto found = cache.find(asked);
        std::shared_ptr<PlainManager> manager =
            found != cache.end() ? found->second.first : std::shared_ptr<PlainManager>();
        benchmark::DoNotOptimize(manager.get());
    }
}

}  // namespace

void registerLookupCase() {
    std::string const n = std::to_string(CACHED_MODELS);
    benchmark::RegisterBenchmark(("cached_lookup/library/" + n).c_str(), libraryLookup)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark(("cached_lookup/baseline/" + n).c_str(), baselineLookup)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(0.2);
}

}  // namespace bench
