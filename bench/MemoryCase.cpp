// Case 8: what a restored model costs in memory, per filter specification, beside the size of the
// file it was restored from. Heap bytes in use (malloc's own count) and resident-size growth are
// taken around one restore through the service. After a trim the resident size grows by what the
// restore touched at its peak (the file, the parsed document and the model at once): memory freed
// inside the restore stays resident until the next trim.
#include <malloc.h>

#include <unistd.h>

#include <fstream>

#include "Cases.hpp"
#include "vantor/filter/VantorFilterService.hpp"

using vantor::filter::VantorFilterService;

namespace bench {

namespace {

double heapInUse() {
    struct mallinfo2 const info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void restoredMemory(benchmark::State& state, std::size_t n) {
    DataSet const& data = dataSet(n);
    VantorFilterService* service = VantorFilterService::getInstance();
    double heap = 0;
    double resident = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        double const heapBefore = heapInUse();
        double const residentBefore = residentBytes();
        okf::zero::Model model = service->restoreFromFile(MODEL_NAME, data.xmlFile);
        heap = heapInUse() - heapBefore;
        resident = residentBytes() - residentBefore;
        state.PauseTiming();
        model = okf::zero::Model();
        state.ResumeTiming();
    }
    double const count = static_cast<double>(n);
    state.counters["heap_bytes_per_spec"] = heap / count;
    state.counters["rss_bytes_per_spec"] = resident / count;
    state.counters["file_bytes_per_spec"] = static_cast<double>(data.xmlBytes.size()) / count;
}

}  // namespace

void registerMemoryCase() {
    for (std::size_t n : sizes()) {
        benchmark::RegisterBenchmark(("memory/library/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& state) { restoredMemory(state, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace bench
