// Collections reach scripts bound once, read through, and refused once their owner is dead; a
// model's object outlives its model.
#include "KiTestClasses.hpp"
#include "kx/Objects.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace kitest {
namespace {

using kimodel::Record;
using namespace okf::zero::ki;
namespace fe = nexo::frontend;

using CollectionsTest = KiTest;

TEST_F(CollectionsTest, AnOwnedSequenceIsBoundOnceAndKeepsItsOwnerAlive) {
    oz::Model model = newModel();
    Record owner = Record::create(model, u"owner");
    Record a = Record::create(model, u"a"), b = Record::create(model, u"b");
    owner->items().push_back(a);
    owner->items().push_back(b);
    std::int32_t const refs = owner->refCount();

    Host first(collectionObject(&owner->items()));
    Host second(collectionObject(&owner->items()));
    EXPECT_EQ(first.className(), SEQUENCE_CLASS);
    EXPECT_TRUE(first.sameObject(second));
    EXPECT_EQ(owner->refCount(), refs + 1) << "one reference, taken by the first binding";
    EXPECT_EQ(collectionOf(first.get()), &owner->items());

    EXPECT_EQ(fe::callMethod("size", {first.get()}).toNumber(), 2);
    Host one = Host::number(1), two = Host::number(2);
    Host itemA = fe::callMethod("at", {first.get(), one.get()});
    EXPECT_EQ(itemA.className(), "kimodel.Record") << "bound under its own class";
    EXPECT_EQ(elementOf(itemA.get()), a);
    EXPECT_EQ(elementOf(fe::callMethod("at", {first.get(), two.get()}).get()), b);
    for (double bad : {0.0, 3.0, 1.5}) {
        Host index = Host::number(bad);
        EXPECT_EQ(raised([&] {
                      fe::callMethod("at", {first.get(), index.get()});
                  }),
                  "okf0ki:messages:IndexOutOfRange")
            << bad;
    }
    Host all = fe::callMethod("toArray", {first.get()});
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(all.className(), "kimodel.Record") << "the elements' common class";
    EXPECT_TRUE(all.element(0).sameObject(itemA));

    owner->items().remove(a);
    EXPECT_EQ(fe::callMethod("size", {first.get()}).toNumber(), 1) << "the list itself, no copy";

    first = Host();
    second = Host();
    EXPECT_EQ(owner->refCount(), refs) << "the last object's release dropped it";
}

TEST_F(CollectionsTest, ACollectionOfADeadOwnerIsRefused) {
    oz::Model model = newModel();
    Record owner = Record::create(model, u"owner");
    owner->tags().push_back(u"x");
    Host tags(collectionObject(&owner->tags()));
    EXPECT_EQ(tags.className(), PRIMITIVE_SEQUENCE_CLASS);
    Host one = Host::number(1);
    EXPECT_EQ(fe::callMethod("at", {tags.get(), one.get()}).toString(), u"x");
    Host strings = fe::callMethod("toArray", {tags.get()});
    EXPECT_TRUE(kxIsStringArray(strings.get()));

    owner->destroy();
    for (char const* method : {"size", "toArray"}) {
        EXPECT_EQ(raised([&] { fe::callMethod(method, {tags.get()}); }),
                  "Korvane:class:InvalidHandle")
            << method;
    }
    EXPECT_EQ(raised([&] {
                  fe::callMethod("at", {tags.get(), one.get()});
              }),
              "Korvane:class:InvalidHandle");
}

TEST_F(CollectionsTest, CollectionClassesFollowTheGenericInterfaceAndTheKind) {
    oz::Model model = newModel();
    Record owner = Record::create(model, u"owner");
    EXPECT_STREQ(collectionClassName(nullptr), SET_CLASS);
    EXPECT_STREQ(collectionClassName(&owner->items()), SEQUENCE_CLASS);
    EXPECT_STREQ(collectionClassName(&owner->tags()), PRIMITIVE_SEQUENCE_CLASS);
    oz::ElementSequence<Record> detached(kimodel::Package::get().items);
    EXPECT_STREQ(collectionClassName(&detached), SET_CLASS) << "no generic interface";
    EXPECT_EQ(raised([&] { Host(collectionObject(&detached)); }), "okf0:messages:InvalidValue")
        << "nothing would keep a collection without owner alive";
    Host none(collectionObject(nullptr));
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.className(), SET_CLASS);

    Host empty(collectionObject(&owner->items()));
    Host all = fe::callMethod("toArray", {empty.get()});
    EXPECT_EQ(all.size(), 0u);
    EXPECT_EQ(all.className(), MODEL_ELEMENT_CLASS);
}

TEST_F(CollectionsTest, AModelsObjectOutlivesItsModelWithoutKeepingIt) {
    oz::Model model = newModel();
    oz::Model::Impl const* address = model.get();
    Host object(modelObject(model));
    Host again(modelObject(model));
    EXPECT_TRUE(object.sameObject(again));
    EXPECT_EQ(object.className(), oz::Model::metaClass()->getQualifiedName());
    EXPECT_EQ(modelOf(object.get()).get(), address);
    again = Host();

    model = oz::Model();  // the model's life ends: nothing kept it
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    EXPECT_FALSE(modelOf(object.get()));
    EXPECT_EQ(object.size(), 1u) << "the object lives on for its holder";

    oz::Model next = newModel();
    Host nextObject(modelObject(next));
    EXPECT_FALSE(nextObject.sameObject(object)) << "a new model is a new object";
}

}  // namespace
}  // namespace kitest
