// Whatever a process uses first of the filter library, every filter class is then found by its
// qualified name, as a reader looks it up; also when threads race to different first uses.
// Needs a process in which no filter package was built yet.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FilterTestSupport.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

char const* const CLASS_NAMES[] = {
    "vantor.filter.BlockFilter",
    "vantor.filter.BlockTypeFilter",
    "vantor.filter.SubsystemFilter",
    "vantor.filter.MaskTypeFilter",
    "vantor.filter.LibraryFilter",
    "vantor.filter.StringFilter",
    "vantor.filter.LOCFilter",
    "vantor.filter.StateFilter",
    "vantor.filter.TransitionFilter",
    "vantor.filter.EventFilter",
    "vantor.filter.JunctionFilter",
    "vantor.filter.GraphicalFunctionFilter",
    "vantor.filter.TruthTableFilter",
    "vantor.filter.BrevantFunctionFilter",
    "vantor.filter.KorvaneFunctionFilter",
    "vantor.filter.BrevantBasedStateFilter",
    "vantor.filter.ChartFilter",
};

/// The names of CLASS_NAMES that the registry does not find.
std::vector<std::string> missingClasses() {
    std::vector<std::string> missing;
    for (char const* name : CLASS_NAMES) {
        if (!meta::MetaRegistry::getInstance()->findType(std::string(name)))
            missing.push_back(name);
    }
    return missing;
}

TEST(PackageRegistration, AnyFirstUseMakesEveryFilterClassFindable) {
    // One first use per thread: each looks every class up as soon as its own use returns.
    std::vector<std::function<void()>> const firstUses = {
        [] { IFilter::metaClass(); },     [] { MetaPackageVantor_filter_base::getInstance(); },
        [] { BlockFilter::metaClass(); }, [] { StateFilter::metaClass(); },
        [] { ChartFilter::metaClass(); }, [] { LOCFilter::metaClass(); },
    };
    std::atomic<std::size_t> ready{0};
    std::vector<std::vector<std::string>> missing(firstUses.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < firstUses.size(); ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < firstUses.size())
                std::this_thread::yield();
            firstUses[i]();
            missing[i] = missingClasses();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < firstUses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(missing[i], std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vantor::filter::test
