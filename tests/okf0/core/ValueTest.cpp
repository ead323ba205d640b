// Values, collections and the base reflective operations.
#include <boost/date_time/posix_time/posix_time.hpp>

#include <mutex>

#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

// Shorthand for a lookup in the shared registry by the type's registered name.
meta::Type type(char16_t const* name) {
    return meta::MetaRegistry::getInstance()->getType(name);
}

using ValueTest = CoreTest;

TEST_F(ValueTest, CompatibilityFollowsTypesAndClassConformance) {
    Model model = newModel();
    Node node = Node::create(model);
    Value text(type(u"String"), Value::Payload(std::u16string(u"x")));
    Value element(Node::metaClass(), Value::Payload(ModelElement(node)));
    // The same node under a wider declared type. The compatibility check goes by this declared
    // type and does not look at the element inside.
    Value root(ModelElement::metaClass(), Value::Payload(ModelElement(node)));

    text.checkCompatible(type(u"String"));
    element.checkCompatible(Node::metaClass());
    element.checkCompatible(ModelElement::metaClass());  // a class conforms to its superclass
    struct Case {
        Value const* value;
        meta::Type target;
        // The message's first argument names the type of the value, not the target that was asked
        // for; classes appear with their package path.
        std::u16string reported;
    };
    // The second row is the telling one: the payload is a `Node`, but it is declared as
    // `ModelElement`, so it does not pass as a `Node`. The last row shows that a null target type
    // is refused as well.
    Case const refused[] = {
        {&text, type(u"Boolean"), u"String"},
        {&root, Node::metaClass(), u"okf.zero.ModelElement"},
        {&element, type(u"String"), u"testcore.Node"},
        {&text, meta::Type(), u"String"},
    };
    for (Case const& c : refused) {
        try {
            c.value->checkCompatible(c.target);
            ADD_FAILURE() << "accepted";
        } catch (lithar::core::except::IException const& e) {
            EXPECT_EQ(e.messageID().key(), "CannotCastIncompatibleTypes");
            EXPECT_EQ(std::get<std::u16string>(e.messageID().arguments().at(0)), c.reported);
        }
    }
    EXPECT_EQ(thrownKey([] { Value().checkCompatible(type(u"String")); }),
              "CannotCastIncompatibleTypes");  // no type: compatible with nothing
}

TEST_F(ValueTest, TypedAccessGivesEmptyValuesWithoutPayloadAndRefusesOtherKinds) {
    Model model = newModel();
    Node node = Node::create(model);
    // Has a type but no payload. Reads of any kind tried here then give that kind's empty value,
    // even where the kind does not fit the declared String; a mismatch is refused once there is a
    // payload.
    Value empty(type(u"String"), Value::Payload());
    EXPECT_EQ(empty.getValue<std::u16string>(), u"");
    EXPECT_FALSE(empty.getValue<bool>());
    EXPECT_EQ(empty.getValue<int>(), 0);
    EXPECT_TRUE(empty.getValue<boost::posix_time::ptime>().is_not_a_date_time());
    EXPECT_TRUE(empty.getValue<Node>().isNull());
    EXPECT_TRUE(empty.getValue<std::vector<std::u16string>>().empty());

    // Integers are held as 64 bits and converted on reading, so 7 comes back as an `unsigned
    // char`.
    Value number(type(u"UInteger8"), Value::Payload(std::int64_t{7}));
    EXPECT_EQ(number.getValue<unsigned char>(), 7);
    EXPECT_EQ(thrownKey([&] { number.getValue<std::u16string>(); }), "CannotCastIncompatibleTypes");

    Value element(Node::metaClass(), Value::Payload(ModelElement(node)));
    EXPECT_EQ(element.getValue<Node>(), node);
    // The payload kind fits, since both are elements, but the node is not a `meta::Class`, so the
    // typed read is refused instead of giving a null handle.
    EXPECT_EQ(thrownKey([&] { element.getValue<meta::Class>(); }), "CannotCastIncompatibleTypes");

    Value list(Node::metaClass(), Value::Payload(std::vector<ModelElement>{node, node}));
    EXPECT_TRUE(list.isCollection());
    EXPECT_EQ(list.size(), 2u);
    // The value carries its own vector here, with no element's list behind it, so there is no
    // collection to point to even though `isCollection()` is true.
    EXPECT_EQ(list.getCollection(), nullptr);
}

TEST_F(ValueTest, ABorrowedTypeIsCountedByEveryCopyAndTheTextGoesBackToTheLender) {
    meta::Type const lender = type(u"String");
    // Others hold the type too, so the test compares against this count rather than an absolute
    // number.
    std::int32_t const before = lender->refCount();
    // Forty characters are too long for the small-string storage of the common libraries. The text
    // lives on the heap and a move hands over the same buffer, which makes the address check below
    // meaningful.
    std::u16string buffer(40, u'x');
    char16_t const* room = buffer.data();
    // The value relies on `lender` staying alive, since it adds no reference for the type.
    Value borrowed(BorrowedType{lender}, std::in_place_type<std::u16string>, std::move(buffer));
    EXPECT_EQ(lender->refCount(), before);  // the value took no reference of its own
    EXPECT_EQ(borrowed.getType(), lender);
    {
        // A copy or a move may outlive the lender: each counts its type.
        Value copy = borrowed;
        Value lent(BorrowedType{lender}, std::in_place_type<std::u16string>,
                   borrowed.getValue<std::u16string>());
        // The source is a borrowed value, but the result of the move counts its type itself.
        Value moved(std::move(lent));
        Value assigned;
        assigned = borrowed;
        // The three are `copy`, `moved` and `assigned`; `borrowed` and `lent` add nothing.
        EXPECT_EQ(lender->refCount(), before + 3);
        for (Value const* v : {&copy, &moved, &assigned}) {
            EXPECT_EQ(v->getType(), lender);
            EXPECT_EQ(v->getValue<std::u16string>(), std::u16string(40, u'x'));
        }
    }
    EXPECT_EQ(lender->refCount(), before);

    // Works on an rvalue because it empties the value: a later read gives an empty string, while
    // the characters return without being copied.
    std::u16string back = std::move(borrowed).takeText();
    EXPECT_EQ(back.data(), room);  // the very buffer lent, not a copy
    EXPECT_EQ(back, std::u16string(40, u'x'));
    EXPECT_EQ(borrowed.getValue<std::u16string>(), u"");
    // A payload that is not text gives an empty string here instead of an exception.
    EXPECT_EQ(Value(lender, Value::Payload(true)).takeText(), u"");
}

TEST_F(ValueTest, CollectionValuesReferToTheElementsOwnList) {
    Model model = newModel();
    Node node = Node::create(model);
    Node child = Node::create(model);
    node->children().push_back(child);
    node->tags().push_back(u"a");
    node->tags().push_back(u"a");  // duplicates kept

    Value children = node->getPropertyValue(
        NodeMeta::get().children, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
    // The very same object, so the value shows the live list and depends on the node that owns it.
    // Contrast the vector payload, where this pointer is null.
    EXPECT_EQ(children.getCollection(), &node->children());
    EXPECT_TRUE(children.getValueMeta().isCollection());
    EXPECT_TRUE(children.getValueMeta().isOrdered());
    EXPECT_EQ(children.getType(), Node::metaClass());
    EXPECT_EQ(children.elements(), std::vector<ModelElement>{child});
    Value tags = node->getPropertyValue(NodeMeta::get().tags,
                                        ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
    EXPECT_EQ(tags.strings(), (std::vector<std::u16string>{u"a", u"a"}));
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_EQ(node->tags().getKind(), 1);
    EXPECT_EQ(node->children().getKind(), 0);
    // A collection value without a list behind it counts as empty.
    EXPECT_EQ(Value(ValueMeta(NodeMeta::get().tags), nullptr).size(), 0u);
}

TEST_F(ValueTest, BaseReflectionReplacesListsAndRefusesEverythingElse) {
    using Tag = ModelElement::Impl::ReflectionPrivateTag;
    Model model = newModel();
    Node node = Node::create(model);
    Node x = Node::create(model), y = Node::create(model);
    node->children().push_back(x);

    // The payload is a plain vector, and its content replaces the list: x goes out, y comes in,
    // and the containers follow on both sides.
    node->setPropertyValue(NodeMeta::get().children,
                           Value(Node::metaClass(), Value::Payload(std::vector<ModelElement>{y})),
                           Tag::PUBLIC_ACCESS);
    EXPECT_EQ(node->children().basicElements(), std::vector<ModelElement>{y});
    EXPECT_EQ(y->getContainer(), node.get());
    EXPECT_EQ(x->getContainer(), nullptr);  // uncontained, not destroyed
    EXPECT_TRUE(x);

    node->setPropertyValue(
        NodeMeta::get().tags,
        Value(type(u"String"), Value::Payload(std::vector<std::u16string>{u"p", u"q"})),
        Tag::PUBLIC_ACCESS);
    EXPECT_EQ(node->tags().values(), (std::vector<std::u16string>{u"p", u"q"}));

    EXPECT_EQ(thrownKey([&] {
                  node->setPropertyValue(NodeMeta::get().name, Value(), Tag::PUBLIC_ACCESS);
              }),
              "NoSuchProperty");  // the class handles its single values itself
    EXPECT_EQ(thrownKey([&] {
                  // The type is checked before the old content is touched, so the refused call
                  // leaves p and q in place, as the size check after it shows.
                  node->setPropertyValue(
                      NodeMeta::get().tags,
                      Value(Node::metaClass(), Value::Payload(std::vector<ModelElement>{x})),
                      Tag::PUBLIC_ACCESS);
              }),
              "CannotCastIncompatibleTypes");
    EXPECT_EQ(node->tags().size(), 2u);

    // What the base answers for properties and indices no class knows.
    EXPECT_EQ(thrownKey([&] {
                  // The qualified name bypasses `Node`'s override, which knows `name`, and reaches
                  // the base implementation directly.
                  node->ModelElement::Impl::getPropertyValue(NodeMeta::get().name,
                                                             Tag::PUBLIC_ACCESS);
              }),
              "NoSuchProperty");
    EXPECT_FALSE(
        node->ModelElement::Impl::hasPropertyValue(NodeMeta::get().name, Tag::PUBLIC_ACCESS));
    // Node's indices run from 1 to 5. An unknown index gives a null property, whereas an unknown
    // property above raises an exception.
    EXPECT_TRUE(node->getPropertyByIndex(9).isNull());
    EXPECT_TRUE(Tag::NO_PROXY_RESOLVE.forbidsProxyResolution());
    EXPECT_TRUE(Tag::IN_MEMORY_ONLY.forbidsProxyResolution());
    EXPECT_FALSE(Tag::PUBLIC_ACCESS.forbidsProxyResolution());
}

// Reports the target and the number of values it was given.
class EchoInvoker : public meta::AbstractMethodInvoker {
public:
    explicit EchoInvoker(meta::Operation const& operation) : m_operation(operation) {}
    // Gives a list with the target repeated once per argument, so one result proves both what was
    // passed as target and how many values arrived: two arguments on `node` give node, node.
    boost::optional<Value> invoke(ModelElement::Impl* target,
                                  std::vector<Value> const& arguments) const override {
        return Value(Node::metaClass(), Value::Payload(std::vector<ModelElement>(
                                            arguments.size(), ModelElement(target))));
    }
    meta::Operation const& getOperation() const noexcept override { return m_operation; }

private:
    meta::Operation m_operation;  // counted: the operation owns its invoker, a cycle to break
};

// Deriving from the package base is what gives access to `createOperation` and `setInvoker`.
struct OperationMaker : meta::AbstractMetaPackage {
    meta::Operation make(bool withInvoker) const {
        meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
        // Taken first and therefore released last: locals are destroyed in reverse order, so the
        // transaction ends and the registry's model is frozen again while the lock is still held.
        std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
        // The registry's model is normally frozen and would refuse the creation; the thaw lasts
        // until this function returns.
        Model::Thawer thaw = registry->getFreezer().thaw();
        Transaction tx = registry->getModel()->beginTransaction(true);
        // A new identity per call lets two operations named "echo" exist side by side.
        meta::Operation op = createOperation(u"echo", ElementImpl::generateNewUuid());
        if (withInvoker)
            setInvoker(op, std::make_unique<EchoInvoker>(op));
        tx.commit();
        return op;
    }
    // Call this for every operation made here. Operation and invoker hold each other, so dropping
    // the handles alone would leave both alive past the test.
    static void destroy(meta::Operation const& op) {
        meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
        std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
        Model::Thawer thaw = registry->getFreezer().thaw();
        op->destroy();
    }
};

TEST_F(ValueTest, InvokeGoesThroughTheOperationsInvoker) {
    Model model = newModel();
    Node node = Node::create(model);
    meta::Operation echo = OperationMaker().make(true);
    meta::Operation bare = OperationMaker().make(false);
    // The two empty values merely set the argument count.
    boost::optional<Value> result = node->invoke(echo, {Value(), Value()});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->elements(), (std::vector<ModelElement>{node, node}));
    // An operation without an invoker and a null operation are refused with the same key.
    EXPECT_EQ(thrownKey([&] { node->invoke(bare, {}); }), "InvalidValue");
    EXPECT_EQ(thrownKey([&] { node->invoke(meta::Operation(), {}); }), "InvalidValue");
    OperationMaker::destroy(echo);
    OperationMaker::destroy(bare);
}

TEST_F(ValueTest, UniqueAndDetachedSequences) {
    Model model = newModel();
    Node x = Node::create(model);
    // Built from the property alone, without an owner. It therefore accepts the same element twice
    // and sets no container, although `children` is a containment.
    ElementSequence<Node> detached(NodeMeta::get().children);
    detached.push_back(x);
    detached.push_back(x);
    EXPECT_EQ(detached.size(), 2u);
    EXPECT_EQ(x->getContainer(), nullptr);  // a detached list contains nothing

    Node owner = Node::create(model);
    // With an owner, but for a plain reference. The second `insert` of `x` returns false and
    // leaves the set as it was.
    UnorderedElementSet<Node> set(owner, NodeMeta::get().link);
    EXPECT_TRUE(set.insert(x));
    EXPECT_FALSE(set.insert(x));
    EXPECT_TRUE(set.contains(x));
    // The set takes ownership of the wrapper, which in turn refers to the set and reads its
    // elements through it.
    set.setGenericInterface(std::make_unique<WrapperInterface>(set));
    EXPECT_EQ(set.getGenericInterface()->getInterfaceKind(), CollectionInterfaceKind::SET);
    EXPECT_EQ(set.getGenericInterface()->elementAt(0), x);
    EXPECT_TRUE(set.erase(x));
    EXPECT_TRUE(set.empty());

    PrimitiveSequence<std::u16string> strings(NodeMeta::get().tags);
    strings.push_back(u"a");
    strings.push_back(u"a");
    PrimitiveSequence<std::u16string> copy(NodeMeta::get().tags);
    // Copies the values as a list, so the repeated "a" arrives twice.
    copy.copyValues(strings);
    EXPECT_EQ(copy.values(), (std::vector<std::u16string>{u"a", u"a"}));
}

}  // namespace
}  // namespace test
