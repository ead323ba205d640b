// The first load of a module in a process in which nothing was used before: what registration
// asks of the object system, and what the first lookup of a class then does.
#include "NexoFixture.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/NXOPackage.hpp"
#include "nexo/factory/impl/Invoker.hpp"

namespace nexotest {
namespace {

using nexo::internal::makeInterned;
using nexo::testing::CallLogEntry;

TEST_F(NexoTest, ModuleRegistrationIsLazyAndItsFirstUseInitialisesOnce) {
    // Before anything made them ready, string types are refused.
    nexo::factory::Signature signature;
    EXPECT_EQ(errorKey([&] {
                  nexo::factory::impl::Invoker::createSignature("", "NexoFactoryString scalar",
                                                                {nullptr}, signature);
              }),
              "nexo:object:StringTypesNotReady");

    nexo::testing::startCallLog();
    loadDemo();
    EXPECT_EQ(nexo::testing::takeCallLog(),
              (std::vector<CallLogEntry>{{"addPackage", "nexotest", 0},
                                         {"addSubPackage", "nexotest.demo", 0}}));
    auto const before = nexo::frontend::describePackage(demo::PACKAGE);
    EXPECT_FALSE(before.initialized);
    EXPECT_TRUE(before.classes.empty());

    nexo::NXOClass* thing = nexo::NXOClass::getClass(makeInterned(demo::THING));
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(nexo::testing::takeCallLog(),
              (std::vector<CallLogEntry>{{"getClass", demo::THING, 0},
                                         {"addClass", demo::BASE, 2},
                                         {"addClass", demo::THING, 2},
                                         {"addClass", demo::GADGET, 2},
                                         {"addClass", demo::OTHER, 2},
                                         {"addClass", demo::COLOR, 2},
                                         {"defineClass", demo::THING, 0}}));
    EXPECT_EQ(demo::initializationCount(), 1);
    EXPECT_EQ(demo::definitionCount(demo::THING), 1);
    EXPECT_EQ(demo::definitionCount(demo::GADGET), 0);

    // Loading again registers again: the duplicate description is disposed of.
    long const descriptions = demo::liveDescriptions();
    loadDemo();
    EXPECT_EQ(demo::liveDescriptions(), descriptions);
    EXPECT_EQ(nexo::NXOClass::getClass(makeInterned(demo::THING)), thing);
    EXPECT_EQ(demo::initializationCount(), 1);
    EXPECT_EQ(demo::definitionCount(demo::THING), 1);
    nexo::frontend::terminateModule("nexo_demo");
    EXPECT_NE(nexo::NXOPackage::getPackage(makeInterned(demo::PACKAGE)), nullptr);
}

}  // namespace
}  // namespace nexotest
