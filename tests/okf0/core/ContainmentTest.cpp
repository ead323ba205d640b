// Containment, top-level elements, destruction order and references across models.
#include <stdexcept>

#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

using ContainmentTest = CoreTest;

TEST_F(ContainmentTest, AddingToAContainmentTakesTheElementFromItsOldContainer) {
    Model model = newModel();
    Node a = Node::create(model), b = Node::create(model), x = Node::create(model);
    a->children().push_back(x);
    EXPECT_EQ(x->getContainer(), a.get());
    EXPECT_EQ(x->getContainingProperty(), NodeMeta::get().children);
    // The top level lists only elements without a container, so x has left it while a and b
    // remain.
    EXPECT_EQ(model->getTopLevelElements(), (std::vector<ModelElement>{a, b}));

    b->children().push_back(x);  // moved, not copied
    EXPECT_EQ(x->getContainer(), b.get());
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(b->children().size(), 1u);

    // Both ends must change: b's list loses x, and x then names a and the property part.
    a->setPart(x);  // from a list into a single containment of another element
    EXPECT_EQ(x->getContainer(), a.get());
    EXPECT_EQ(x->getContainingProperty(), NodeMeta::get().part);
    EXPECT_TRUE(b->children().empty());

    // The container stays a, so comparing containers alone would miss this move; the old property
    // has to let go of x as well, or x would sit in a twice.
    a->children().push_back(x);  // the same container, another property
    EXPECT_EQ(x->getContainingProperty(), NodeMeta::get().children);
    EXPECT_TRUE(a->getPart().isNull());
    a->children().push_back(x);  // already there: nothing changes
    EXPECT_EQ(a->children().size(), 1u);
}

TEST_F(ContainmentTest, RemovingUncontainsWithoutDestroying) {
    Model model = newModel();
    Node a = Node::create(model), x = Node::create(model), y = Node::create(model);
    a->children().push_back(x);
    a->setPart(y);
    EXPECT_EQ(model->getTopLevelElements(), std::vector<ModelElement>{a});
    // The result tells whether the entry was there, so the second call returns false and changes
    // nothing.
    EXPECT_TRUE(a->children().remove(x));
    EXPECT_FALSE(a->children().remove(x));
    // A null handle empties the single containment and frees y from its container, just as remove
    // did for x in the list.
    a->setPart(Node());
    EXPECT_TRUE(x && y);
    EXPECT_EQ(x->getContainer(), nullptr);
    EXPECT_EQ(y->getContainer(), nullptr);
    // Without a container both count as top-level elements again, behind a.
    EXPECT_EQ(model->getTopLevelElements(), (std::vector<ModelElement>{a, x, y}));
}

TEST_F(ContainmentTest, MovingBackAndForthIsUndoneToTheOriginalContainer) {
    Model model = newModel();
    Node a = Node::create(model), b = Node::create(model), x = Node::create(model);
    a->children().push_back(x);
    std::string const before = dump(model);
    try {
        // The throw leaves the block without a commit, so the transaction is rolled back when tx
        // goes out of scope, before the checks below. By then x has passed through b's children,
        // b's part and a's part, and several old values must be restored together.
        Transaction tx = model->beginTransaction(false);
        b->children().push_back(x);
        b->setPart(x);
        a->setPart(x);
        throw std::runtime_error("fail");
    } catch (std::runtime_error const&) {}
    // The text covers names, links, containers and list contents of the whole model, so a leftover
    // in b would show here too.
    EXPECT_EQ(dump(model), before);
    EXPECT_EQ(x->getContainer(), a.get());
    EXPECT_EQ(x->getContainingProperty(), NodeMeta::get().children);
}

TEST_F(ContainmentTest, DestroyingAnElementDestroysWhatItContainsAndLeavesItsContainer) {
    // Static because a member function of a local class cannot use the automatic variables around
    // it. It outlives the test body, hence the clear.
    static std::vector<std::u16string> order;
    order.clear();
    struct Observed : Node::Impl {
        using Node::Impl::Impl;
        void aboutToDestroy() override { order.push_back(getName()); }
    };
    // Node::create would make a plain Node::Impl, so the observed kind is constructed by hand.
    // That leaves the caller to do what the builder does otherwise: call notifyCreated, here
    // inside a transaction that also sets the name.
    auto make = [](Model const& m, char16_t const* name) {
        Transaction tx = m->beginTransaction(false);
        Node n(new Observed(m, boost::uuids::uuid()));
        n->notifyCreated();
        n->setName(name);
        tx.commit();
        return n;
    };
    Model model = newModel();
    Node root = make(model, u"root"), mid = make(model, u"mid"), leaf = make(model, u"leaf");
    Node part = make(model, u"part"), sibling = make(model, u"sibling");
    root->children().push_back(mid);
    root->children().push_back(sibling);
    mid->children().push_back(leaf);
    mid->setPart(part);

    mid->destroy();
    // Destroying mid reports mid itself before doDestroy goes down into its part and then its
    // children. Neither root nor sibling appears, as destruction does not climb to the container.
    EXPECT_EQ(order, (std::vector<std::u16string>{
                         u"mid", u"part", u"leaf"}));  // parent first, then part, then children
    EXPECT_FALSE(mid || leaf || part);
    EXPECT_TRUE(root && sibling);
    EXPECT_EQ(root->children().size(), 1u);  // the destroyed element left its container's list
    EXPECT_EQ(root->children().basicGet(0), sibling);
    // Five elements were made and three destroyed, which leaves root and sibling.
    EXPECT_EQ(model->size(), 2u);
    EXPECT_EQ(leaf->getContainer(), nullptr);
}

TEST_F(ContainmentTest, PlainReferencesMayCrossModelsContainmentsMayNot) {
    Model first = newModel(), second = newModel();
    Node a = Node::create(first), b = Node::create(second);
    // A link does not own its target, so the target may belong to another model.
    a->setLink(b);
    EXPECT_EQ(a->getLink(), b);
    a->children().size();
    EXPECT_EQ(thrownKey([&] { a->children().push_back(b); }), "IncompatibleModel");
    EXPECT_EQ(thrownKey([&] { a->setPart(b); }), "IncompatibleModel");
    // The refusal comes before anything is changed: neither the list nor b's container shows a
    // trace of the two attempts.
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(b->getContainer(), nullptr);

    Node dead = Node::create(first);
    dead->destroy();
    // A destroyed element is refused like a foreign one, even though it was made in the same
    // model.
    EXPECT_EQ(thrownKey([&] { a->setLink(dead); }), "IncompatibleModel");
    EXPECT_EQ(thrownKey([&] { a->children().push_back(dead); }), "IncompatibleModel");
    a->setLink(Node());  // null passes
    EXPECT_TRUE(a->getLink().isNull());
}

TEST_F(ContainmentTest, ALinkToADestroyedElementOfAnotherModelIsDropped) {
    Model first = newModel(), second = newModel();
    Node holder = Node::create(first);
    Node local = Node::create(first);
    Node remote = Node::create(second);
    holder->setLink(local);
    local->destroy();
    Node got = holder->getLink();
    // Equality compares the element, while the handle's truth tells whether it is alive; so got
    // equals local and is false at the same time.
    EXPECT_EQ(got, local);  // the same model: the dead element itself
    EXPECT_FALSE(got);

    holder->setLink(remote);
    remote->destroy();
    EXPECT_TRUE(holder->getLink().isNull());  // another model: the link goes
    // The order matters: getLink has just cleared the stored handle on finding its target dead,
    // and this read without resolution shows that the field itself is empty.
    EXPECT_TRUE(holder->basicGetLink().isNull());
}

TEST_F(ContainmentTest, DestroyAllContentsDestroysEveryEntry) {
    Model model = newModel();
    Node owner = Node::create(model);
    Node x = Node::create(model), y = Node::create(model);
    owner->children().push_back(x);
    owner->children().push_back(y);
    // Unlike remove, this ends the entries' lives, so only owner is left in the model.
    owner->children().destroyAllContents();
    EXPECT_TRUE(owner->children().empty());
    EXPECT_FALSE(x || y);
    EXPECT_EQ(model->size(), 1u);
}

TEST_F(ContainmentTest, AnUnannouncedListChangeIsRecordedThroughTheOwnersIndex) {
    Model model = newModel();
    Node owner = Node::create(model);
    Node x = Node::create(model);
    try {
        Transaction tx = model->beginTransaction(false);
        owner->children().push_back(x);
        // The node is inserted by the low-level call, without the steps push_back takes, yet the
        // rollback must still find the old list.
        owner->children().insertElement(0, Node::create(model));
        EXPECT_EQ(owner->children().size(), 2u);
        throw std::runtime_error("fail");
    } catch (std::runtime_error const&) {}
    EXPECT_TRUE(owner->children().empty());
    EXPECT_EQ(x->getContainer(), nullptr);
    // The node made inside the transaction goes with the rollback; owner and x, made before it,
    // remain.
    EXPECT_EQ(model->size(), 2u);
}

TEST_F(ContainmentTest, AContainedElementHeldPastItsModelsEndIsDeadAndUnlinked) {
    // The model's end frees the container, which nothing else holds, while the child lives on
    // in a handle; the container may be made before the child or after it.
    for (bool containerFirst : {true, false}) {
        SCOPED_TRACE(containerFirst ? "container made first" : "child made first");
        Model model = newModel();
        Node child, container;
        if (containerFirst) {
            container = Node::create(model);
            child = Node::create(model);
        } else {
            child = Node::create(model);
            container = Node::create(model);
        }
        container->children().push_back(child);
        // With this handle gone only the model keeps the container. The next line ends the model,
        // so the container is freed while child still points to its own memory.
        container.reset();
        model = Model();
        EXPECT_FALSE(child);
        // The child must not keep a pointer to the freed container, whichever of the two was made
        // first.
        EXPECT_EQ(child->getContainer(), nullptr);
        EXPECT_TRUE(child->getContainingProperty().isNull());
        EXPECT_EQ(child->modelLink(), nullptr);
    }
}

}  // namespace
}  // namespace test
