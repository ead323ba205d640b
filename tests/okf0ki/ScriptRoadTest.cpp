// The road a host takes: its native code hands a script an element, a model and a collection,
// the script reads them through the front end, and once the script lets go nothing is bound.
#include "KiTestClasses.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace kitest {
namespace {

using kimodel::Record;
using namespace okf::zero::ki;
namespace fe = nexo::frontend;

using ScriptRoadTest = KiTest;

TEST_F(ScriptRoadTest, BoundObjectsAreReadThroughTheFrontEndAndLeaveNothingBound) {
    ensureTestPackage();  // "kitest.Stamped" below: registered here, not by a case run before
    oz::Model model = newModel();
    Record owner = Record::create(model, u"owner");
    Record child = Record::create(model, u"child");
    owner->items().push_back(child);
    std::int32_t const ownerRefs = owner->refCount(), childRefs = child->refCount();
    {
        Host modelValue(modelObject(model));
        Host element(elementObject(child));
        Host items(collectionObject(&owner->items()));
        EXPECT_EQ(nexo::testing::bindingCount(), 3u);

        EXPECT_EQ(modelValue.className(), "okf.zero.Model");
        EXPECT_EQ(modelOf(modelValue.get()), model);
        EXPECT_EQ(element.className(), "kimodel.Record");
        EXPECT_EQ(fe::getClassProperty("kitest.Stamped", "title", element.get()).toString(),
                  u"child");
        EXPECT_EQ(items.className(), SEQUENCE_CLASS);
        EXPECT_EQ(fe::callMethod("size", {items.get()}).toNumber(), 1);
        Host one = Host::number(1);
        EXPECT_TRUE(fe::callMethod("at", {items.get(), one.get()}).sameObject(element))
            << "the collection hands out the element's own object";
        EXPECT_EQ(child->refCount(), childRefs + 1);
        EXPECT_EQ(owner->refCount(), ownerRefs + 1);
    }
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    EXPECT_EQ(nexo::testing::liveObjectCount(), 0u);
    EXPECT_EQ(child->refCount(), childRefs);
    EXPECT_EQ(owner->refCount(), ownerRefs);
}

}  // namespace
}  // namespace kitest
