// Every failure along the restore, save and migration roads: step N of the road (an allocation,
// an element creation, a transaction commit, a file creation, write or rename) is made to fail,
// for N = 1, 2, ... until the road runs through. After each failure the model, the service's
// caches and the files on disk are as they were before; a road that completes despite a fault
// (because it handled it) must have done its whole work.
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "FuzzSupport.hpp"
#include "RobustnessSupport.hpp"
#include "host/BlockDiagramSet.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/Core.hpp"
#include "okf/zero/testing/FaultInjection.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

// The replacements below pair malloc with free on purpose; GCC cannot see that they replace
// both halves and reports each inlined pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Allocations of this binary (and of the libraries it loads) count against the countdown.
void* operator new(std::size_t size) {
    if (okf::zero::testing::faultDue(okf::zero::testing::FaultSite::ALLOCATION)) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace vantor::robustness {
namespace {

using filter::FilterSpecification;
using filter::VantorFilterManager;
using filter::VantorFilterService;
using filter::VantorFilterSpecification;
namespace testing = okf::zero::testing;

/// What a manager holds, without identities (a legacy restore makes new ones each time).
std::string contentOf(VantorFilterManager const& manager) {
    std::string text = lt::i18n::to_string(manager->getModelName()) + "\n";
    for (FilterSpecification const& entry : manager->getFilters()) {
        text += std::to_string(static_cast<int>(entry->getType())) + " " +
                lt::i18n::to_string(entry->getId()) + " " +
                std::to_string(static_cast<int>(entry->getMode()));
        if (filter::Metadata metadata = entry->getMetadata()) {
            text += " '" + lt::i18n::to_string(metadata->getSummary()) + "'";
        }
        if (auto vantor = okf::zero::element_cast<VantorFilterSpecification>(entry)) {
            for (std::u16string const& check : vantor->getChecks()) {
                text += " " + lt::i18n::to_string(check);
            }
        }
        text += "\n";
    }
    return text;
}

/// Runs `road` with step 1, 2, ... failing until it runs through without a fault firing.
/// `unchanged` checks the state after a failure, `done` the state after a completed road (and
/// brings the state back for the next step). Answers the number of steps the road has.
long walkFaults(std::function<void()> const& road, std::function<void()> const& unchanged,
                std::function<void()> const& done) {
    constexpr long MAX_STEPS = 200000;
    for (long step = 1; step < MAX_STEPS; ++step) {
        bool threw = false;
        testing::armFault(step);
        try {
            road();
        } catch (...) {
            threw = true;
        }
        bool const fired = testing::faultFired();
        testing::disarmFault();
        if (threw) {
            EXPECT_TRUE(fired) << "the road failed at step " << step << " without a fault";
            unchanged();
        } else {
            done();
        }
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "at step " << step;
            return step;
        }
        if (!fired) {
            ::testing::Test::RecordProperty("steps", static_cast<int>(step));
            return step;
        }
    }
    ADD_FAILURE() << "the road did not run through in " << MAX_STEPS << " steps";
    return MAX_STEPS;
}

/// Keeps the compiler from leaving out an allocation whose result is never used.
void keep(void const* p) {
    asm volatile("" : : "g"(p) : "memory");
}

TEST(FaultCountdown, ReachesAllocationsAndFiresOnce) {
    bool threw = false;
    std::unique_ptr<int> first;
    std::unique_ptr<int> third;
    testing::armFault(2, testing::siteBit(testing::FaultSite::ALLOCATION));
    first = std::make_unique<int>(1);
    keep(first.get());
    try {
        auto second = std::make_unique<int>(2);
        keep(second.get());
    } catch (std::bad_alloc const&) {
        threw = true;
    }
    third = std::make_unique<int>(3);
    keep(third.get());
    bool const fired = testing::faultFired();
    long const passed = testing::disarmFault();
    EXPECT_TRUE(threw);
    EXPECT_TRUE(fired);
    EXPECT_EQ(passed, 2);
}

class FaultInjectionTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        auto diagram = std::make_unique<BVRootBD>(u"faultmodel");
        diagram->setFileName((m_folder / "faultmodel.mdl").u16string());
        diagram->addBlock(u"Controller", "1", u"SubSystem");
        diagram->addBlock(u"Controller/Gain", "2", u"Gain");
        diagram->addBlock(u"Plant", "3", u"SubSystem");
        m_diagram = bvBlockDiagramSet::load(std::move(diagram));
    }
    void TearDown() override {
        bvBlockDiagramSet::close(u"faultmodel");
        ScratchTest::TearDown();
    }

    /// A filter file that the library saved, holding `count` specifications.
    fs::path savedFile(int count, bool json = false) {
        okf::zero::Model model = vantor::fuzz::sampleModel(count);
        fs::path const file = m_folder / (json ? "saved.json" : "saved.xml");
        VantorFilterService::getInstance()->getVantorManager(model)->saveToFile(file.u16string(),
                                                                                json);
        return file;
    }

    fs::path legacyFile() {
        fs::path const file = m_folder / "exclusions.xml";
        fs::copy_file(fs::path(std::getenv("VANTOR_TEST_DATA")) / ".." / ".." / "examples" /
                          "data" / "demo_exclusions.xml",
                      file);
        return file;
    }

    BVRootBD* m_diagram = nullptr;
};

TEST_F(FaultInjectionTest, RestoreIntoAModelUndoesEveryFailure) {
    fs::path const file = savedFile(4);
    okf::zero::Model model = vantor::fuzz::sampleModel(3);
    VantorFilterManager manager = VantorFilterService::getInstance()->getVantorManager(model);
    std::string before = modelState(model);
    std::size_t size = model->size();
    FolderSnapshot const files = snapshot(m_folder);
    long const steps =
        walkFaults([&] { manager->restoreFromFile(file.u16string()); },
                   [&] {
                       EXPECT_EQ(modelState(model), before);
                       EXPECT_EQ(snapshot(m_folder), files);
                   },
                   [&] {
                       EXPECT_GT(model->size(), size);
                       // A fresh target for the next step.
                       model = vantor::fuzz::sampleModel(3);
                       manager = VantorFilterService::getInstance()->getVantorManager(model);
                       before = modelState(model);
                       size = model->size();
                   });
    EXPECT_GT(steps, 10);
}

TEST_F(FaultInjectionTest, RestoreFromJSONStringUndoesEveryFailure) {
    std::u16string const text = VantorFilterService::getInstance()
                                    ->getVantorManager(vantor::fuzz::sampleModel(4))
                                    ->saveAsJSONString();
    okf::zero::Model model = vantor::fuzz::sampleModel(3);
    VantorFilterManager manager = VantorFilterService::getInstance()->getVantorManager(model);
    std::string before = modelState(model);
    std::size_t size = model->size();
    long const steps =
        walkFaults([&] { manager->restoreFromJSONString(text); },
                   [&] { EXPECT_EQ(modelState(model), before); },
                   [&] {
                       EXPECT_GT(model->size(), size);
                       model = vantor::fuzz::sampleModel(3);
                       manager = VantorFilterService::getInstance()->getVantorManager(model);
                       before = modelState(model);
                       size = model->size();
                   });
    EXPECT_GT(steps, 10);
}

TEST_F(FaultInjectionTest, JustificationManagerCachesNothingOnFailure) {
    fs::path const file = savedFile(4, true);
    m_diagram->setParam("VTModelJustificationFile", file.u16string());
    VantorFilterService* service = VantorFilterService::getInstance();
    std::string const expected = contentOf(service->getJustificationManager(u"faultmodel"));
    service->clear();
    FolderSnapshot const files = snapshot(m_folder);
    long const steps = walkFaults(
        [&] { service->getJustificationManager(u"faultmodel"); },
        [&] {
            EXPECT_TRUE(cachedModels().empty());
            EXPECT_EQ(snapshot(m_folder), files);
        },
        [&] {
            ASSERT_EQ(cachedModels().size(), 1u);
            EXPECT_EQ(contentOf(service->getJustificationManager(u"faultmodel")), expected);
            service->clear();
        });
    EXPECT_GT(steps, 10);
}

/// The service's restore road for a file: a failure caches nothing and writes nothing.
void walkServiceRestore(fs::path const& folder, fs::path const& file) {
    VantorFilterService* service = VantorFilterService::getInstance();
    std::string const expected =
        contentOf(service->getFilterManagerFromFile(u"faultmodel", file.u16string()));
    service->clear();
    FolderSnapshot const files = snapshot(folder);
    long const steps = walkFaults(
        [&] { service->getFilterManagerFromFile(u"faultmodel", file.u16string()); },
        [&] {
            EXPECT_TRUE(cachedModels().empty());
            EXPECT_EQ(snapshot(folder), files);
        },
        [&] {
            ASSERT_EQ(cachedModels().size(), 1u);
            EXPECT_EQ(contentOf(service->getFilterManagerFromFile(u"faultmodel", u"")), expected);
            EXPECT_EQ(snapshot(folder), files);
            service->clear();
        });
    EXPECT_GT(steps, 10);
}

TEST_F(FaultInjectionTest, ServiceRestoreOfAFilterFileCachesNothingOnFailure) {
    walkServiceRestore(m_folder, savedFile(4));
}

TEST_F(FaultInjectionTest, ServiceRestoreOfALegacyFileCachesNothingOnFailure) {
    walkServiceRestore(m_folder, legacyFile());
}

TEST_F(FaultInjectionTest, SaveKeepsTheOldFileOnFailure) {
    for (bool json : {false, true}) {
        fs::path const file = savedFile(2, json);
        std::string const oldBytes = readFile(file);
        okf::zero::Model model = vantor::fuzz::sampleModel(6);
        VantorFilterManager manager = VantorFilterService::getInstance()->getVantorManager(model);
        fs::path const reference = m_folder / "reference";
        manager->saveToFile(reference.u16string(), json);
        std::string const newBytes = readFile(reference);
        fs::remove(reference);
        std::string const before = modelState(model);
        FolderSnapshot const files = snapshot(m_folder);
        long const steps = walkFaults([&] { manager->saveToFile(file.u16string(), json); },
                                      [&] {
                                          EXPECT_EQ(snapshot(m_folder), files);
                                          EXPECT_EQ(modelState(model), before);
                                      },
                                      [&] {
                                          EXPECT_EQ(readFile(file), newBytes);
                                          EXPECT_EQ(snapshot(m_folder).size(), files.size());
                                          EXPECT_EQ(modelState(model), before);
                                          writeFile(file, oldBytes);
                                      });
        EXPECT_GT(steps, 3) << (json ? "JSON" : "XML");
    }
}

// A failure before the migrated manager is cached leaves no cache entry; a failure of the save
// that follows keeps the (complete) manager cached, so that the next request does not migrate
// again. Either way no migrated file appears, and the legacy file stays as it was.
TEST_F(FaultInjectionTest, MigrationLeavesNoFileAndNoPartialManagerOnFailure) {
    fs::path const legacy = legacyFile();
    m_diagram->setParam("VTModelExclusionFile", legacy.u16string());
    fs::path const migrated = m_folder / "faultmodel_filters.xml";
    VantorFilterService* service = VantorFilterService::getInstance();
    std::string const expected = contentOf(service->getFilterManager(u"faultmodel"));
    ASSERT_TRUE(fs::exists(migrated));
    service->clear();
    fs::remove(migrated);
    FolderSnapshot const files = snapshot(m_folder);
    int savesFailed = 0;
    long const steps = walkFaults(
        [&] { service->getFilterManager(u"faultmodel"); },
        [&] {
            EXPECT_EQ(snapshot(m_folder), files);
            if (!cachedModels().empty()) {
                ++savesFailed;
                EXPECT_EQ(contentOf(service->getFilterManager(u"faultmodel")), expected);
            }
            service->clear();
        },
        [&] {
            ASSERT_EQ(cachedModels().size(), 1u);
            VantorFilterManager manager = service->getFilterManager(u"faultmodel");
            EXPECT_EQ(contentOf(manager), expected);
            EXPECT_EQ(readFile(migrated), vantor::fuzz::fingerprint(manager->getModel()));
            service->clear();
            fs::remove(migrated);
        });
    EXPECT_GT(steps, 10);
    EXPECT_GT(savesFailed, 0);
}

}  // namespace
}  // namespace vantor::robustness
