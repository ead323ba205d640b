// Element life: handles, counts, identity, announcement, model teardown.
#include <boost/uuid/string_generator.hpp>

#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

// Malformed text makes the generator throw, so a typing mistake fails the test at once.
boost::uuids::uuid uuid(char const* text) {
    return boost::uuids::string_generator()(text);
}

using ElementTest = CoreTest;

TEST_F(ElementTest, HandlesKeepMemoryButNotLife) {
    Model model = newModel();
    Node node = Node::create(model);
    node->setName(u"n");
    EXPECT_EQ(node->refCount(), 2);  // the handle and the model
    {
        Node copy = node;
        EXPECT_EQ(node->refCount(), 3);
    }
    EXPECT_EQ(node->refCount(), 2);
    EXPECT_TRUE(node);
    EXPECT_EQ(model->size(), 1u);

    // From here the handle is false but not null: false covers both "no element" and "dead
    // element", and isNull tells them apart. Reading the name still works because the remaining
    // handle keeps the memory.
    node->destroy();
    EXPECT_FALSE(node);
    EXPECT_FALSE(node.isNull());
    EXPECT_EQ(node->refCount(), 1);    // the model let go when the destruction committed
    EXPECT_EQ(node->getName(), u"n");  // memory kept
    EXPECT_EQ(node->modelLink(), model.get());
    EXPECT_EQ(model->size(), 0u);
    EXPECT_TRUE(model->getTopLevelElements().empty());
    node->destroy();  // destroying a dead element changes nothing
    EXPECT_FALSE(ModelElement());
}

TEST_F(ElementTest, IdentityIsFreshForNilAndKeptOtherwise) {
    Model model = newModel();
    Node a = Node::create(model);
    Node b = Node::create(model);
    EXPECT_FALSE(a->identifier().is_nil());
    EXPECT_NE(a->identifier(), b->identifier());
    EXPECT_EQ(a->identifier().version(), boost::uuids::uuid::version_random_number_based);

    auto const id = uuid("0b6dd93a-a344-3aea-bf97-ee6c84802d4e");
    Node c = Node::create(model, id);
    EXPECT_EQ(c->identifier(), id);
    EXPECT_EQ(model->findElement(id), c);
    // The failed creation must leave no trace. The size of 3 below counts a, b and c only.
    EXPECT_EQ(thrownKey([&] { Node::create(model, id); }), "DuplicateIdentifier");
    EXPECT_EQ(model->size(), 3u);

    // Another model may hold the same identity.
    Model other = newModel();
    EXPECT_EQ(Node::create(other, id)->identifier(), id);
}

TEST_F(ElementTest, AnnouncingNeedsAModel) {
    // Built directly with a null model, since Node::create needs a model to open its transaction
    // on.
    Node orphan(new Node::Impl(Model(), boost::uuids::uuid()));
    EXPECT_EQ(thrownKey([&] { orphan->notifyCreated(); }), "CannotCreateWithoutModel");
    EXPECT_FALSE(orphan->getModel());
}

TEST_F(ElementTest, FindElementWithBehaviourOneFindsDestroyedElementsWhileHeld) {
    Model model = newModel();
    Node node = Node::create(model);
    auto const id = node->identifier();
    node->destroy();
    EXPECT_TRUE(model->findElement(id).isNull());
    // The extra argument widens the search to dead elements. It works here because node still
    // holds the memory.
    EXPECT_EQ(model->findElement(id, 1), node);
    // Drops the last reference. The empty result afterwards shows that the model's lookup did not
    // keep the dead element in memory by itself.
    node.reset();
    EXPECT_TRUE(model->findElement(id, 1).isNull());
}

TEST_F(ElementTest, ModelTeardownInvalidatesAndKillsEveryElement) {
    // Static so that the lambda below can fill it without capturing anything.
    static std::vector<std::pair<ElementImpl*, AbstractCollection*>> calls;
    calls.clear();
    ElementImpl::m_callback = [](ElementImpl* e, AbstractCollection* c) {
        calls.emplace_back(e, c);
    };
    // Declared outside the inner block so that the handles outlive the model and the dead elements
    // can still be looked at.
    Node parent, child, linked;
    {
        Model model = newModel();
        parent = Node::create(model);
        child = Node::create(model);
        linked = Node::create(model);
        parent->children().push_back(child);
        child->setLink(parent);  // a counted cycle parent -> child -> parent
        parent->setLink(linked);
    }
    // m_callback is shared by all elements, so leaving it set would make later tests write into
    // calls.
    ElementImpl::m_callback = nullptr;
    EXPECT_EQ(calls.size(), 3u);
    // The first element created is reported first, and Node::Impl::invalidate passes its own
    // children list along with it.
    EXPECT_EQ(calls[0].first, parent.get());
    EXPECT_EQ(calls[0].second, &parent->children());
    for (Node const* p : {&parent, &child, &linked}) {
        Node const& n = *p;
        EXPECT_FALSE(n);
        EXPECT_EQ(n->modelLink(), nullptr);
        EXPECT_FALSE(n->getModel());
        EXPECT_EQ(n->getContainer(), nullptr);
        // parent holds child through its list and child holds parent through its link, both
        // counted. Had teardown kept these references, neither count could reach zero and the
        // elements would leak.
        EXPECT_EQ(n->refCount(), 1);  // only our handle: links among dead elements are dropped
    }
}

// A stray handle made and dropped while an element is freed must not free it a second time.
class SelfReferencingNode : public Node::Impl {
public:
    using Node::Impl::Impl;
    ~SelfReferencingNode() override {
        markDeleting();
        // Making and dropping this handle raises and lowers the count of an object already under
        // destruction. Without the marker the count could reach zero again and start a second
        // delete. With it the count stays far enough below zero.
        ModelElement stray(this);
        EXPECT_LT(refCount(), 0);
    }
};

TEST_F(ElementTest, RefcountDeletingMarkerMakesStrayReferencesHarmless) {
    Model model = newModel();
    {
        Node node(new SelfReferencingNode(model, boost::uuids::uuid()));
        node->notifyCreated();
        // destroy ends the element's life but not its memory. The destructor under test runs when
        // node, the last handle, leaves this block.
        node->destroy();
    }
    EXPECT_LT(ElementImpl::REFCOUNT_DELETING, 0);
}

TEST_F(ElementTest, ManualReferenceCountingOnHandles) {
    Model model = newModel();
    Node node = Node::create(model);
    // Adds a reference that no handle will give back, so it needs the matching removeRef or the
    // element leaks. On an empty handle both calls do nothing, as the end of the test shows.
    node.addRef();
    EXPECT_EQ(node->refCount(), 3);
    node.removeRef();
    EXPECT_EQ(node->refCount(), 2);
    ModelElement empty;
    empty.addRef();
    empty.removeRef();
    EXPECT_TRUE(empty.isNull());
}

TEST_F(ElementTest, ElementCastChecksTheClass) {
    Model model = newModel();
    ModelElement plain(Node::create(model));
    EXPECT_EQ(element_cast<Node>(plain).get(), plain.get());
    // A class mismatch gives a null handle and no exception, so the caller has to test the result.
    // A null input gives the same answer.
    EXPECT_TRUE(element_cast<meta::Class>(plain).isNull());
    EXPECT_TRUE(element_cast<Node>(ModelElement()).isNull());
}

}  // namespace
}  // namespace test
