// The table printed after a run: each case beside its baseline, the ratio of the two, the
// target and whether it is met; then the growth of the cost per filter specification with N.
//
// `Collecting<Reporter>` is a Google Benchmark display reporter that passes every run on to
// `Reporter` (console or JSON, as --benchmark_format asks) and keeps a copy of the per-iteration
// CPU time and the counters in the table (the median, when the run repeats each case). The
// table owns its copies; the reporter refers to the table, which must outlive it.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class ComparisonTable {
public:
    struct Measurement {
        double seconds = 0;      ///< CPU time per iteration
        double wallSeconds = 0;  ///< real time per iteration
        std::map<std::string, double> counters;
    };

    void record(benchmark::BenchmarkReporter::Run const& run);
    /// Prints the table of what was recorded; rows without both sides are left out.
    void print(std::ostream& out) const;

private:
    Measurement const* find(std::string const& name, char const* side, std::size_t n) const;

    std::map<std::string, Measurement> m_measurements;
    std::set<std::string> m_medians;  ///< cases whose entry is a median of repetitions
};

template <class Reporter>
class Collecting : public Reporter {
public:
    explicit Collecting(ComparisonTable& table) : m_table(table) {}

    void ReportRuns(std::vector<benchmark::BenchmarkReporter::Run> const& runs) override {
        for (auto const& run : runs)
            m_table.record(run);
        Reporter::ReportRuns(runs);
    }

private:
    ComparisonTable& m_table;
};

}  // namespace bench
