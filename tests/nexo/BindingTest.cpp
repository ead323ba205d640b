// The binding registry's scripting bindings and the nx functions over object arrays, on the
// demo module's native things.
#include "nexo/factory/BindingRegistry.hpp"

#include "NexoFixture.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/factory/HandleClassInfo.hpp"
#include "nexo/factory/Wrappable.hpp"

#include <memory>

namespace nexotest {
namespace {

using nexo::NXOObject;
using nexo::factory::basic::BindingRegistry;
using nexo::frontend::Value;
using nexo::internal::makeInterned;

class Bindings : public NexoTest {
protected:
    static void SetUpTestSuite() { loadDemo(); }

    static Value announce(demo::Thing* thing, char const* className, bool& newlyBound) {
        return Value(BindingRegistry::announce(thing, makeInterned(className), newlyBound));
    }
};

TEST_F(Bindings, AnnounceGivesOneObjectPerNativeObjectWhileItLives) {
    demo::ThingHandle thing(new demo::Thing());
    bool newlyBound = false;
    Value first = announce(thing.get(), demo::THING, newlyBound);
    EXPECT_TRUE(newlyBound);
    thing.addRef();  // the binding's reference, as a library takes it
    Value second = announce(thing.get(), demo::GADGET, newlyBound);
    EXPECT_FALSE(newlyBound);
    EXPECT_TRUE(second.sameObject(first));
    EXPECT_EQ(second.className(), demo::THING);  // the object keeps its class
    EXPECT_EQ(thing->references(), 2);

    first = Value();
    EXPECT_TRUE(BindingRegistry::instance().isBound(thing.get()));
    second = Value();  // the last value: the binding ends and drops its reference
    EXPECT_FALSE(BindingRegistry::instance().isBound(thing.get()));
    EXPECT_EQ(thing->references(), 1);

    Value third = announce(thing.get(), demo::THING, newlyBound);
    EXPECT_TRUE(newlyBound);  // a new object for the next announce
    thing.addRef();
}

TEST_F(Bindings, AnObjectsDeathLeavesAPlainBindingOfItsNativeObject) {
    demo::ThingHandle thing(new demo::Thing());
    BindingRegistry& registry = BindingRegistry::instance();
    int releases = 0;
    ASSERT_TRUE(registry.bind(thing.get(), [&] { ++releases; }));
    bool newlyBound = false;
    Value object = announce(thing.get(), demo::THING, newlyBound);
    ASSERT_TRUE(newlyBound);
    thing.addRef();
    object = Value();  // the script lets go: the object's reference goes, the plain binding stays
    EXPECT_EQ(thing->references(), 1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(registry.isBound(thing.get()));
    registry.retract(thing.get());
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(registry.isBound(thing.get()));
}

TEST_F(Bindings, AnnouncingNothingGivesAnEmptyArrayOfTheClass) {
    nexo::testing::startCallLog();
    bool newlyBound = true;
    Value none = announce(nullptr, demo::GADGET, newlyBound);
    EXPECT_FALSE(newlyBound);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(kxGetM(none.get()), 0u);
    EXPECT_EQ(none.className(), demo::GADGET);
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    auto const log = nexo::testing::takeCallLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (nexo::testing::CallLogEntry{"announce", demo::GADGET, -1}));
    EXPECT_EQ(errorKey([&] { announce(nullptr, "nexotest.demo.Unknown", newlyBound); }),
              "nexo:object:NoSuchClass");
}

TEST_F(Bindings, AConstructorCannotBindANativeObjectThatHasAnotherObject) {
    demo::ThingHandle thing(new demo::Thing());
    bool newlyBound = false;
    Value bound = announce(thing.get(), demo::THING, newlyBound);
    thing.addRef();
    Value other(nxCreateNEXOMatrix(1, 1, makeInterned(demo::THING)));
    EXPECT_EQ(errorKey([&] {
                  BindingRegistry::announceForConstructor(thing.get(), makeInterned(demo::THING),
                                                          other.get(), true);
              }),
              "nexo:object:NotAnObject");  // no object in it at all
    Value constructed = nexo::frontend::construct(demo::GADGET, {});
    EXPECT_EQ(errorKey([&] {
                  BindingRegistry::announceForConstructor(thing.get(), makeInterned(demo::THING),
                                                          constructed.get(), true);
              }),
              "nexo:object:AlreadyBound");
}

// A native object of a service kind: its destructor retracts whatever binding it has.
class Service : public nexo::factory::full::Wrappable {};

TEST_F(Bindings, AWrappableRetractsItsScriptingBindingWhenItGoes) {
    auto service = std::make_unique<Service>();
    void* native = static_cast<nexo::factory::full::Wrappable*>(service.get());
    bool newlyBound = false;
    // Under a class whose description holds nothing on its native objects.
    auto const cls = makeInterned("korvane.mixin.Heterogeneous");
    Value object(BindingRegistry::announce(native, cls, newlyBound));
    ASSERT_TRUE(newlyBound);
    service.reset();
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    NXOObject* element = nxGetArrayElement(object.get(), 0);
    EXPECT_EQ(element->getNative(), nullptr);
    EXPECT_EQ(element->queryInterface(cls), nullptr);
    element->release();
}

TEST_F(Bindings, ArrayElementsAreCountedReferences) {
    demo::ThingHandle thing(new demo::Thing());
    bool newlyBound = false;
    Value bound = announce(thing.get(), demo::THING, newlyBound);
    thing.addRef();
    nexo::testing::startCallLog();
    NXOObject* object = nxGetArrayElement(bound.get(), 0);  // a reference of ours
    Value array(nxCreateNEXOMatrix(1, 2, makeInterned("korvane.mixin.Heterogeneous")));
    nxSetArrayElement(array.get(), 0, object);  // takes its own
    nxSetArrayElement(array.get(), 1, object);
    object->release();
    bound = Value();
    EXPECT_TRUE(BindingRegistry::instance().isBound(thing.get()));  // the array keeps it

    // The array's own element stored into the array again.
    NXOObject* again = nxGetArrayElement(array.get(), 1);
    nxSetArrayElement(array.get(), 1, again);
    again->release();
    Value copy(kxDuplicateArray(array.get()));
    array = Value();
    EXPECT_TRUE(BindingRegistry::instance().isBound(thing.get()));
    nxSetClassOfHeterogeneousArray(copy.get());
    EXPECT_EQ(copy.className(), demo::THING);
    using Entry = nexo::testing::CallLogEntry;
    std::vector<Entry> log;
    for (Entry const& entry : nexo::testing::takeCallLog()) {
        if (entry.operation.rfind("nx", 0) == 0) {
            log.push_back(entry);
        }
    }
    EXPECT_EQ(log, (std::vector<Entry>{{"nxSetArrayElement", demo::THING, 0},
                                       {"nxSetArrayElement", demo::THING, 1},
                                       {"nxSetArrayElement", demo::THING, 1},
                                       {"nxSetClassOfHeterogeneousArray", demo::THING, 2}}));
    copy = Value();
    EXPECT_FALSE(BindingRegistry::instance().isBound(thing.get()));
}

TEST_F(Bindings, HostValuesOfAnyClassCode) {
    for (std::int32_t code : {2, 18, 99}) {
        Value value(nexo::testing::makeHostValue(code));
        EXPECT_EQ(kxGetClassID(value.get()), code);
        EXPECT_EQ(nxIsNEXO(value.get()), (code & kxObjectClassBit) != 0) << code;
        EXPECT_EQ(nxGetArrayElement(value.get(), 0), nullptr) << code;
        EXPECT_FALSE(kxIsClass(value.get(), demo::THING));
    }
    Value flagged(nexo::testing::makeHostValue(18, 1, 2));
    EXPECT_EQ(kxAddField(flagged.get(), "a"), 0);
    EXPECT_EQ(kxGetNumberOfElements(flagged.get()), 2u);
}

TEST_F(Bindings, NxFunctionsAnswerForValuesOfEveryKind) {
    Value number = Value::number(1);
    Value cells(kxCreateCellMatrix(1, 1));
    // Not an object array: no element, never a value read as an interface.
    EXPECT_EQ(nxGetArrayElement(number.get(), 0), nullptr);
    EXPECT_EQ(nxGetArrayElement(cells.get(), 0), nullptr);
    EXPECT_FALSE(nxIsNEXO(number.get()));
    EXPECT_FALSE(kxIsClass(number.get(), demo::THING));
    EXPECT_EQ(nxGetUnderlyingArray(number.get()), nullptr);

    Value gadget = nexo::frontend::construct(demo::GADGET, {});
    EXPECT_TRUE(nxIsNEXO(gadget.get()));
    EXPECT_TRUE(kxIsClass(gadget.get(), demo::GADGET));
    EXPECT_TRUE(kxIsClass(gadget.get(), demo::THING));
    EXPECT_TRUE(kxIsClass(gadget.get(), demo::BASE));
    EXPECT_FALSE(kxIsClass(gadget.get(), demo::OTHER));
    EXPECT_FALSE(kxIsClass(gadget.get(), "no.Such"));

    Value red = nexo::frontend::makeEnumeration(demo::COLOR, "Red");
    EXPECT_TRUE(nxIsNEXO(red.get()));
    EXPECT_TRUE(kxIsClass(red.get(), demo::COLOR));
    EXPECT_EQ(kxGetClassID(nxGetUnderlyingArray(red.get())), kxInt32Class);
    EXPECT_EQ(red.enumerationValue(), 1);
    Value doubles = Value::number(1);
    EXPECT_EQ(errorKey([&] {
                  nxCreateBuiltinBasedArrayFromUnderlyingArray(makeInterned(demo::COLOR),
                                                               doubles.get());
              }),
              "kx:array:EnumerationNotInt32");
    Value int32 = Value::int32(1);
    EXPECT_EQ(errorKey([&] {
                  nxCreateBuiltinBasedArrayFromUnderlyingArray(makeInterned(demo::THING),
                                                               int32.get());
              }),
              "nexo:object:NotAnEnumeration");
    EXPECT_EQ(errorKey([&] { nexo::frontend::makeEnumeration(demo::COLOR, "Blue"); }),
              "nexo:object:NoSuchLiteral");

    Value empty(nxCreateNEXOEmpty(makeInterned(demo::THING)));
    nxSetClassOfHeterogeneousArray(empty.get());
    EXPECT_EQ(empty.className(), demo::THING);
    EXPECT_EQ(errorKey([] { nxCreateNEXOEmpty(makeInterned("no.Such")); }),
              "nexo:object:NoSuchClass");

    nexo::testing::setUsingUSM(true);
    EXPECT_TRUE(nxGetNexoUsingUSM());
    nexo::testing::setUsingUSM(false);
    EXPECT_FALSE(nxGetNexoUsingUSM());
}

}  // namespace
}  // namespace nexotest
