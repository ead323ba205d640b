// Operation invokers: argument checks and conversions, targets, virtual dispatch, results.
#include "okf/zero/meta/Invoker.hpp"

#include <gtest/gtest.h>

#include "treemodel/TreeModel.hpp"

namespace {

using namespace treemodel;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Operation;
using Values = std::vector<Value>;

// Members are built in this order and destroyed in reverse, so leakCheck starts before the model
// and its elements exist and ends after the handles to them are gone. It has to stay the first
// member for that.
class InvokerTest : public ::testing::Test {
protected:
    // Goes straight to the invoker with a raw pointer instead of through the element's own invoke.
    // This lets a test pass a null target, because get() on an empty handle yields null.
    boost::optional<Value> call(ModelElement const& target, Operation const& op, Values args) {
        return op->getInvoker()->invoke(target.get(), args);
    }

    LeakCheck leakCheck;
    TreePackage const& pkg = TreePackage::getInstance();
    okf::zero::Model model = newModel();
    Node node = Node::create(model, u"n", Color::Green);
    Special special = Special::create(model, u"s", u"L");
};

TEST_F(InvokerTest, EveryOperationIsBoundToItsOwnInvoker) {
    for (Operation const* op : {&pkg.rename, &pkg.greet, &pkg.isColor, &pkg.childCount,
                                &pkg.childrenNamed, &pkg.adopt, &pkg.decorate}) {
        ASSERT_NE((*op)->getInvoker(), nullptr);
        // Compares the link back from the invoker to its operation. A mix-up between two
        // operations with the same signature would show up here and not in a mere null check.
        EXPECT_EQ((*op)->getInvoker()->getOperation(), *op);
    }
}

TEST_F(InvokerTest, AWrongNumberOfValuesIsRefusedBeforeTheMemberRuns) {
    struct Case {
        Operation const& op;
        Values values;
    };
    // Covers both directions: rename gets none or two values where it takes one, and childCount
    // gets one where it takes none. The empty row for childrenNamed shows that a missing list is
    // an error and is not read as an empty list.
    Case const cases[] = {
        {pkg.rename, {}},
        {pkg.rename, {stringValue(u"a"), stringValue(u"b")}},
        {pkg.childCount, {stringValue(u"a")}},
        {pkg.childrenNamed, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(raised([&] { call(node, cases[i].op, cases[i].values); }).key, "InvalidValue");
    }
    // The second row carried a usable first value, "a". The unchanged name proves that the surplus
    // was noticed before rename ran.
    EXPECT_EQ(node->getName(), u"n");
}

TEST_F(InvokerTest, AValueOfTheWrongKindIsRefusedWithItsTypeName) {
    Value metaclassElement = elementValue(Node::metaClass());
    struct Case {
        char const* what;
        Operation const& op;
        Value value;
        std::u16string typeName;
    };
    // typeName is the type of the value handed in, not the type the parameter wants: a Boolean
    // given to rename reports "Boolean". Where only the list shape is wrong, the element type is
    // reported, so a list of strings given to rename reports "String". A value without a type
    // reports an empty name.
    Case const cases[] = {
        {"string as Boolean", pkg.rename, boolValue(true), u"Boolean"},
        {"string without a value", pkg.rename, Value(), u""},
        {"string as a list", pkg.rename, stringList({u"a"}), u"String"},
        {"enumeration as String", pkg.isColor, stringValue(u"Green"), u"String"},
        {"enumeration as Boolean", pkg.isColor, boolValue(true), u"Boolean"},
        {"list as a single string", pkg.childrenNamed, stringValue(u"a"), u"String"},
        {"list of the wrong type", pkg.childrenNamed,
         Value(primitive(u"Boolean"), Value::Payload(std::vector<std::u16string>{})), u"Boolean"},
        {"element of another class", pkg.adopt, metaclassElement, u"okf.zero.meta.Class"},
        {"element as String", pkg.adopt, stringValue(u"child"), u"String"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Raised r = raised([&] { call(node, c.op, {c.value}); });
        EXPECT_EQ(r.key, "CannotCastIncompatibleTypes");
        EXPECT_EQ(r.argument, c.typeName);
    }
    // Checked once after the loop, which is enough because a single rename or adopt that slipped
    // through would leave its mark.
    EXPECT_EQ(node->getName(), u"n");
    EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(InvokerTest, OnlyALiveElementOfTheOwnerClassIsATarget) {
    Node dead = Node::create(model, u"dead");
    dead->destroy();
    // A destroyed element leaves a handle that is not null but tests false, so this row differs
    // from the null row below.
    ASSERT_FALSE(dead);
    struct Case {
        char const* what;
        ModelElement target;
        Operation const& op;
    };
    Case const cases[] = {
        {"null", ModelElement(), pkg.greet},
        {"destroyed", dead, pkg.greet},
        {"a superclass element for a subclass operation", node, pkg.decorate},
        {"an element of another class", Node::metaClass(), pkg.greet},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The string argument suits both greet and decorate, so the target is the one thing that
        // can be refused. The key is the same as for a wrong number of values.
        EXPECT_EQ(raised([&] { call(c.target, c.op, {stringValue(u"x")}); }).key, "InvalidValue");
    }
}

TEST_F(InvokerTest, AVirtualMemberDispatchesToTheTargetsOverride) {
    EXPECT_EQ(call(node, pkg.greet, {stringValue(u"you")})->getValue<std::u16string>(),
              u"node n greets you");
    // Same operation object and same argument as above. Only the target differs, so the other text
    // must come from the override.
    EXPECT_EQ(call(special, pkg.greet, {stringValue(u"you")})->getValue<std::u16string>(),
              u"special s [L] greets you");
}

TEST_F(InvokerTest, ASuperclassOperationWorksOnASubclassElementThroughReflection) {
    // Tests the optional itself, not a Boolean inside it: rename returns nothing, so the result is
    // empty.
    EXPECT_FALSE(special->invoke(pkg.rename, {stringValue(u"renamed")}));
    EXPECT_EQ(special->getName(), u"renamed");
    // The fixture creates special without a colour argument, and it is expected to be Red.
    EXPECT_TRUE(special->invoke(pkg.isColor, {colorValue(Color::Red)})->getValue<bool>());
    EXPECT_EQ(special->invoke(pkg.decorate, {stringValue(u"#")})->getValue<std::u16string>(),
              u"#L");
}

TEST_F(InvokerTest, ResultsCarryTheOperationsResultType) {
    boost::optional<Value> isGreen = node->invoke(pkg.isColor, {colorValue(Color::Green)});
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(isGreen);
    EXPECT_EQ(isGreen->getType(), primitive(u"Boolean"));
    EXPECT_TRUE(isGreen->getValue<bool>());
    EXPECT_FALSE(node->invoke(pkg.isColor, {colorValue(Color::Blue)})->getValue<bool>());

    node->invoke(pkg.adopt, {elementValue(special)});
    boost::optional<Value> count = node->invoke(pkg.childCount, {});
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getType(), primitive(u"UInteger16"));
    // The payload is read as a 64-bit integer although the declared type is UInteger16. std::get
    // would throw if the variant held another alternative.
    EXPECT_EQ(std::get<std::int64_t>(count->payload()), 1);
}

TEST_F(InvokerTest, AListResultIsOneValueHoldingTheElementsInOrder) {
    Node a = Node::create(model, u"a");
    Node b = Node::create(model, u"b");
    for (Node const& child : {a, b})
        node->invoke(pkg.adopt, {elementValue(child)});
    node->invoke(pkg.adopt, {elementValue(special)});  // a subclass element conforms

    boost::optional<Value> found =
        node->invoke(pkg.childrenNamed, {stringList({u"s", u"missing", u"a"})});
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isCollection());
    // The value's type is the declared element class Node, even though the first entry is a
    // Special.
    EXPECT_EQ(found->getType(), Node::metaClass());
    // The children were adopted as a, b, special, but the names asked for were s, missing, a. The
    // result follows the request, and the unknown name leaves no gap or null entry.
    EXPECT_EQ(found->elements(), (std::vector<ModelElement>{special, a}));

    // The same argument given as a value referring to a sequence of strings.
    okf::zero::PrimitiveSequence<std::u16string> names(pkg.nodeName);
    names.push_back(u"b");
    names.push_back(u"s");
    // The value is built from the address of names, so names has to outlive the call below.
    Value referring(okf::zero::ValueMeta(primitive(u"String"), true), &names);
    EXPECT_EQ(node->invoke(pkg.childrenNamed, {referring})->elements(),
              (std::vector<ModelElement>{b, special}));
}

TEST_F(InvokerTest, TheMembersExceptionPassesThroughAndTheTargetIsReleased) {
    // Taken before the call so that the test does not depend on how many holders the node has. A
    // reference kept on the exception path would make the later count higher.
    std::int32_t before = node->refCount();
    EXPECT_THROW(node->invoke(pkg.rename, {stringValue(u"")}), std::invalid_argument);
    EXPECT_EQ(node->refCount(), before);
    EXPECT_EQ(node->getName(), u"n");
}

}  // namespace
