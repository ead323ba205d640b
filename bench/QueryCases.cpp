// Cases 4 and 5: isCheckFiltered and getFilterResults against the same walk over plain structs.
#include "Baselines.hpp"
#include "Cases.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"

using vantor::filter::FilterMode;
using vantor::filter::FilterResult;

namespace bench {

namespace {

/// Names no block of any specification: every specification is asked, none matches.
std::u16string missingItem(DataSet const& data) {
    return blockId(data.size + 1);
}

/// The specification halfway down the list.
std::u16string halfwayItem(DataSet const& data) {
    return blockId(data.size / 2);
}

template <class Item>
Body libraryQuery(Item item) {
    return [item](benchmark::State& state, DataSet const& data) {
        std::u16string const asked = item(data);
        for (auto _ : state) {
            benchmark::DoNotOptimize(data.manager->isCheckFiltered(COMMON_CHECK, asked));
        }
    };
}

template <class Item>
Body baselineQuery(Item item) {
    return [item](benchmark::State& state, DataSet const& data) {
        std::u16string const asked = item(data);
        for (auto _ : state) {
            benchmark::DoNotOptimize(firstFiltered(data.plain, COMMON_CHECK, asked));
        }
    };
}

constexpr std::size_t RESULT_ITEMS = 1000;
constexpr std::size_t RESULT_SPECIFICATIONS = 1000;

/// Every other block from the first: the first half name a specification (spread over the
/// list), the second half name none.
std::vector<std::u16string> resultItems() {
    std::vector<std::u16string> items;
    items.reserve(RESULT_ITEMS);
    for (std::size_t j = 0; j < RESULT_ITEMS; ++j)
        items.push_back(blockId(2 * j + 1));
    return items;
}

void libraryResults(benchmark::State& state, DataSet const& data) {
    std::vector<std::u16string> const items = resultItems();
    for (auto _ : state) {
        std::vector<FilterResult> results =
            data.manager->getFilterResults(COMMON_CHECK, items, FilterMode::Exclude);
        benchmark::DoNotOptimize(results.data());
    }
}

void baselineResults(benchmark::State& state, DataSet const& data) {
    std::vector<std::u16string> const items = resultItems();
    for (auto _ : state) {
        std::vector<PlainResult> results = plainResults(data.plain, COMMON_CHECK, items);
        benchmark::DoNotOptimize(results.data());
    }
}

}  // namespace

void registerQueryCases() {
    for (std::size_t n : sizes()) {
        addComparison("query_worst", n, libraryQuery(missingItem), baselineQuery(missingItem),
                      benchmark::kMicrosecond);
    }
    for (std::size_t n : sizes()) {
        addComparison("query_half", n, libraryQuery(halfwayItem), baselineQuery(halfwayItem),
                      benchmark::kMicrosecond);
    }
    addComparison("filter_results", RESULT_SPECIFICATIONS, libraryResults, baselineResults,
                  benchmark::kMillisecond);
}

}  // namespace bench
