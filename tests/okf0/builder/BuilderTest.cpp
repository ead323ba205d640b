// Builders and orchestrators: one creation per tree, one commit, undone as a whole on failure.
#include "okf/zero/Builder.hpp"

#include <gtest/gtest.h>

#include "treemodel/TreeModel.hpp"

namespace {

using namespace treemodel;
using okf::zero::element_cast;
using okf::zero::Model;
using okf::zero::ModelElement;
using Orchestrator = okf::zero::ModelElement::Builder::Orchestrator;
using BuilderPtr = std::unique_ptr<okf::zero::ModelElement::Builder>;

boost::uuids::uuid const nil{};

class BuilderTest : public ::testing::Test {
protected:
    // The fault counter is reached through a function and outlives a test, so each test starts
    // with no fault armed.
    void SetUp() override { failingConstruction() = 0; }
    // Needed even after a passing test: the fault injection test ends with a fault armed that
    // never fired.
    void TearDown() override { failingConstruction() = 0; }

    // Declared first and so destroyed last, after the model handle below has been released.
    LeakCheck leakCheck;
    TreePackage const& pkg = TreePackage::getInstance();
    Model model = newModel();
};

// A root with three staged children (one of a derived class, one with a grandchild), the
// children made without a model: the creation gives them the root's.
struct Tree {
    // Only the root gets the model. Names are staged while the local pointers still own the
    // builders; after that, ownership moves into the tree from the bottom up.
    explicit Tree(Model const& model, TreePackage const& pkg) : root(model) {
        root.setOrAdd(pkg.nodeName, stringValue(u"root"));
        auto first = std::make_unique<Node::Builder>();
        auto second = std::make_unique<Special::Builder>();
        auto third = std::make_unique<Node::Builder>();
        auto grandchild = std::make_unique<Node::Builder>();
        first->setOrAdd(pkg.nodeName, stringValue(u"first"));
        second->setOrAdd(pkg.nodeName, stringValue(u"second"));
        second->setOrAdd(pkg.specialLabel, stringValue(u"L"));
        third->setOrAdd(pkg.nodeName, stringValue(u"third"));
        grandchild->setOrAdd(pkg.nodeName, stringValue(u"grandchild"));
        // Plain pointers for looking at the builders later. Moving a unique_ptr does not move the
        // builder it owns, so they stay valid as long as the root keeps its children.
        builders = {&root, first.get(), second.get(), third.get(), grandchild.get()};
        // setOrAdd takes the child as a reference to a pointer to the base builder, so the derived
        // pointer is converted into a named one first. The array below does the same for the other
        // three.
        BuilderPtr g = std::move(grandchild);
        third->setOrAdd(pkg.nodeChildren, g);
        BuilderPtr children[] = {std::move(first), std::move(second), std::move(third)};
        for (BuilderPtr& child : children)
            root.setOrAdd(pkg.nodeChildren, child);
    }
    // True when none of the five builders is tied to an orchestrator, which is the state in which
    // they can be used for another creation.
    bool allDetached() const {
        for (auto const* b : builders) {
            if (b->getOrchestrator())
                return false;
        }
        return true;
    }

    // The list below holds the address of this member, so a Tree must stay where it was
    // constructed.
    Node::Builder root;
    std::vector<okf::zero::ModelElement::Builder*> builders;
};

TEST_F(BuilderTest, CreatesAWholeTreeInOneCreationWithOneCommit) {
    Tree tree(model, pkg);
    CommitCounter counter(model);

    Node root = element_cast<Node>(ModelElement::Builder::create(tree.root, nil));

    ASSERT_TRUE(root);
    EXPECT_EQ(counter.commits, 1);
    // The root, its three children and one grandchild, all reported in a single commit.
    EXPECT_EQ(counter.created, 5u);
    EXPECT_EQ(model->size(), 5u);
    // The children are reached through their container only and are not top-level elements as
    // well.
    EXPECT_EQ(model->getTopLevelElements(), std::vector<ModelElement>{root});
    ASSERT_EQ(root->getChildren().size(), 3u);
    std::vector<std::u16string> names;
    for (Node child : root->getChildren()) {
        names.push_back(child->getName());
        EXPECT_EQ(child->getContainer(), root.get());
        EXPECT_NE(child->identifier(), root->identifier());
        EXPECT_EQ(child->getModel(), model);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"first", u"second", u"third"}));
    Special second = element_cast<Special>(root->getChildren()[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getLabel(), u"L");
    ASSERT_EQ(root->getChildren()[2]->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[2]->getChildren()[0]->getName(), u"grandchild");
    EXPECT_TRUE(tree.allDetached());
}

// Fault injection: make the n-th construction fail for n = 1, 2, ... until the creation
// succeeds; after each failure the model must be as it was and every builder free again.
TEST_F(BuilderTest, AFailingConstructionAnywhereUndoesTheWholeTree) {
    Tree tree(model, pkg);
    CommitCounter counter(model);
    int n = 1;
    // The same tree is used in every round, so each round also shows that a failed creation leaves
    // the builders usable. Rounds 1 to 5 throw and continue; round 6 succeeds and leaves the loop.
    for (;; ++n) {
        SCOPED_TRACE(n);
        failingConstruction() = n;
        ModelElement root;
        try {
            root = ModelElement::Builder::create(tree.root, nil);
        } catch (std::runtime_error const&) {
            EXPECT_EQ(model->size(), 0u);
            EXPECT_TRUE(model->getTopLevelElements().empty());
            EXPECT_FALSE(model->isInTransaction());
            // The undone attempts do not reach a commit, so the successful round accounts for the
            // only one at the end.
            EXPECT_EQ(counter.commits, 0);
            EXPECT_TRUE(tree.allDetached());
            continue;
        }
        EXPECT_TRUE(root);
        break;
    }
    EXPECT_EQ(n, 6);  // five constructions: the sixth fault never fires
    EXPECT_EQ(model->size(), 5u);
    EXPECT_EQ(counter.commits, 1);
}

TEST_F(BuilderTest, OneBuilderYieldsOneElementPerOrchestration) {
    Node::Builder builder(model);
    builder.setOrAdd(pkg.nodeName, stringValue(u"once"));
    ModelElement first;
    {
        // Attaches itself to the builder for the length of this scope.
        Orchestrator orchestrator(builder);
        EXPECT_EQ(builder.getOrchestrator(), &orchestrator);
        first = ModelElement::Builder::create(builder, nil);
        EXPECT_EQ(orchestrator.getCreatedElement(builder), first);
        // While the orchestrator is active, both ways of creating answer the element already made
        // for this builder.
        EXPECT_EQ(builder.doCreate(false, nil), first);
        EXPECT_EQ(ModelElement::Builder::create(builder, nil), first);
        // Has to come before the scope ends; an orchestrator that ends without it undoes the
        // creation.
        orchestrator.commit();
    }
    EXPECT_EQ(builder.getOrchestrator(), nullptr);
    EXPECT_TRUE(first);
    // A new creation makes a new element.
    ModelElement second = ModelElement::Builder::create(builder, nil);
    EXPECT_NE(second, first);
    EXPECT_EQ(model->size(), 2u);
}

TEST_F(BuilderTest, AnOrchestratorEndedWithoutCommitUndoesItsCreation) {
    Node::Builder builder(model);
    ModelElement made;
    {
        Orchestrator orchestrator(builder);
        made = ModelElement::Builder::create(builder, nil);
        EXPECT_TRUE(made);
        // The element is in the model before any commit, so the undo has something to remove.
        EXPECT_EQ(model->size(), 1u);
    }
    // The handle held by the caller becomes null when the creation is undone, so it can be tested
    // but no longer used.
    EXPECT_FALSE(made);
    EXPECT_EQ(model->size(), 0u);
    EXPECT_EQ(builder.getOrchestrator(), nullptr);
}

// A builder that dies during a creation must leave it: another builder may get its address,
// and the orchestrator must neither answer the dead one's element nor write into it.
TEST_F(BuilderTest, ABuilderDestroyedDuringACreationLeavesIt) {
    Node::Builder root(model);
    Orchestrator orchestrator(root);
    // The second round is the one that counts: its temporary may well lie at the address of the
    // first. A null answer then shows that the entry of the dead builder is gone.
    for (int i = 0; i < 2; ++i) {
        Node::Builder temporary;
        EXPECT_TRUE(orchestrator.getCreatedElement(temporary).isNull());
        orchestrator.addBuilder(temporary);
        // The builder was made without a model and takes over the one of the orchestration.
        EXPECT_EQ(temporary.getModel(), model);
        EXPECT_TRUE(ModelElement::Builder::create(temporary, nil));
    }
    orchestrator.commit();
    // Two elements, one for each temporary. The root builder was only used to start the
    // orchestrator and was never created.
    EXPECT_EQ(model->size(), 2u);
}

TEST_F(BuilderTest, ACreationNeedsAModel) {
    Node::Builder builder;
    EXPECT_EQ(raised([&] { ModelElement::Builder::create(builder, nil); }).key,
              "CannotCreateWithoutModel");
    // The orchestrator's constructor refuses as well, so there is no object whose end could undo
    // anything.
    EXPECT_EQ(raised([&] { Orchestrator o(builder); }).key, "CannotCreateWithoutModel");
    // The two refusals leave the builder usable: giving it a model is enough.
    builder.setModel(model);
    EXPECT_TRUE(ModelElement::Builder::create(builder, nil));
}

TEST_F(BuilderTest, StagingAValueThatDoesNotFitRaisesAndSetsNoBit) {
    struct Case {
        char const* what;
        bool special;
        okf::zero::meta::Property property;
        okf::zero::Value value;
        std::string key;
        std::u16string argument;
    };
    Node other = Node::create(model, u"other");
    // A value of the wrong type is reported with the name of its type, a property the builder does
    // not take with the name of the property. An element value for children falls under the second
    // kind although its type fits, since children are staged as builders.
    Case const cases[] = {
        // refused by the class's own level
        {"name as Boolean", false, pkg.nodeName, boolValue(true), "CannotCastIncompatibleTypes",
         u"Boolean"},
        {"color as String", false, pkg.nodeColor, stringValue(u"Blue"),
         "CannotCastIncompatibleTypes", u"String"},
        {"name without a type", false, pkg.nodeName, okf::zero::Value(),
         "CannotCastIncompatibleTypes", u""},
        {"label as Boolean", true, pkg.specialLabel, boolValue(false),
         "CannotCastIncompatibleTypes", u"Boolean"},
        // left to the framework's fallback
        {"containment as a wrongly typed value", false, pkg.nodeChildren, stringValue(u"x"),
         "CannotCastIncompatibleTypes", u"String"},
        {"containment as an element value", false, pkg.nodeChildren, elementValue(other),
         "NoSuchProperty", u"treemodel.Node.children"},
        {"property of a derived class", false, pkg.specialLabel, stringValue(u"x"),
         "NoSuchProperty", u"treemodel.Special.label"},
        {"no property", false, okf::zero::meta::Property(), stringValue(u"x"), "NoSuchProperty",
         u""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Both branches are converted to the base pointer, because the two derived pointer types
        // have no common type for the conditional.
        BuilderPtr builder = c.special ? BuilderPtr(std::make_unique<Special::Builder>(model))
                                       : BuilderPtr(std::make_unique<Node::Builder>(model));
        Raised r = raised([&] { builder->setOrAdd(c.property, c.value); });
        EXPECT_EQ(r.key, c.key);
        EXPECT_EQ(r.argument, c.argument);
        // A refused value must not count as staged.
        EXPECT_TRUE(builder->getSetMask().none());
    }
}

TEST_F(BuilderTest, StagingSetsTheBitOfTheLevelThatTakesIt) {
    Special::Builder builder(model);
    EXPECT_EQ(builder.getSetMask().size(), 5u);
    builder.setOrAdd(pkg.specialLabel, stringValue(u"L"));     // own level
    builder.setOrAdd(pkg.nodeColor, colorValue(Color::Blue));  // parent level
    // 0x18 is binary 11000: bits 3 and 4, one for each property staged above. The name was not
    // staged, so its bit is clear and the new element has an empty name.
    EXPECT_EQ(builder.getSetMask().to_ulong(), 0x18u);
    Special made = element_cast<Special>(ModelElement::Builder::create(builder, nil));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getLabel(), u"L");
    EXPECT_EQ(made->getColor(), Color::Blue);
    EXPECT_EQ(made->getName(), u"");
}

TEST_F(BuilderTest, AChildBuilderNobodyTakesStaysWithTheCaller) {
    Node::Builder builder(model);
    BuilderPtr child = std::make_unique<Node::Builder>(model);
    auto* raw = child.get();

    // The pointer is passed by reference and emptied only on success, so after a refusal the
    // caller still owns the child.
    EXPECT_EQ(raised([&] { builder.setOrAdd(pkg.nodeName, child); }).key, "NoSuchProperty");
    EXPECT_EQ(child.get(), raw);
    BuilderPtr empty;
    // A null child is refused even for the property that takes children, and with the same key.
    EXPECT_EQ(raised([&] { builder.setOrAdd(pkg.nodeChildren, empty); }).key, "NoSuchProperty");
    EXPECT_TRUE(builder.getSetMask().none());

    builder.setOrAdd(pkg.nodeChildren, child);
    // Ownership has passed to the parent builder, which also sets bit 2 for the children.
    EXPECT_EQ(child, nullptr);
    EXPECT_TRUE(builder.getSetMask().test(2));
}

}  // namespace
