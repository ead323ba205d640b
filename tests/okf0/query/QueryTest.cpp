// The query engine: class selection, attribute and link terms, combinators, constrainables.
#include "okf/zero/query/Query.hpp"

#include <gtest/gtest.h>

#include "treemodel/TreeModel.hpp"

namespace {

using namespace treemodel;
using okf::zero::ModelElement;
using okf::zero::query::Query;
using okf::zero::query::SearchClassMatchMode;
using Hits = std::vector<ModelElement>;

SearchClassMatchMode const EXACT = SearchClassMatchMode::EXACT_CLASS;
SearchClassMatchMode const WITH_SUBCLASSES = SearchClassMatchMode::INCLUDE_SUBCLASSES;

// Members are built in declaration order, so the creation order the tests expect is a, b, s1, s2,
// c. leakCheck comes first and is therefore destroyed last, after the handles and the model have
// been let go.
class QueryTest : public ::testing::Test {
protected:
    QueryTest() {
        a->adopt(c);
        model->createProxy(Node::metaClass(), okf::zero::ElementImpl::generateNewUuid());
    }

    // Passes each term to where() separately; an element must satisfy all of them to be selected.
    Hits select(okf::zero::meta::Class const& cls, SearchClassMatchMode mode,
                std::vector<okf::zero::query::Term> const& terms = {}) {
        Query q(model, cls, mode);
        for (auto const& t : terms)
            q.where(t);
        return q.execute();
    }

    LeakCheck leakCheck;
    okf::zero::Model model = newModel();
    Node a = Node::create(model, u"a", Color::Red);
    Node b = Node::create(model, u"b", Color::Blue);
    Special s1 = Special::create(model, u"s1", u"x");
    // Shares its name with the plain node b, so a search by name gives different results with and
    // without subclasses.
    Special s2 = Special::create(model, u"b", u"y");
    Node c = Node::create(model, u"c", Color::Green);
};

TEST_F(QueryTest, SelectsTheExactClassOrItsSubclassesInCreationOrderWithoutProxies) {
    // Five elements from the fixture plus the proxy made in its constructor.
    EXPECT_EQ(model->size(), 6u);  // the proxy counts as an element of the model
    // c is still found although a contains it, and being adopted does not change its place in the
    // order.
    EXPECT_EQ(select(Node::metaClass(), EXACT), (Hits{a, b, c}));
    EXPECT_EQ(select(Special::metaClass(), EXACT), (Hits{s1, s2}));
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES), (Hits{a, b, s1, s2, c}));
    EXPECT_EQ(select(ModelElement::metaClass(), WITH_SUBCLASSES), (Hits{a, b, s1, s2, c}));
    EXPECT_TRUE(select(ModelElement::metaClass(), EXACT).empty());
}

TEST_F(QueryTest, AttributeTermsSelectByValue) {
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {Node::name() == u"b"}), (Hits{b, s2}));
    EXPECT_EQ(select(Node::metaClass(), EXACT, {Node::name() == u"b"}), (Hits{b}));
    EXPECT_EQ(select(Node::metaClass(), EXACT, {Node::color() != Color::Red}), (Hits{b, c}));
    // Both b and s2 carry the name, but only s2 also has the label.
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES,
                     {Node::name() == u"b", Special::label() == u"y"}),
              (Hits{s2}));
}

TEST_F(QueryTest, TermsCombine) {
    auto named = [](char16_t const* n) {
        return Node::name() == n;
    };
    // a matches by name and b by colour; c is Green and matches neither side.
    EXPECT_EQ(select(Node::metaClass(), EXACT, {named(u"a") || Node::color() == Color::Blue}),
              (Hits{a, b}));
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {!named(u"b") && !named(u"s1")}),
              (Hits{a, c}));
}

TEST_F(QueryTest, ATermOverAPropertyTheClassLacksMatchesNothingThere) {
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {Special::label() == u"x"}), (Hits{s1}));
    // The inequality does not select a, b or c: they have no label to compare, so lacking the
    // property is not the same as differing from "x".
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {Special::label() != u"x"}), (Hits{s2}));
}

TEST_F(QueryTest, LinkTermsSeeTheContainedElements) {
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {Node::children().refersTo(c)}),
              (Hits{a}));
    EXPECT_EQ(select(Node::metaClass(), EXACT, {Node::children().isEmpty()}), (Hits{b, c}));
    c->destroy();
    EXPECT_TRUE(select(Node::metaClass(), WITH_SUBCLASSES, {Node::children().refersTo(c)}).empty());
    // With its only child destroyed, a now counts as empty, while c has itself dropped out of the
    // results.
    EXPECT_EQ(select(Node::metaClass(), EXACT, {Node::children().isEmpty()}), (Hits{a, b}));
}

TEST_F(QueryTest, DestroyedElementsAreNotSelected) {
    b->destroy();
    EXPECT_EQ(select(Node::metaClass(), WITH_SUBCLASSES, {Node::name() == u"b"}), (Hits{s2}));
}

TEST_F(QueryTest, ConstrainablesBindTermsToOneQuery) {
    Query q(model, Node::metaClass(), WITH_SUBCLASSES);
    Node::Constrainables node(q, Node::metaClass(), WITH_SUBCLASSES);
    EXPECT_EQ(&node.getQuery(), &q);
    EXPECT_EQ(&node.name.getAttachment().getOwner(), &node);
    EXPECT_EQ(node.name.getProperty(), TreePackage::getInstance().nodeName);
    q.where(node.color == Color::Red);
    q.where(!(node.name == u"s1"));
    // a, s1 and s2 are Red, the Specials because they were given no colour; the negated name then
    // removes s1.
    EXPECT_EQ(q.execute(), (Hits{a, s2}));
}

// The error is raised while the query is being constructed, before any term or execute().
TEST_F(QueryTest, AQueryNeedsAModelAndAClass) {
    EXPECT_EQ(raised([&] { Query q(okf::zero::Model(), Node::metaClass(), EXACT); }).key,
              "InvalidValue");
    EXPECT_EQ(raised([&] { Query q(model, okf::zero::meta::Class(), EXACT); }).key, "InvalidValue");
}

}  // namespace
