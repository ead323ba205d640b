// In a process where nothing was used before: the first thing a host does is hand a script an
// element and a model.
#include "KiTestSupport.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace kitest {
namespace {

TEST(FirstBindingTest, TheFirstObjectsAreBoundUnderTheirClasses) {
    kimodel::Package::get();  // the metamodel; nothing of the scripting support yet
    std::int64_t const before = oz::ModelElement::Impl::liveElementCount();
    {
        oz::Model model = oz::Model::create(boost::uuids::uuid{}, oz::ModelConstellation(),
                                            std::make_shared<oz::DefaultWorkQueueFactory>());
        Host modelValue(okf::zero::ki::modelObject(model));
        EXPECT_EQ(modelValue.className(), "okf.zero.Model");
        kimodel::Record r = kimodel::Record::create(model, u"first");
        Host element(okf::zero::ki::elementObject(r));
        EXPECT_EQ(element.className(), "kimodel.Record");
        EXPECT_EQ(okf::zero::ki::elementOf(element.get()), r);
        model = oz::Model();
        EXPECT_FALSE(okf::zero::ki::modelOf(modelValue.get()));
        EXPECT_FALSE(r) << "the element died with its model, its object holds its memory";
    }
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    EXPECT_EQ(nexo::testing::liveObjectCount(), 0u);
    EXPECT_EQ(oz::ModelElement::Impl::liveElementCount(), before);
}

}  // namespace
}  // namespace kitest
