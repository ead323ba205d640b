// The front end on the demo module: a class defined through the object system with a
// constructor, a static method, properties and methods over every type string, called the way a
// script calls them.
#include "nexo/frontend/FrontEnd.hpp"

#include "NexoFixture.hpp"
#include "kx/Objects.hpp"
#include "nexo/factory/BindingRegistry.hpp"
#include "nexo/factory/HandleClassInfo.hpp"

namespace nexotest {
namespace {

using nexo::frontend::callClassMethod;
using nexo::frontend::callMethod;
using nexo::frontend::construct;
using nexo::frontend::getProperty;
using nexo::frontend::makeEnumeration;
using nexo::frontend::MemberKind;
using nexo::frontend::setProperty;
using nexo::frontend::Value;

class FrontEnd : public NexoTest {
protected:
    static void SetUpTestSuite() { loadDemo(); }

    static Value thing(std::u16string const& name) {
        Value text = Value::string(name);
        return construct(demo::THING, {text.get()});
    }
};

TEST_F(FrontEnd, DescribesTheClassAsDefined) {
    auto const described = nexo::frontend::describeClass(demo::THING);
    EXPECT_EQ(described.shortName, "Thing");
    EXPECT_EQ(described.package, "nexotest.demo");
    EXPECT_EQ(described.addClassFlag, 2);
    EXPECT_FALSE(described.isAbstract);
    ASSERT_EQ(described.superclasses.size(), 1u);
    EXPECT_EQ(described.superclasses[0].name, demo::BASE);
    EXPECT_EQ((std::vector<int>{described.superclasses[0].first, described.superclasses[0].second,
                                described.superclasses[0].third}),
              (std::vector<int>{1, 0, 1}));

    std::vector<std::string> order;
    for (auto const& member : described.members) {
        order.push_back(member.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Thing", "flag", "label", "count", "everything",
                                               "combine", "code", "isFlagged", "touch", "self",
                                               "makeGadget", "nothing", "list"}));
    auto const& constructor = described.members[0];
    EXPECT_EQ(constructor.kind, MemberKind::METHOD);
    EXPECT_EQ(constructor.inputNames, "name opt_flag");
    EXPECT_EQ(constructor.inputTypes,
              (std::vector<std::string>{"NexoFactoryString scalar", "logical scalar"}));
    EXPECT_EQ(constructor.outputType, demo::THING);
    EXPECT_EQ(constructor.optionalCount, 1);
    auto const& flag = described.members[1];
    EXPECT_EQ(flag.kind, MemberKind::PROPERTY);
    EXPECT_EQ(flag.outputType, "logical scalar");
    EXPECT_TRUE(flag.settable);
    EXPECT_FALSE(described.members[2].settable);
    EXPECT_EQ(described.members[3].attributes, 0x208u);
    EXPECT_TRUE(described.members[3].inputTypes.empty());
    EXPECT_EQ(described.members[6].attributes, 4u);

    EXPECT_TRUE(nexo::frontend::describeClass(demo::BASE).isAbstract);
    auto const color = nexo::frontend::describeClass(demo::COLOR);
    EXPECT_TRUE(color.isEnumeration);
    EXPECT_EQ(color.literals.size(), 2u);
}

TEST_F(FrontEnd, CallsTheConstructorStaticMethodPropertiesAndEveryTypeString) {
    Value a = thing(u"alpha");
    EXPECT_EQ(a.className(), demo::THING);
    EXPECT_EQ(demo::Thing::liveCount(), 1u);

    // The static method by class, with its native uint16 result.
    Value count = callClassMethod(demo::THING, "count", {});
    EXPECT_EQ(kxGetClassID(count.get()), kxUInt16Class);
    EXPECT_EQ(count.toNumber(), 1.0);

    // Properties: inherited "name" (string), own "flag" (logical).
    EXPECT_EQ(getProperty(a.get(), "name").toString(), u"alpha");
    Value renamed = Value::string(u"beta");
    setProperty(a.get(), "name", renamed.get());
    EXPECT_EQ(getProperty(a.get(), "label").toString(), u"beta");
    EXPECT_FALSE(getProperty(a.get(), "flag").toLogical());
    Value yes = Value::logical(true);
    setProperty(a.get(), "flag", yes.get());
    EXPECT_TRUE(getProperty(a.get(), "flag").toLogical());

    // Receiver, string scalar, string vector, logical, any and char.
    Value text = Value::string(u"s");
    Value vector = Value::strings({u"x", u"y"});
    Value cells = Value::cellOfStrings({u"p"});
    Value number = Value::number(0);
    Value any = Value::int32(7);
    Value chars = Value::string(u"c");
    EXPECT_EQ(callMethod("everything",
                         {a.get(), text.get(), vector.get(), number.get(), any.get(), chars.get()})
                  .toString(),
              u"s|x,y,|false|2|c");
    EXPECT_EQ(callMethod("everything",
                         {a.get(), text.get(), cells.get(), yes.get(), any.get(), chars.get()})
                  .toString(),
              u"s|p,|true|2|c");

    // A class-typed input and an enumeration, with and without a literal.
    Value b = thing(u"b");
    Value green = makeEnumeration(demo::COLOR, "Green");
    Value three = makeEnumeration(demo::COLOR, 3);
    EXPECT_EQ(green.enumerationLiteral(), "Green");
    EXPECT_EQ(three.enumerationLiteral(), std::nullopt);
    EXPECT_EQ(callMethod("combine", {a.get(), a.get(), green.get()}).toString(), u"same|2");
    EXPECT_EQ(callMethod("combine", {a.get(), b.get(), three.get()}).toString(), u"other|3");
    EXPECT_EQ(callMethod("combine", {a.get(), b.get(), number.get()}).toString(), u"other|0");

    // Native outputs: uint8 and logical; "void".
    Value code = callMethod("code", {a.get()});
    EXPECT_EQ(kxGetClassID(code.get()), kxUInt8Class);
    EXPECT_EQ(code.toNumber(), 4.0);
    EXPECT_TRUE(callMethod("isFlagged", {a.get()}).toLogical());
    EXPECT_FALSE(callMethod("touch", {b.get()}, 0));
    EXPECT_TRUE(callMethod("isFlagged", {b.get()}).toLogical());
}

TEST_F(FrontEnd, ChecksCountsAndConvertsLogicalInputsAsAHostDoes) {
    Value a = thing(u"a");
    Value text = Value::string(u"s");
    Value vector = Value::strings({});
    Value chars = Value::string(u"c");
    struct Case {
        char const* what;
        Value flag;
        std::string key;
    };
    Case cases[] = {
        {"logical", Value::logical(true), ""},
        {"double", Value::number(2.5), ""},
        {"int32", Value::int32(0), ""},
        {"string", Value::string(u"1"), "nexo:object:NotALogicalScalar"},
        {"empty", Value::empty(), "nexo:object:NotALogicalScalar"},
        {"matrix", Value(kxCreateLogicalMatrix(1, 2)), "nexo:object:NotALogicalScalar"}};
    for (Case const& c : cases) {
        EXPECT_EQ(errorKey([&] {
                      callMethod("everything", {a.get(), text.get(), vector.get(), c.flag.get(),
                                                text.get(), chars.get()});
                  }),
                  c.key)
            << c.what;
    }

    std::string const wrongInputs = "nexo:object:WrongNumberOfInputs";
    EXPECT_EQ(errorKey([&] { callMethod("code", {a.get(), a.get()}); }), wrongInputs);
    EXPECT_EQ(errorKey([&] { callMethod("everything", {a.get(), text.get()}); }), wrongInputs);
    EXPECT_EQ(errorKey([&] { construct(demo::THING, {}); }), wrongInputs);
    EXPECT_EQ(errorKey([&] { callClassMethod(demo::THING, "count", {a.get()}); }), wrongInputs);
    // The optional count lets trailing inputs go; the receiver counts as an input.
    Value flagged = Value::logical(true);
    EXPECT_EQ(errorKey([&] { Value t = construct(demo::THING, {text.get(), flagged.get()}); }), "");

    std::string const tooMany = "nexo:object:TooManyOutputs";
    EXPECT_EQ(errorKey([&] { callMethod("touch", {a.get()}, 1); }), tooMany);
    EXPECT_EQ(errorKey([&] { callMethod("code", {a.get()}, 2); }), tooMany);
    // No output asked: the method still runs.
    EXPECT_FALSE(callMethod("self", {a.get()}, 0));
}

TEST_F(FrontEnd, DispatchesAlongTheSuperclassChainNearestFirst) {
    Value gadget = construct(demo::GADGET, {});
    Value name = Value::string(u"g");
    setProperty(gadget.get(), "name", name.get());
    EXPECT_EQ(gadget.className(), demo::GADGET);
    EXPECT_EQ(callMethod("describe", {gadget.get()}).toString(), u"Gadget:g");
    EXPECT_EQ(callMethod("code", {gadget.get()}).toNumber(), 1.0);  // Thing's, inherited
    // As a host calls Base.describe(x): the named class's method, whatever the value.
    EXPECT_EQ(callClassMethod(demo::BASE, "describe", {gadget.get()}).toString(), u"Base:g");

    Value other = construct(demo::OTHER, {});
    std::string const invalid = "Korvane:class:InvalidHandle";
    EXPECT_EQ(errorKey([&] { callClassMethod(demo::BASE, "describe", {other.get()}); }), invalid);
    EXPECT_EQ(errorKey([&] { callClassMethod(demo::BASE, "describe", {name.get()}); }), invalid);
    EXPECT_EQ(errorKey([&] { callMethod("describe", {other.get()}); }), "nexo:object:NoSuchMethod");
    EXPECT_EQ(errorKey([&] { construct(demo::BASE, {}); }), "nexo:object:AbstractClass");
    EXPECT_EQ(errorKey([&] { callClassMethod("nexotest.demo.Missing", "x", {}); }),
              "nexo:object:NoSuchClass");
}

TEST_F(FrontEnd, OneObjectPerNativeObjectReleasedWithItsLastValue) {
    Value a = thing(u"a");
    Value same = callMethod("self", {a.get()});
    EXPECT_TRUE(same.sameObject(a));

    // Created where a Thing is declared, the gadget is an object of its own class.
    Value gadget = callClassMethod(demo::THING, "makeGadget", {});
    EXPECT_EQ(gadget.className(), demo::GADGET);
    Value again = callMethod("self", {gadget.get()});
    EXPECT_TRUE(again.sameObject(gadget));
    EXPECT_EQ(nexo::testing::bindingCount(), 2u);

    // The null native object: an empty array of the declared class, nothing bound.
    Value none = callClassMethod(demo::THING, "nothing", {});
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.className(), demo::THING);

    a = Value();
    EXPECT_EQ(demo::Thing::liveCount(), 2u);  // `same` keeps the object, and so the thing
    same = Value();
    gadget = Value();
    again = Value();
    EXPECT_EQ(demo::Thing::liveCount(), 0u);
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
}

TEST_F(FrontEnd, PropertiesRefuseADeadReceiverWithTheObjectSystemsOwnError) {
    Value a = thing(u"a");
    Value gadget = callClassMethod(demo::THING, "makeGadget", {});
    Value self = callMethod("self", {a.get()});
    // Kill the thing behind `a` through its handle: the binding stays, the handle is dead.
    demo::ThingHandle handle = nexo::factory::HandleClassInfo<demo::ThingHandle, false>::toHandle(
        a.get(), nexo::internal::makeInterned(demo::THING));
    handle->destroy();
    handle = demo::ThingHandle();
    std::string const noObject = "nexo:object:NoObjectBehindReceiver";
    EXPECT_EQ(errorKey([&] { getProperty(a.get(), "name"); }), noObject);
    Value text = Value::string(u"x");
    EXPECT_EQ(errorKey([&] { setProperty(a.get(), "name", text.get()); }), noObject);
    EXPECT_EQ(errorKey([&] { callMethod("code", {a.get()}); }), "Korvane:class:InvalidHandle");
    EXPECT_EQ(errorKey([&] { setProperty(gadget.get(), "label", text.get()); }),
              "nexo:object:ReadOnlyProperty");
    EXPECT_EQ(errorKey([&] { getProperty(gadget.get(), "missing"); }),
              "nexo:object:NoSuchProperty");
    // A named class's property with any value as receiver.
    EXPECT_EQ(errorKey([&] { nexo::frontend::getClassProperty(demo::BASE, "name", text.get()); }),
              noObject);
    EXPECT_EQ(nexo::frontend::getClassProperty(demo::BASE, "name", gadget.get()).toString(),
              u"gadget");
}

TEST_F(FrontEnd, RetractLeavesTheObjectStandingForNothing) {
    Value a = thing(u"a");
    demo::ThingHandle handle = nexo::factory::HandleClassInfo<demo::ThingHandle, false>::toHandle(
        a.get(), nexo::internal::makeInterned(demo::THING));
    long const before = handle->references();
    nexo::factory::basic::BindingRegistry::instance().retract(handle.get());
    EXPECT_EQ(handle->references(), before - 1);  // the binding's reference went with it
    EXPECT_EQ(errorKey([&] { callMethod("code", {a.get()}); }), "Korvane:class:InvalidHandle");
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    handle = demo::ThingHandle();
    EXPECT_EQ(demo::Thing::liveCount(), 0u);
    a = Value();  // the object dies without releasing anything twice
}

TEST_F(FrontEnd, AThrowingConstructorLeavesNoObject) {
    EXPECT_THROW(callClassMethod(demo::OTHER, "failing", {}, 0), std::runtime_error);
    Value text = Value(kxCreateLogicalScalar(true));  // not a string: the constructor throws
    EXPECT_EQ(errorKey([&] { construct(demo::THING, {text.get()}); }), "nexo:object:NotAString");
    EXPECT_EQ(nexo::testing::liveObjectCount(), 0u);
    EXPECT_EQ(demo::Thing::liveCount(), 0u);
}

TEST_F(FrontEnd, HeterogeneousAndEmptyArrays) {
    Value a = thing(u"a");
    Value gadget = callClassMethod(demo::THING, "makeGadget", {});
    Value other = construct(demo::GADGET, {});

    Value mixed = callClassMethod(demo::THING, "list", {a.get(), gadget.get()});
    EXPECT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed.className(), demo::THING);
    EXPECT_TRUE(mixed.element(0).sameObject(a));
    EXPECT_TRUE(mixed.element(1).sameObject(gadget));

    Value gadgets = callClassMethod(demo::THING, "list", {gadget.get(), other.get()});
    EXPECT_EQ(gadgets.className(), demo::GADGET);

    Value empty = callClassMethod(demo::THING, "list", {});
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.className(), demo::THING);
}

}  // namespace
}  // namespace nexotest
