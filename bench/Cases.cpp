/*
 * Holds the fixed list of cases and sizes, and registers a timed case as a library and a baseline
 * benchmark. The case name joins the parts: the results table builds its lookup keys from it, so a
 * name changed in one place only makes that row drop out.
 */
#include "Cases.hpp"

namespace bench {

std::vector<CaseInfo> const& cases() {
    static std::vector<CaseInfo> const all = {
        {"xml_restore", "restore XML (service)", Goal::RATIO, 2.0, true},
        {"xml_save", "save XML (saveToFile)", Goal::RATIO, 1.5, true, true},
        {"json_restore", "restore JSON (restoreFromJSONString)", Goal::RATIO, 2.0, true},
        {"json_save", "save JSON (saveToFile)", Goal::RATIO, 1.5, true, true},
        {"query_worst", "isCheckFiltered, no match", Goal::RATIO, 1.5, true},
        {"query_half", "isCheckFiltered, match halfway", Goal::RATIO, 1.5, true},
        {"filter_results", "getFilterResults, 1000 items", Goal::RATIO, 1.5, false},
        {"cached_lookup", "cached getFilterManager", Goal::RATIO, 2.0, false},
        {"legacy_read", "legacy reader (service)", Goal::RATIO, 1.5, true},
        {"memory", "heap bytes / specification", Goal::BYTES_PER_SPEC, 1024.0, false},
    };
    return all;
}

CaseInfo const* findCase(std::string const& name) {
    for (CaseInfo const& info : cases()) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

std::vector<std::size_t> const& sizes() {
    // Kept in ascending order: the table takes the first entry as the small size and the last as
    // the large one when it works out growth.
    static std::vector<std::size_t> const all = {1000, 10000, 100000};
    return all;
}

void addComparison(std::string const& name, std::size_t n, Body library, Body baseline,
                   benchmark::TimeUnit unit) {
    auto add = [&](char const* side, Body body) {
        benchmark::RegisterBenchmark(
            (name + "/" + side + "/" + std::to_string(n)).c_str(),
            [n, body](benchmark::State& state) { body(state, dataSet(n)); })
            ->Unit(unit)
            ->MinTime(0.2);
    };
    add("library", std::move(library));
    add("baseline", std::move(baseline));
}

}  // namespace bench
