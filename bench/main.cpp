// vantor-filter-bench: what the library costs on its main roads, each case beside a baseline
// measured in the same run. Google Benchmark's own flags apply (--benchmark_filter=...,
// --benchmark_format=json, --benchmark_out=...); after the run the comparison table is printed
// (to standard error when standard output carries JSON).
#include <cstring>
#include <iostream>
#include <memory>

#include <benchmark/benchmark.h>

#include "Cases.hpp"
#include "ComparisonTable.hpp"
#include "DataSet.hpp"

namespace {

std::string requestedFormat(int argc, char** argv) {
    std::string format = "console";
    constexpr char const FLAG[] = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], FLAG, sizeof FLAG - 1) == 0)
            format = argv[i] + sizeof FLAG - 1;
    }
    return format;
}

}  // namespace

int main(int argc, char** argv) {
    std::string const format = requestedFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::registerAll();

    bench::ComparisonTable table;
    std::unique_ptr<benchmark::BenchmarkReporter> display;
    if (format == "json") {
        display = std::make_unique<bench::Collecting<benchmark::JSONReporter>>(table);
    } else {
        display = std::make_unique<bench::Collecting<benchmark::ConsoleReporter>>(table);
    }
    try {
        benchmark::RunSpecifiedBenchmarks(display.get());
    } catch (std::exception const& error) {
        std::cerr << "vantor-filter-bench: " << error.what() << '\n';
        bench::removeScratch();
        return 1;
    }
    table.print(format == "console" ? std::cout : std::cerr);
    benchmark::Shutdown();
    bench::removeScratch();
    return 0;
}
