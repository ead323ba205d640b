// Proxies: resolution in the holder's model and its constellation, unresolved proxies.
#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

using ProxyTest = CoreTest;

Node proxyIn(Model const& model, boost::uuids::uuid const& id) {
    Transaction tx = model->beginTransaction(false);
    Node proxy(new Node::Impl(model, boost::uuids::uuid()));
    // Has to come before notifyCreated, so that the element is already a proxy with its final
    // identity when the model hears of it. The nil identifier given to the constructor is just a
    // placeholder until then.
    proxy->makeProxy(id);
    proxy->notifyCreated();
    tx.commit();
    return proxy;
}

TEST_F(ProxyTest, AProxyResolvesToTheElementOfItsIdentityInTheConstellation) {
    ModelConstellation group;
    // Both models join the same group. This is what lets home find an element that lives in other.
    Model home = newModel(group), other = newModel(group);
    Node target = Node::create(other);
    Node holder = Node::create(home);
    Node proxy = proxyIn(home, target->identifier());
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy);  // alive
    EXPECT_TRUE(home->getTopLevelElements() ==
                std::vector<ModelElement>{holder});  // never top-level
    // The proxy is missing from the top-level list but still counts in the size, next to holder.
    EXPECT_EQ(home->size(), 2u);

    holder->setLink(proxy);
    EXPECT_EQ(holder->basicGetLink(), proxy);
    // Gives the same answer as a real resolution but leaves the stored link alone, which the
    // basicGetLink check below confirms.
    EXPECT_EQ(home->peekResolveProxy(holder.get(), proxy), target);
    EXPECT_EQ(holder->basicGetLink(), proxy);  // peeking changes nothing
    EXPECT_EQ(holder->getLink(), target);      // reading resolves and replaces
    EXPECT_EQ(holder->basicGetLink(), target);
}

TEST_F(ProxyTest, TheHoldersOwnModelComesFirst) {
    ModelConstellation group;
    Model home = newModel(group), other = newModel(group);
    Node local = Node::create(home);
    // Now two live elements carry the identity, one in each model, so the result depends on the
    // search order alone. The returned handle can be dropped because the model keeps the element.
    Node::create(other, local->identifier());
    Node proxy = proxyIn(home, local->identifier());
    // A null holder is accepted, so a proxy can be resolved without naming the element that refers
    // to it.
    EXPECT_EQ(home->resolveProxy(nullptr, proxy), local);
}

TEST_F(ProxyTest, AnUnresolvedProxyStaysAndCannotBeModified) {
    Model home = newModel(), elsewhere = newModel();  // two constellations
    Node target = Node::create(elsewhere);
    Node holder = Node::create(home);
    Node proxy = proxyIn(home, target->identifier());
    holder->setLink(proxy);
    // With nothing to resolve to, getLink hands out the proxy itself and not null. Callers have to
    // expect a proxy here.
    EXPECT_EQ(holder->getLink(), proxy);
    EXPECT_EQ(home->resolveProxy(holder.get(), proxy), proxy);
    EXPECT_EQ(thrownKey([&] { proxy->setName(u"x"); }), "CannotModifyProxy");
    // The argument is created in home before push_back runs, so it stays there as a top-level
    // element after the refusal.
    EXPECT_EQ(thrownKey([&] { proxy->children().push_back(Node::create(home)); }),
              "CannotModifyProxy");
    EXPECT_TRUE(home->findElement(target->identifier()).isNull());  // proxies are not found
    // A non-proxy handle resolves to itself.
    EXPECT_EQ(home->resolveProxy(holder.get(), holder), holder);
}

TEST_F(ProxyTest, SequenceEntriesResolveOnAccessOnly) {
    ModelConstellation group;
    Model home = newModel(group), other = newModel(group);
    Node target = Node::create(other);
    Node owner = Node::create(home);
    Node proxy = proxyIn(home, target->identifier());
    owner->children().push_back(proxy);
    // Three reads in a fixed order: basicGet shows the raw entry, get resolves it and writes the
    // target into the list, and the second basicGet sees that replacement. Swapping them would
    // make the first check fail.
    EXPECT_EQ(owner->children().basicGet(0), proxy);
    EXPECT_EQ(owner->children().get(0), target);
    EXPECT_EQ(owner->children().basicGet(0), target);
}

TEST_F(ProxyTest, ProxiesMadeInAnUndoneTransactionGo) {
    Model home = newModel();
    Node proxy;
    try {
        Transaction tx = home->beginTransaction(false);
        // proxyIn commits its own transaction, but that one is nested in tx and is undone with it.
        // The handle survives outside the block and turns false.
        proxy = proxyIn(home, ElementImpl::generateNewUuid());
        throw std::runtime_error("fail");
    } catch (std::runtime_error const&) {}
    EXPECT_FALSE(proxy);
    EXPECT_EQ(home->size(), 0u);
}

TEST_F(ProxyTest, CreateProxyBuildsThroughTheClassFactoryAndReusesTheProxy) {
    Model home = newModel();
    auto const id = ElementImpl::generateNewUuid();
    ModelElement proxy = home->createProxy(Node::metaClass(), id);
    ASSERT_FALSE(proxy.isNull());
    EXPECT_TRUE(proxy->isProxy());
    EXPECT_TRUE(proxy);
    EXPECT_EQ(proxy->identifier(), id);
    EXPECT_EQ(proxy->proxyId().identifier(), id);
    EXPECT_EQ(proxy->getMetaClass(), Node::metaClass());
    // Asking again for the same class and identity returns the existing proxy, so the model still
    // has a size of 1.
    EXPECT_EQ(home->createProxy(Node::metaClass(), id), proxy);
    EXPECT_EQ(home->size(), 1u);
    EXPECT_EQ(home->resolveProxy(nullptr, proxy), proxy);

    // A proxy does not occupy its identity: this creation succeeds, whereas a second real element
    // with the same identifier would be refused as a duplicate.
    Node real = Node::create(home, id);  // the element it stands for arrives later
    EXPECT_EQ(home->resolveProxy(nullptr, proxy), real);
    EXPECT_EQ(thrownKey([&] {
                  // Uses a fresh identity so that a proxy from an earlier call cannot be returned,
                  // and a new one would have to be built.
                  home->createProxy(ModelElement::metaClass(), ElementImpl::generateNewUuid());
              }),
              "NoSuchType");  // the root class has no builder
}

}  // namespace
}  // namespace test
