// Filter results live in the service's transient model. A checking session asks millions of
// questions; results that nobody but that model refers to any more must not pile up, while the
// ones a caller still holds stay whole.
#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ServiceTestSupport.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_HEAP_MEASURABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_HEAP_MEASURABLE 0
#endif
#endif
#ifndef VANTOR_HEAP_MEASURABLE
#define VANTOR_HEAP_MEASURABLE 1
#endif

namespace vantor::filter::test {
namespace {

constexpr std::size_t RELEASE_THRESHOLD = VantorFilterService::MIN_RESULTS_BEFORE_RELEASE;

class TransientResultsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        loadModel();
        m_manager = service().getFilterManager(u"demo");
        m_manager->excludeCheck(u"demo:4", FilterType::Subsystem, u"plant", u"vt_0001");
        m_transient = service().getTransientModel();
    }

    void TearDown() override {
        m_manager = VantorFilterManager();
        m_transient = okf::zero::Model();
        ServiceTest::TearDown();
    }

    VantorFilterManager m_manager;
    okf::zero::Model m_transient;
};

TEST_F(TransientResultsTest, AMillionQueriesLeaveTheTransientModelBounded) {
    constexpr int CALLS = 1000000;
    constexpr int KEEP_EVERY = 1000;
    std::vector<std::u16string> const items = {u"demo:5"};
    std::vector<FilterResult> kept;
    std::size_t largest = 0;
    std::size_t heapAtWarmUp = 0;
    for (int call = 0; call < CALLS; ++call) {
        std::vector<FilterResult> results =
            m_manager->getFilterResults(u"vt_0001", items, FilterMode::Exclude);
        if (call % KEEP_EVERY == 0)
            kept.push_back(results[0]);
        if (call % RELEASE_THRESHOLD == 0)
            largest = std::max(largest, m_transient->size());
        if (call == CALLS / 10)
            heapAtWarmUp = ::mallinfo2().uordblks;
    }
    std::size_t const heapAtEnd = ::mallinfo2().uordblks;

    // The results still held, plus at most what accumulates between two releases.
    EXPECT_LT(largest, 3 * RELEASE_THRESHOLD + kept.size());
    if (VANTOR_HEAP_MEASURABLE) {
        // Without releases, the 900,000 calls after the warm-up would keep hundreds of MB.
        EXPECT_LT(heapAtEnd, heapAtWarmUp + (8u << 20));
    }

    ASSERT_EQ(kept.size(), static_cast<std::size_t>(CALLS / KEEP_EVERY));
    for (FilterResult const& result : kept) {
        ASSERT_TRUE(result);
        EXPECT_EQ(utf8(result->getData()), "demo:5");
        EXPECT_TRUE(result->getStatus());
        EXPECT_EQ(result->getSpecification().get(), m_manager->getFilters()[0].get());
    }
}

TEST_F(TransientResultsTest, ResultsOfOneCallAndResultsHeldElsewhereSurviveARelease) {
    // One call asking about more items than a release waits for: its own earlier results are
    // held by the list it is building.
    std::vector<std::u16string> items(10000, u"demo:2");
    items.back() = u"demo:5";
    std::vector<FilterResult> results =
        m_manager->getFilterResults(u"vt_0001", items, FilterMode::Exclude);
    ASSERT_EQ(results.size(), items.size());
    for (FilterResult const& result : results)
        ASSERT_TRUE(result);
    EXPECT_FALSE(results.front()->getStatus());
    EXPECT_TRUE(results.back()->getStatus());

    // A result the caller holds, and an element of another class that only the model holds
    // (the model is anyone's to use): a release takes neither.
    FilterResult held = m_manager->getFilterResult(u"vt_0001", u"demo:5");
    boost::uuids::uuid const other =
        Metadata::create(m_transient, boost::uuids::nil_uuid())->identifier();

    results.clear();
    for (int i = 0; i < 50000; ++i)
        m_manager->getFilterResult(u"vt_0001", u"demo:2");
    EXPECT_LT(m_transient->size(), 3 * RELEASE_THRESHOLD);
    ASSERT_TRUE(held);
    EXPECT_EQ(utf8(held->getData()), "demo:5");
    EXPECT_TRUE(m_transient->findElement(other));
}

TEST_F(TransientResultsTest, NothingIsReleasedWhileTheTransientModelIsInATransaction) {
    {
        okf::zero::Transaction transaction = m_transient->beginTransaction(false);
        std::size_t const before = m_transient->size();
        for (int i = 0; i < 10000; ++i)
            m_manager->getFilterResult(u"vt_0001", u"demo:2");
        EXPECT_EQ(m_transient->size(), before + 10000u);
        transaction.commit();
    }
    for (int i = 0; i < 10000; ++i)
        m_manager->getFilterResult(u"vt_0001", u"demo:2");
    EXPECT_LT(m_transient->size(), 3 * RELEASE_THRESHOLD);
}

TEST_F(TransientResultsTest, ResultsOutlivingTheirManagersModelAreReleasedCleanly) {
    std::vector<std::u16string> const items(5000, u"demo:5");
    {
        std::vector<FilterResult> results =
            m_manager->getFilterResults(u"vt_0001", items, FilterMode::Exclude);
        EXPECT_TRUE(results.back()->getStatus());
        EXPECT_GE(m_transient->size(), items.size());
    }
    // The manager's model goes while its specification is still referred to by the results.
    m_manager = VantorFilterManager();
    service().clear();

    VantorFilterManager other = service().getFilterManager(u"demo");
    for (int i = 0; i < 20000; ++i)
        other->getFilterResult(u"vt_0001", u"demo:5");
    EXPECT_LT(m_transient->size(), 3 * RELEASE_THRESHOLD);
}

}  // namespace
}  // namespace vantor::filter::test
