// Threads that race to the first use of the filter classes build each package exactly once and
// all see the same classes. Needs a process in which no filter package was built yet.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "FilterPartPackage.hpp"
#include "FilterTestSupport.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;

TEST(PackageRegistration, RacingFirstUsesBuildEachPackageOnce) {
    constexpr int THREADS = 8;
    std::atomic<int> ready{0};
    std::vector<meta::Class::Impl const*> blocks(THREADS), transitions(THREADS), bases(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < THREADS)
                std::this_thread::yield();
            // Half the threads come through a concrete class, half through the base first.
            if (i % 2 == 0) {
                blocks[i] = BlockFilter::metaClass().get();
                bases[i] = IFilter::metaClass().get();
            } else {
                bases[i] = MetaPackageVantor_filter_base::getInstance()->getIFilter().get();
                blocks[i] = BlockFilter::metaClass().get();
            }
            transitions[i] = TransitionFilter::metaClass().get();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int i = 0; i < THREADS; ++i) {
        EXPECT_NE(blocks[i], nullptr);
        EXPECT_EQ(blocks[i], blocks[0]);
        EXPECT_EQ(transitions[i], transitions[0]);
        EXPECT_EQ(bases[i], bases[0]);
    }
    auto packages = meta::MetaRegistry::getInstance()->getRootPackages();
    for (std::u16string const& uri :
         {MetaPackageVantor_filter_base::getURI(), MetaPackageVantor_filter_blockdiagram::getURI(),
          MetaPackageVantor_filter_statechart::getURI()}) {
        EXPECT_EQ(std::count_if(packages.begin(), packages.end(),
                                [&](meta::Package const& p) { return p->getUri() == uri; }),
                  1);
    }
}

}  // namespace
}  // namespace vantor::filter::test
