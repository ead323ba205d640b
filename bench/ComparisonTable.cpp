/*
 * Turns finished benchmark runs into a table of verdicts. Recording stores seconds per iteration
 * and the counters under the registered name; printing rebuilds that name from case, side and size
 * to find both halves of a comparison. The key format must therefore stay the same as the one used
 * at registration. Printing changes nothing in the table, and the second part, on growth, works
 * from the same measurements as the first.
 */
#include "ComparisonTable.hpp"

#include <cstdio>

#include "Cases.hpp"

namespace bench {

namespace {

// Picks the largest unit that keeps the number at 1 or more, down to nanoseconds, and shows three
// significant digits: 0.00125 s becomes "1.25 ms".
std::string formatTime(double seconds) {
    char text[32];
    if (seconds >= 1.0) {
        std::snprintf(text, sizeof text, "%.3g s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.3g ns", seconds * 1e9);
    }
    return text;
}

// The format must take exactly one double, as each format passed in this file does.
std::string formatNumber(char const* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void row(std::ostream& out, std::string const& title, std::string const& n,
         std::string const& library, std::string const& baseline, std::string const& ratio,
         std::string const& target, std::string const& verdict) {
    char line[256];
    // The widths are minimums, so a longer text pushes the rest of its row to the right instead of
    // being cut to its column.
    std::snprintf(line, sizeof line, "%-38s %7s %11s %11s %8s %9s  %s\n", title.c_str(), n.c_str(),
                  library.c_str(), baseline.c_str(), ratio.c_str(), target.c_str(),
                  verdict.c_str());
    out << line;
}

// A counter the run did not set reads as 0, so the caller needs no check for a missing name.
double counter(ComparisonTable::Measurement const& m, char const* name) {
    auto found = m.counters.find(name);
    return found == m.counters.end() ? 0.0 : found->second;
}

}  // namespace

void ComparisonTable::record(benchmark::BenchmarkReporter::Run const& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    // A failed run leaves no measurement, and its row is then left out of the table.
    if (run.error_occurred)
        return;
    // With --benchmark_repetitions the median stands for the case; without, the one run.
    bool const median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Other aggregates, such as the mean and the standard deviation, are dropped here.
    if (run.run_type != Run::RT_Iteration && !median)
        return;
    // This is the name as registered, such as "xml_save/library/1000"; Google Benchmark keeps the
    // suffix for the minimum time in a separate field.
    std::string const& name = run.run_name.function_name;
    // Once a median is stored, a single repetition must not replace it. Until then, each
    // repetition overwrites the one before.
    if (!median && m_medians.count(name) != 0)
        return;
    Measurement measurement;
    // The adjusted time is per iteration in the run's own unit, and the multiplier is units per
    // second: 2.5 ms / 1000 = 0.0025 s. Storing seconds lets cases registered with different units
    // share one table.
    measurement.seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    measurement.wallSeconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    for (auto const& [counterName, value] : run.counters) {
        measurement.counters[counterName] = value.value;
    }
    if (median)
        m_medians.insert(name);
    m_measurements[name] = std::move(measurement);
}

ComparisonTable::Measurement const* ComparisonTable::find(std::string const& name, char const* side,
                                                          std::size_t n) const {
    auto found = m_measurements.find(name + "/" + side + "/" + std::to_string(n));
    return found == m_measurements.end() ? nullptr : &found->second;
}

void ComparisonTable::print(std::ostream& out) const {
    if (m_measurements.empty())
        return;
    out << "\nvantor-filter-bench: library against baseline (CPU time per operation)\n";
    row(out, "case", "N", "library", "baseline", "ratio", "target", "");
    // The sizes to try for each case. A size that a case was not run with is not found and gives
    // no row, so extra entries do no harm.
    std::vector<std::size_t> ns(sizes());
    ns.push_back(1000);  // getFilterResults: 1,000 specifications
    ns.push_back(8);     // cached lookup: models in the cache
    for (CaseInfo const& info : cases()) {
        std::vector<std::size_t> seen;
        for (std::size_t n : ns) {
            // 1000 is in the list twice, from sizes() and from the line that adds it; without this
            // check its rows would be printed twice.
            bool repeated = false;
            for (std::size_t s : seen)
                repeated = repeated || s == n;
            if (repeated)
                continue;
            seen.push_back(n);
            Measurement const* library = find(info.name, "library", n);
            if (!library)
                continue;
            // Memory is judged on the library's figure alone. There is no baseline run to look up,
            // so the file's bytes per specification fill the baseline column.
            if (info.goal == Goal::BYTES_PER_SPEC) {
                double const heap = counter(*library, "heap_bytes_per_spec");
                double const file = counter(*library, "file_bytes_per_spec");
                row(out, info.title, std::to_string(n), formatNumber("%.0f B", heap),
                    formatNumber("%.0f B", file), formatNumber("%.2fx", heap / file),
                    formatNumber("<=%.0f B", info.target), heap <= info.target ? "met" : "MISSED");
                // Shown, not judged: what the restore touched at its peak (the file, the parsed
                // document and the model at once), as the growth of the resident size.
                double const peak = counter(*library, "rss_bytes_per_spec");
                row(out, "  peak during the restore", std::to_string(n),
                    formatNumber("%.0f B", peak), formatNumber("%.0f B", file),
                    formatNumber("%.2fx", peak / file), "", "");
                continue;
            }
            Measurement const* baseline = find(info.name, "baseline", n);
            // A comparison needs both sides, and a baseline time of zero would make the ratio
            // meaningless.
            if (!baseline || baseline->seconds <= 0)
                continue;
            // 30 ms against 20 ms gives 1.50x, which meets a target of 1.5. The verdict uses the
            // unrounded ratio, so 1.504 is shown as 1.50x and still counts as missed.
            double const ratio = library->seconds / baseline->seconds;
            row(out, info.title, std::to_string(n), formatTime(library->seconds),
                formatTime(baseline->seconds), formatNumber("%.2fx", ratio),
                formatNumber("<=%.1fx", info.target), ratio <= info.target ? "met" : "MISSED");
            if (info.wall && baseline->wallSeconds > 0) {
                // Shown, not judged: the flush to disk waits on a device that other programs
                // share, which CPU time leaves out.
                row(out, "  wall time", std::to_string(n), formatTime(library->wallSeconds),
                    formatTime(baseline->wallSeconds),
                    formatNumber("%.2fx", library->wallSeconds / baseline->wallSeconds), "", "");
            }
        }
    }
    if (!m_measurements.empty()) {
        std::size_t const small = sizes().front();
        std::size_t const large = sizes().back();
        bool header = false;
        for (CaseInfo const& info : cases()) {
            if (!info.scales)
                continue;
            Measurement const* librarySmall = find(info.name, "library", small);
            Measurement const* libraryLarge = find(info.name, "library", large);
            // Growth needs the library at both ends of the size range; a run filtered down to one
            // size gives no row here.
            if (!librarySmall || !libraryLarge || librarySmall->seconds <= 0)
                continue;
            // Printed just before the first row, so that a run with no growth to show does not end
            // in an empty heading.
            if (!header) {
                out << "\ncost per filter specification, N = " << small << " -> " << large
                    << " (library; baseline for comparison)\n";
                row(out, "case", "", "library", "baseline", "", "target", "");
                header = true;
            }
            double const scale = static_cast<double>(small) / static_cast<double>(large);
            // Scales the time ratio down by the size ratio, so linear work gives 1. With 2 ms at
            // 1000 and 240 ms at 100000, 120 * 0.01 = 1.2, which is within the target of 1.3.
            double const growth = libraryLarge->seconds / librarySmall->seconds * scale;
            // The baseline's growth is shown for comparison and takes no part in the verdict; the
            // dash stays when one of its sizes was not measured.
            std::string baselineGrowth = "-";
            Measurement const* baselineSmall = find(info.name, "baseline", small);
            Measurement const* baselineLarge = find(info.name, "baseline", large);
            if (baselineSmall && baselineLarge && baselineSmall->seconds > 0) {
                baselineGrowth =
                    formatNumber("%.2fx", baselineLarge->seconds / baselineSmall->seconds * scale);
            }
            row(out, info.title, "", formatNumber("%.2fx", growth), baselineGrowth, "",
                formatNumber("<=%.1fx", SCALING_TARGET),
                growth <= SCALING_TARGET ? "met" : "MISSED");
        }
    }
    out.flush();
}

}  // namespace bench
