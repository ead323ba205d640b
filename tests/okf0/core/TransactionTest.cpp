// Transactions: change reports with old values, nesting, undo of every kind of change, freezing.
#include <functional>
#include <stdexcept>

#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

// Old values of lists refer to lists that the transaction's storages own: they are read while
// the listener runs.
struct Recorder : ModelListener {
    // Listeners also hear of changes made outside an explicit transaction, so tests that count
    // sets clear this after their own setup.
    std::vector<ChangeSet> sets;
    // Entry i of both lists belongs to `changes[i]` of the last set. One of the two is filled per
    // change and the other gets an empty vector, so the indices stay aligned.
    std::vector<std::vector<ModelElement>> oldElements;  ///< per change of the last set
    std::vector<std::vector<std::u16string>> oldStrings;
    void modelChanged(Model const&, ChangeSet const& changes) override {
        sets.push_back(changes);
        oldElements.clear();
        oldStrings.clear();
        for (PropertyChange const& c : changes.changes) {
            // The choice goes by the property's type, not by its multiplicity: `name` and `tags`
            // are both read through `strings()`, while `children`, `link` and `part` go through
            // `elements()`.
            bool strings =
                (*c.property)->getType() == meta::MetaRegistry::getInstance()->getType(u"String");
            oldElements.push_back(strings ? std::vector<ModelElement>() : c.oldValue->elements());
            oldStrings.push_back(strings ? c.oldValue->strings() : std::vector<std::u16string>());
        }
    }
};

class TransactionTest : public CoreTest {
protected:
    // The base runs first here and last in `TearDown`, so its count of live elements spans the
    // whole life of the model.
    void SetUp() override {
        CoreTest::SetUp();
        model = newModel();
        model->addListener(&recorder);
    }
    // Recorded change sets hold handles to elements, so they are dropped before the base looks for
    // survivors. Assigning a fresh `Recorder` keeps the address that was given to `addListener`,
    // so the registration stays valid while the model goes away.
    void TearDown() override {
        recorder = Recorder();
        model = Model();
        CoreTest::TearDown();
    }
    Model model;
    Recorder recorder;
};

// Traces name "a" to "b" to "c" plus one new tag: two changes come out, not three, with "a" and an
// empty list as the old values.
TEST_F(TransactionTest, CommitReportsTheFirstOldValueOfEachProperty) {
    Node node = Node::create(model);
    node->setName(u"a");
    recorder.sets.clear();
    {
        Transaction tx = model->beginTransaction(false);
        node->setName(u"b");
        node->setName(u"c");  // the old value stays the one before the transaction
        node->tags().push_back(u"t");
        tx.commit();
    }
    // Three edits and one commit make a single notification.
    ASSERT_EQ(recorder.sets.size(), 1u);
    ChangeSet const& set = recorder.sets[0];
    EXPECT_FALSE(set.structural);
    EXPECT_TRUE(set.created.empty());
    ASSERT_EQ(set.changes.size(), 2u);
    // Changes stand in the order in which the properties were first touched: `name` at 0, `tags`
    // at 1.
    EXPECT_EQ(set.changes[0].element, node);
    EXPECT_EQ(*set.changes[0].property, NodeMeta::get().name);
    EXPECT_EQ(set.changes[0].oldValue->getValue<std::u16string>(), u"a");
    EXPECT_EQ(*set.changes[1].property, NodeMeta::get().tags);
    // This uses the copy taken during the callback, because the saved list belongs to the
    // transaction and `changes[1].oldValue` merely refers to it.
    EXPECT_EQ(recorder.oldStrings[1], std::vector<std::u16string>{});
}

// The commit compares the final state with the saved one. Name goes a, b, a and the link goes
// null, other, null, so both entries drop out. With no change left the listener is not called at
// all, rather than called with an empty set.
TEST_F(TransactionTest, ValuesThatCameBackAreNotReported) {
    Node node = Node::create(model);
    Node other = Node::create(model);
    node->setName(u"a");
    recorder.sets.clear();
    {
        Transaction tx = model->beginTransaction(false);
        node->setName(u"b");
        node->setName(u"a");
        node->setLink(other);
        node->setLink(Node());
        tx.commit();
    }
    EXPECT_TRUE(recorder.sets.empty());  // nothing is left to report
}

TEST_F(TransactionTest, CreatedAndDestroyedElementsAreReported) {
    Node kept = Node::create(model);
    recorder.sets.clear();
    // Declared outside the block so that the handles can still be compared after the transaction
    // has ended.
    Node fresh, transient;
    {
        // The argument `true` is what the report is expected to show as `structural`; the
        // attribute-only transaction further up passes `false` and expects `false`.
        Transaction tx = model->beginTransaction(true);
        fresh = Node::create(model);
        transient = Node::create(model);
        transient->destroy();  // born and gone within the transaction: never seen
        kept->destroy();
        tx.commit();
    }
    ASSERT_EQ(recorder.sets.size(), 1u);
    ChangeSet const& set = recorder.sets[0];
    EXPECT_TRUE(set.structural);
    EXPECT_EQ(set.created, std::vector<ModelElement>{fresh});
    EXPECT_EQ(set.destroyed, std::vector<ModelElement>{kept});
}

// An element born in the transaction has no earlier state to report as an old value. Listeners
// learn of it through `created` and read its current properties themselves.
TEST_F(TransactionTest, ChangesOfElementsCreatedInTheTransactionAreNotTracked) {
    Transaction tx = model->beginTransaction(false);
    Node node = Node::create(model);
    node->setName(u"x");
    node->tags().push_back(u"y");
    tx.commit();
    ASSERT_EQ(recorder.sets.size(), 1u);
    EXPECT_TRUE(recorder.sets[0].changes.empty());
    EXPECT_EQ(recorder.sets[0].created.size(), 1u);
}

// Builds a model that uses every kind of property, for the undo table below.
struct Fixture {
    Node a, b, c, d, e;
    // The result is a tree with `a` on top, holding `b` and `c` as children and `d` as part. `e`
    // stands alone at top level and is the target of `b`'s link.
    explicit Fixture(Model const& model) {
        a = Node::create(model);
        b = Node::create(model);
        c = Node::create(model);
        d = Node::create(model);
        e = Node::create(model);
        a->setName(u"a");
        b->setName(u"b");
        c->setName(u"c");
        d->setName(u"d");
        e->setName(u"e");
        a->children().push_back(b);
        a->children().push_back(c);
        a->setPart(d);
        b->setLink(e);
        // The same string goes in twice, so an undo that lost duplicates or restored a set instead
        // of a list would show in the dump.
        c->tags().push_back(u"t1");
        c->tags().push_back(u"t1");
    }
};

struct Mutation {
    char const* name;
    // Runs three times against the same model and fixture: twice undone, then once for real. It
    // must therefore rely on nothing but the state that the fixture sets up.
    std::function<void(Model const&, Fixture&)> change;
};

// Each entry is applied inside a transaction that an exception leaves without a commit, and the
// text picture of the model must then equal the one taken before. A new kind of change needs just
// another row in the table.
TEST_F(TransactionTest, AnExceptionUndoesEveryKindOfChange) {
    std::vector<Mutation> const mutations = {
        {"attribute",
         [](Model const&, Fixture& f) {
             f.a->setName(u"changed");
         }},
        {"link set",
         [](Model const&, Fixture& f) {
             f.c->setLink(f.a);
         }},
        {"link cleared",
         [](Model const&, Fixture& f) {
             f.b->setLink(Node());
         }},
        {"link to an element made here",
         [](Model const& m, Fixture& f) {
             // The undo has two linked parts here: the new element must go, and the link must lead
             // back to `e` instead of keeping the dead target.
             f.b->setLink(Node::create(m));
         }},
        {"list append",
         [](Model const&, Fixture& f) {
             // `e` was at top level and moves into the list, so the undo has to put it back among
             // the top-level elements as well as shorten the list.
             f.a->children().push_back(f.e);
         }},
        {"list remove",
         [](Model const&, Fixture& f) {
             // Removing a child takes away its container but does not destroy it, so the undo must
             // restore both the list position ahead of `c` and the container.
             f.a->children().remove(f.b);
         }},
        {"list clear",
         [](Model const&, Fixture& f) {
             f.a->children().clear();
         }},
        {"strings",
         [](Model const&, Fixture& f) {
             f.c->tags().push_back(u"t2");
             // The list goes from t1, t1 to t1, t1, t2 and then to t1, t2. Undo must bring back
             // the first list, which means restoring the whole content and not just dropping the
             // last entry.
             f.c->tags().erase(0);
         }},
        {"part replaced",
         [](Model const&, Fixture& f) {
             // Two elements change places: `d` loses its container and `e` gains one.
             f.a->setPart(f.e);
         }},
        {"part moved into a list",
         [](Model const&, Fixture& f) {
             // `d` can have one container, so this also empties `a`'s part. The undo must repair
             // both owners although the mutation names just one of them.
             f.b->children().push_back(f.d);
         }},
        {"child moved to a part",
         [](Model const&, Fixture& f) {
             // The reverse direction: `c` leaves the middle of a list property and becomes a
             // single value elsewhere.
             f.e->setPart(f.c);
         }},
        {"creation",
         [](Model const& m, Fixture& f) {
             Node n = Node::create(m);
             n->setName(u"new");
             f.e->children().push_back(n);
             // A second new element stays without a container, so the undo has to remove both a
             // contained and a top-level creation.
             Node::create(m);
         }},
        {"destruction of a leaf",
         [](Model const&, Fixture& f) {
             // `b` links to `e`, so the picture matches again only if the link sees `e` alive
             // after the undo.
             f.e->destroy();
         }},
        {"destruction of a tree",
         [](Model const&, Fixture& f) {
             // Destruction runs down the containments: `d` as part, then `b` and `c`, all die with
             // `a` and must all come back.
             f.a->destroy();
         }},
        {"contents destroyed",
         [](Model const&, Fixture& f) {
             // Unlike `clear()`, this kills `b` and `c` instead of leaving them without a
             // container; `a` and its part `d` stay.
             f.a->children().destroyAllContents();
         }},
        {"everything at once",
         [](Model const& m, Fixture& f) {
             f.a->setName(u"x");
             f.b->children().push_back(f.d);
             f.c->destroy();
             // A new element becomes the container of an old one. The undo must release `e` to the
             // top level, not lose it together with its temporary owner.
             Node::create(m)->children().push_back(f.e);
             f.b->setLink(f.a);
         }},
    };
    for (Mutation const& mutation : mutations) {
        SCOPED_TRACE(mutation.name);
        // A model of its own per row keeps a failed undo from spoiling the rows after it.
        Model m = newModel();
        Fixture f(m);
        std::string const before = dump(m);
        try {
            Transaction tx = m->beginTransaction(false);
            mutation.change(m, f);
            // Guards against a hollow pass: a mutation without effect would make the comparison
            // after the undo succeed for nothing.
            EXPECT_NE(dump(m), before) << "the mutation changed nothing";
            // Unwinding destroys `tx` before the handler is entered. Since it never committed, the
            // model is already restored when the next comparison runs.
            throw std::runtime_error("fail");
        } catch (std::runtime_error const&) {}
        EXPECT_EQ(dump(m), before);
        // These are the handles from before the mutation. An equal dump could also come from newly
        // built copies; this shows that the original elements live again.
        EXPECT_TRUE(f.a && f.b && f.c && f.d && f.e);
        // The model is usable after the undo, and a second undo of the same change works too.
        try {
            Transaction tx = m->beginTransaction(false);
            mutation.change(m, f);
            throw std::runtime_error("again");
        } catch (std::runtime_error const&) {}
        EXPECT_EQ(dump(m), before);
        // No transaction surrounds this call, so nothing takes the change back.
        mutation.change(m, f);  // and the same change still applies for real
    }
}

TEST_F(TransactionTest, UndoOfADestructionRestoresIdentityLookupAndOrder) {
    Node first = Node::create(model);
    Node second = Node::create(model);
    try {
        Transaction tx = model->beginTransaction(false);
        first->destroy();
        // Inside the transaction the destruction already counts: lookup fails at once, while the
        // identifier can still be read from the dead element.
        EXPECT_TRUE(model->findElement(first->identifier()).isNull());
        throw std::runtime_error("fail");
    } catch (std::runtime_error const&) {}
    EXPECT_EQ(model->findElement(first->identifier()), first);
    // Both positions matter: an undo that appended `first` again would give second, first.
    EXPECT_EQ(model->getTopLevelElements(), (std::vector<ModelElement>{first, second}));
}

TEST_F(TransactionTest, ElementsCreatedInAnUndoneTransactionDieAndLeave) {
    Node made;
    try {
        Transaction tx = model->beginTransaction(false);
        made = Node::create(model);
        throw std::runtime_error("fail");
    } catch (std::runtime_error const&) {}
    // The handle still points at its object, but a dead element converts to false. That is why the
    // identifier and the reference count can be read below.
    EXPECT_FALSE(made);
    EXPECT_EQ(model->size(), 0u);
    EXPECT_TRUE(model->findElement(made->identifier()).isNull());
    // The one reference left is `made` itself; neither the model nor the undone transaction keeps
    // the element.
    EXPECT_EQ(made->refCount(), 1);
    EXPECT_TRUE(recorder.sets.empty());
    // The identity is free again.
    EXPECT_TRUE(Node::create(model, made->identifier()));
}

// An inner transaction cannot fail alone. Its missing commit marks the whole nest, and the
// outermost commit then throws and undoes the outer edits too, so the name ends as "before" and
// not as "outer".
TEST_F(TransactionTest, NestedTransactionWithoutCommitDoomsTheOutermost) {
    Node node = Node::create(model);
    node->setName(u"before");
    recorder.sets.clear();
    Transaction outer = model->beginTransaction(false);
    node->setName(u"outer");
    {
        Transaction inner = model->beginTransaction(false);
        node->setName(u"inner");
        Node::create(model);
    }  // ends without commit
    // The end of the inner one does not close the nest; that is left to the outermost.
    EXPECT_TRUE(model->isInTransaction());
    EXPECT_EQ(thrownKey([&] { outer.commit(); }), "TransactionAborted");
    EXPECT_FALSE(model->isInTransaction());
    EXPECT_EQ(node->getName(), u"before");
    EXPECT_EQ(model->size(), 1u);
    EXPECT_TRUE(recorder.sets.empty());
}

TEST_F(TransactionTest, NestedCommitJoinsTheOutermost) {
    Node node = Node::create(model);
    recorder.sets.clear();
    Transaction outer = model->beginTransaction(false);
    // The serial identifies the whole nest, so the inner transaction must show the same number. It
    // reads 0 when none is open, as the last check shows.
    auto const serial = model->currentTransactionSerial();
    {
        // The outer transaction began with `false`; one inner `true` is enough to make the joint
        // report structural.
        Transaction inner = model->beginTransaction(true);
        EXPECT_EQ(model->currentTransactionSerial(), serial);
        node->setName(u"x");
        inner.commit();
    }
    EXPECT_TRUE(recorder.sets.empty());  // reported by the outermost commit only
    outer.commit();
    ASSERT_EQ(recorder.sets.size(), 1u);
    EXPECT_TRUE(recorder.sets[0].structural);
    EXPECT_EQ(model->currentTransactionSerial(), 0u);
}

TEST_F(TransactionTest, FrozenModelRefusesChangesUntilThawed) {
    Node node = Node::create(model);
    {
        Model::Freezer freezer(model);
        EXPECT_TRUE(model->isFrozen());
        EXPECT_EQ(thrownKey([&] { node->setName(u"x"); }), "ModelFrozen");
        // Creation is refused like an edit, and the refused call leaves nothing behind: the final
        // size of 2 counts `node` and the element made during the thaw.
        EXPECT_EQ(thrownKey([&] { Node::create(model); }), "ModelFrozen");
        {
            Model::Thawer outer = freezer.thaw();
            {
                // When this inner thaw ends, the outer one still holds the model open. It freezes
                // again when the last thaw is gone.
                Model::Thawer inner = freezer.thaw();
                node->setName(u"x");
            }
            EXPECT_FALSE(model->isFrozen());  // thaws nest
            Node::create(model);
        }
        EXPECT_TRUE(model->isFrozen());
    }
    EXPECT_FALSE(model->isFrozen());
    EXPECT_EQ(model->size(), 2u);
    EXPECT_EQ(node->getName(), u"x");
}

TEST_F(TransactionTest, AFailingListenerNeitherStopsOthersNorUndoesTheCommit) {
    struct Throwing : ModelListener {
        void modelChanged(Model const&, ChangeSet const&) override { throw std::logic_error("x"); }
    } throwing;
    Node node = Node::create(model);
    // Taking the recorder out and adding it again puts it behind the throwing listener, so the
    // test shows that a later listener is still reached.
    model->removeListener(&recorder);
    model->addListener(&throwing);
    model->addListener(&recorder);
    Transaction tx = model->beginTransaction(false);
    node->setName(u"committed");
    // The exception does reach the caller, but after the commit has taken effect. A caller must
    // not read it as a rollback.
    EXPECT_THROW(tx.commit(), std::logic_error);
    EXPECT_EQ(node->getName(), u"committed");
    // One set is from the creation of `node`, the other from this commit.
    EXPECT_EQ(recorder.sets.size(), 2u);
    EXPECT_FALSE(model->isInTransaction());
    // `addListener` was given the address of a local, and the model outlives this function until
    // `TearDown`.
    model->removeListener(&throwing);
}

TEST_F(TransactionTest, AnOpenTransactionKeepsItsModel) {
    Node node;
    {
        Model local = newModel();
        node = Node::create(local);
        Transaction tx = local->beginTransaction(false);
        // Drops the last handle to the model held by the test itself.
        local = Model();
        EXPECT_TRUE(node);  // the transaction still holds the model
        node->setName(u"late");
        tx.commit();
    }
    // Both `tx` and the model are gone here. The handle remains usable but its element has died
    // with the model.
    EXPECT_FALSE(node);
}

// The open transactions share one reference on their model: it stays until the last of them
// ends, in whatever order they end, and goes with it.
TEST_F(TransactionTest, NestedTransactionsKeepTheModelUntilTheLastEnds) {
    // Both orders are run because the reference belongs to the group and not to the outer
    // transaction: with `innerLast` the outer one commits first while the inner is still open.
    for (bool innerLast : {true, false}) {
        SCOPED_TRACE(innerLast ? "inner ends last" : "outer ends last");
        Node node;
        {
            Model local = newModel();
            node = Node::create(local);
            Transaction outer = local->beginTransaction(false);
            Transaction inner = local->beginTransaction(false);
            Transaction& first = innerLast ? outer : inner;
            Transaction& last = innerLast ? inner : outer;
            local = Model();
            node->setName(u"in both");
            first.commit();
            EXPECT_TRUE(node);  // the other one still holds the model
            node->setName(u"late");
            last.commit();
            // Still inside the block, so it is the commit that releases the model, not the
            // destructors of the two transactions.
            EXPECT_FALSE(node);  // the last one let it go
        }
    }
}

TEST_F(TransactionTest, OldValuesOfListsReferToTheSavedList) {
    Node parent = Node::create(model);
    Node child = Node::create(model);
    parent->children().push_back(child);
    recorder.sets.clear();
    parent->children().clear();
    ASSERT_EQ(recorder.sets.size(), 1u);
    auto const& changes = recorder.sets[0].changes;
    // Emptying the list also takes away `child`'s container, yet that is no change of its own: the
    // report names just the parent's property.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(recorder.oldElements[0], std::vector<ModelElement>{child});
    EXPECT_TRUE(changes[0].oldValue->isCollection());
    EXPECT_EQ(child->getContainer(), nullptr);
}

}  // namespace
}  // namespace test
