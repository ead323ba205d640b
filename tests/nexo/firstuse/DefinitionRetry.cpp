// A class whose first definition throws: its members are dropped, and the next use defines it
// afresh, so that it ends with each member once.
#include "NexoFixture.hpp"

#include <stdexcept>

namespace nexotest {
namespace {

TEST_F(NexoTest, AThrowingFirstDefinitionIsRetriedByTheNextUse) {
    loadDemo();
    demo::failNextDefinition(demo::THING);
    nexo::frontend::Value name = nexo::frontend::Value::string(u"n");
    EXPECT_THROW(nexo::frontend::construct(demo::THING, {name.get()}), std::runtime_error);
    EXPECT_EQ(demo::definitionCount(demo::THING), 0);

    nexo::frontend::Value thing = nexo::frontend::construct(demo::THING, {name.get()});
    EXPECT_EQ(demo::definitionCount(demo::THING), 1);
    auto const described = nexo::frontend::describeClass(demo::THING);
    EXPECT_EQ(described.superclasses.size(), 1u);
    EXPECT_EQ(described.members.size(), 13u);
}

}  // namespace
}  // namespace nexotest
