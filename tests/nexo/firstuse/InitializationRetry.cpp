// A module's package whose first initialisation throws: nothing of it stays, and the next use
// initialises it afresh, once.
#include "NexoFixture.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/NXOPackage.hpp"

#include <stdexcept>

namespace nexotest {
namespace {

using nexo::internal::makeInterned;

TEST_F(NexoTest, AThrowingFirstInitialisationIsRetriedByTheNextUse) {
    loadDemo();
    long const descriptions = demo::liveDescriptions();
    demo::failNextInitialization();
    EXPECT_THROW(nexo::frontend::construct(demo::THING, {}), std::runtime_error);
    auto const failed = nexo::frontend::describePackage(demo::PACKAGE);
    EXPECT_FALSE(failed.initialized);
    EXPECT_TRUE(failed.classes.empty());
    EXPECT_EQ(demo::liveDescriptions(), descriptions);  // the classes it added were disposed of

    nexo::frontend::Value name = nexo::frontend::Value::string(u"n");
    nexo::frontend::Value thing = nexo::frontend::construct(demo::THING, {name.get()});
    EXPECT_EQ(thing.className(), demo::THING);
    EXPECT_EQ(demo::initializationCount(), 1);
    EXPECT_EQ(nexo::frontend::describePackage(demo::PACKAGE).classes.size(), 5u);
}

}  // namespace
}  // namespace nexotest
