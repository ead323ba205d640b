// The cases of the benchmark, their targets, and how they are registered.
//
// Every timed case runs twice per size: "<case>/library/<N>" and "<case>/baseline/<N>", one
// after the other, so that the two are measured under the same conditions of the same run. The
// table after the run pairs them by that name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DataSet.hpp"

namespace bench {

enum class Goal {
    RATIO,           ///< library time / baseline time at most `target`
    BYTES_PER_SPEC,  ///< live heap bytes per filter specification at most `target`
};

struct CaseInfo {
    std::string name;   ///< benchmark name prefix
    std::string title;  ///< what the table calls it
    Goal goal;
    double target;
    bool scales;        ///< its work grows with N, so its cost per filter specification is compared
    bool wall = false;  ///< the wall time is shown beside the CPU time (saves wait for the disk)
};

/// The cases in the order of the table.
std::vector<CaseInfo> const& cases();
CaseInfo const* findCase(std::string const& name);

/// The sizes of the data sets.
std::vector<std::size_t> const& sizes();

/// The largest growth of the cost per filter specification from the smallest to the largest size.
constexpr double SCALING_TARGET = 1.3;

using Body = std::function<void(benchmark::State&, DataSet const&)>;

/// Registers "<name>/library/<n>" and "<name>/baseline/<n>".
void addComparison(std::string const& name, std::size_t n, Body library, Body baseline,
                   benchmark::TimeUnit unit);

void registerFileCases();
void registerQueryCases();
void registerLookupCase();
void registerLegacyCase();
void registerMemoryCase();

inline void registerAll() {
    registerFileCases();
    registerQueryCases();
    registerLookupCase();
    registerLegacyCase();
    registerMemoryCase();
}

}  // namespace bench
