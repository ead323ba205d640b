// The hooks the framework calls on the six classes: destruction, inverse links, proxies,
// disassociation and invalidation; and the link getters' rule for destroyed elements.
#include "ElementTestSupport.hpp"

#include <algorithm>

namespace {

using namespace element_test;

using ElementHooks = ElementTest;

// Makes a specification that owns an item and a metadata, three elements in all. Tests call it
// before they create their Recorder, so these steps don't show up in the recorded sets.
vf::VantorFilterSpecification newSpecification(oz::Model const& model, std::u16string const& id) {
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    specification->setFilteredItem(newItem(model, id));
    specification->setMetadata(vf::Metadata::create(model, nil()));
    return specification;
}

TEST_F(ElementHooks, DestroyingAManagerDestroysWhatItOwnsChildrenFirst) {
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::VantorFilterSpecification s1 = newSpecification(model, u"m:1");
    vf::VantorFilterSpecification s2 = newSpecification(model, u"m:2");
    manager->getFiltersMutable().add(s1);
    manager->getFiltersMutable().add(s2);
    // Collected before the destruction, while the getters still lead to the children. The handles
    // stay comparable afterwards, which is what the check of the recorded order relies on.
    std::vector<oz::ModelElement> const expectedOrder = {s1->getFilteredItem(),
                                                         s1->getMetadata(),
                                                         s1,
                                                         s2->getFilteredItem(),
                                                         s2->getMetadata(),
                                                         s2,
                                                         manager};

    Recorder recorder(model);
    manager->destroy();
    ASSERT_EQ(recorder.sets.size(), 1u);
    EXPECT_EQ(recorder.sets[0].destroyed, expectedOrder)
        << "each specification's item before its metadata, the owner last";
    // A handle turns false once its element is destroyed, even though it still refers to it.
    for (oz::ModelElement const& e : expectedOrder)
        EXPECT_FALSE(e);
    // All seven elements have left the model: two specifications with two children each, and the
    // manager.
    EXPECT_EQ(model->size(), 0u);
}

TEST_F(ElementHooks, DestroyingASpecificationLeavesItsManagersList) {
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::VantorFilterSpecification s1 = newSpecification(model, u"m:1");
    vf::VantorFilterSpecification s2 = newSpecification(model, u"m:2");
    manager->getFiltersMutable().add(s1);
    manager->getFiltersMutable().add(s2);
    Recorder recorder(model);
    // The specification is destroyed on its own, so the surviving manager has to be told. Its list
    // loses the entry and reports the change under index 2.
    s1->destroy();
    EXPECT_EQ(manager->getFilters().basicElements(), std::vector<oz::ModelElement>{s2});
    EXPECT_EQ(recorder.indicesOf(manager), std::vector<int>{2});
    // The old list still names s1, already destroyed, at its former place in front of s2.
    EXPECT_EQ(recorder.oldValue(manager, 2)->elements(), (std::vector<oz::ModelElement>{s1, s2}));
}

TEST_F(ElementHooks, InverseOperationsKeepTheOtherSideInStep) {
    MetaPackageVantor_filter& p = package();
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    vf::IFilter item = newItem(model);
    Recorder recorder(model);
    {
        oz::Transaction tx = model->beginTransaction(false);
        // Calls by hand what runs when the opposite end of a link changes. The property says which
        // link is meant, since one element can hold several, and only this side is updated.
        manager->inverseAdd(specification, p.prop_FilterManager_filters);
        specification->inverseAdd(item, p.prop_FilterSpecification_filteredItem);
        specification->inverseAdd(metadata, p.prop_FilterSpecification_metadata);
        result->inverseAdd(specification, p.prop_FilterResult_specification);
        tx.commit();
    }
    EXPECT_EQ(manager->getFilters().basicElements(), std::vector<oz::ModelElement>{specification});
    EXPECT_EQ(specification->getMetadata(), metadata);
    EXPECT_EQ(specification->getFilteredItem(), item);
    EXPECT_EQ(result->getSpecification(), specification);
    EXPECT_EQ(recorder.indicesOf(manager), std::vector<int>{2});
    // Indices 1 and 2 are the item and the metadata. Mode, at index 3, was not involved and must
    // not appear.
    EXPECT_EQ(recorder.indicesOf(specification), (std::vector<int>{1, 2}));
    EXPECT_EQ(recorder.indicesOf(result), std::vector<int>{3});

    // Starts the record afresh, so that the checks after the removal don't pick up the additions.
    recorder.sets.clear();
    {
        oz::Transaction tx = model->beginTransaction(false);
        manager->inverseRemove(specification, p.prop_FilterManager_filters);
        specification->inverseRemove(item, p.prop_FilterSpecification_filteredItem);
        specification->inverseRemove(metadata, p.prop_FilterSpecification_metadata);
        result->inverseRemove(specification, p.prop_FilterResult_specification);
        tx.commit();
    }
    // The entry is really gone, although the manager reports nothing below. Whoever calls
    // inverseRemove on filters can't count on it to announce the change; the single links do
    // announce theirs.
    EXPECT_TRUE(manager->getFilters().empty());
    EXPECT_FALSE(specification->hasMetadata());
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_FALSE(result->hasSpecification());
    EXPECT_EQ(recorder.indicesOf(manager), std::vector<int>{})
        << "removal from filters announces nothing of its own";
    EXPECT_EQ(recorder.indicesOf(specification), (std::vector<int>{1, 2}));
    EXPECT_EQ(recorder.indicesOf(result), std::vector<int>{3});
}

TEST_F(ElementHooks, AnElementOfTheWrongClassIsRefusedBeforeAnythingIsAnnounced) {
    MetaPackageVantor_filter& p = package();
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    vf::IFilter item = newItem(model);
    struct Case {
        char const* name;
        // The element whose inverseAdd is called and whose announcements are then checked.
        oz::ModelElement holder;
        ozm::Property const& property;
        // An element of this model whose class doesn't fit the property, so that only the class
        // can be the reason for the refusal.
        oz::ModelElement wrong;
        // Stores a new value without announcing it: recorded only when an announcement came
        // before it in the same transaction.
        std::function<void()> storeQuietly;
    };
    // The lambdas refer to the locals above, which is fine because they run within this function.
    // The first two cases share one specification but use different links of it.
    Case const cases[] = {
        {"filteredItem", specification, p.prop_FilterSpecification_filteredItem, metadata,
         [&] {
             specification->basicSetFilteredItem(item);
         }},
        {"metadata", specification, p.prop_FilterSpecification_metadata, item,
         [&] {
             specification->basicSetMetadata(metadata);
         }},
        {"specification", result, p.prop_FilterResult_specification, metadata,
         [&] {
             result->basicSetSpecification(specification);
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder(model);
        {
            oz::Transaction tx = model->beginTransaction(false);
            EXPECT_EQ(thrown([&] { c.holder->inverseAdd(c.wrong, c.property); }).first,
                      "CannotCastIncompatibleTypes");
            // Makes a premature announcement visible. Had inverseAdd announced the change before
            // its cast failed, the commit would now find a different value and report the index.
            // If the cast comes first, this store stays silent and the list of indices is empty.
            c.storeQuietly();
            tx.commit();
        }
        EXPECT_EQ(recorder.indicesOf(c.holder), std::vector<int>{});
    }
    // The quiet stores remain in place after the loop. They are released here with the basic
    // operations, which announce nothing either.
    specification->basicDisassociateAll();
    result->basicDisassociateAll();
}

TEST_F(ElementHooks, DestroyingAManagerLeavesTheProxiesInItsListAlone) {
    // Both models are created in one constellation, so that a proxy in the first can stand for an
    // element in the second. The fixture's own model is replaced before anything is created in it.
    oz::ModelConstellation const constellation;
    model = newModel(constellation);
    oz::Model elsewhere = newModel(constellation);
    vf::FilterSpecification real = vf::FilterSpecification::create(elsewhere, nil());
    // Carries the identifier of the real element; that is the only connection between the two.
    vf::FilterSpecification proxy = newProxy<vf::FilterSpecification>(model, real->identifier());
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::FilterSpecification owned = vf::FilterSpecification::create(model, nil());
    manager->getFiltersMutable().add(owned);
    // Listed without being contained, as the framework lists a reference it has yet to resolve.
    manager->getFiltersMutable()._basicAdd(proxy);
    Recorder recorder(model);
    manager->destroy();
    ASSERT_EQ(recorder.sets.size(), 1u);
    // The list held two entries, but only the owned one goes down with the manager. Destroying
    // through the proxy would reach into another model.
    EXPECT_EQ(recorder.sets[0].destroyed, (std::vector<oz::ModelElement>{owned, manager}))
        << "a proxy stands for an element elsewhere";
    EXPECT_TRUE(proxy);
    EXPECT_TRUE(real);
}

TEST_F(ElementHooks, DisassociatingClearsOnlyAResultsReference) {
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    manager->getFiltersMutable().add(specification);
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    result->setSpecification(specification);
    Recorder recorder(model);
    {
        oz::Transaction tx = model->beginTransaction(false);
        // Called on all three classes within one transaction. The manager's list and the
        // specification's place in it must survive; only the result's link is a mere reference
        // that has to be dropped.
        manager->disassociateIncoming();
        specification->disassociateIncoming();
        result->disassociateIncoming();
        tx.commit();
    }
    EXPECT_FALSE(result->hasSpecification());
    ASSERT_EQ(recorder.sets.size(), 1u);
    EXPECT_EQ(recorder.indicesOf(result), std::vector<int>{3}) << "through the full setter";
    EXPECT_EQ(recorder.sets[0].changes.size(), 1u) << "the others do nothing";
    EXPECT_EQ(manager->getFilters().size(), 1u);

    // A result that is destroyed lets go of its specification on the way.
    result->setSpecification(specification);
    // Destruction takes the same way out: the link is released first, and the specification, which
    // the result never owned, lives on.
    result->destroy();
    EXPECT_FALSE(result->hasSpecification());
    EXPECT_TRUE(specification);
}

TEST_F(ElementHooks, ConvertingReferencesToProxiesDropsTheResultsReference) {
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    result->setSpecification(specification);
    boost::optional<oz::ProxyId> proxyId = oz::ProxyId(specification->identifier());
    // Called once with true and an identifier and once with false and none. The outcome is the
    // same: the reference is dropped, not exchanged for a proxy.
    result->convertReferencesToProxies(true, proxyId);
    EXPECT_FALSE(result->hasSpecification());
    // Tells an empty handle from one that refers to a dead element; both are false, but only the
    // empty one is null.
    EXPECT_TRUE(result->getSpecification().isNull());
    ASSERT_TRUE(proxyId) << "the arguments are left untouched";
    EXPECT_EQ(proxyId->identifier(), specification->identifier());

    boost::optional<oz::ProxyId> none;
    // The first call cleared the link, so it has to be set again for the second to have something
    // to drop.
    result->setSpecification(specification);
    result->convertReferencesToProxies(false, none);
    EXPECT_FALSE(result->hasSpecification());
    EXPECT_FALSE(none);
}

TEST_F(ElementHooks, ABasicDisassociationLetsGoOfEveryLink) {
    vf::FilterManager manager = vf::FilterManager::create(model, nil());
    vf::VantorFilterSpecification specification = newSpecification(model, u"m:1");
    manager->getFiltersMutable().add(specification);
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    result->setSpecification(specification);
    Recorder recorder(model);
    // Only links are cut here: neither the specification nor its children are destroyed. Unlike
    // disassociateIncoming, the basic form also empties containments and lists.
    manager->basicDisassociateAll();
    specification->basicDisassociateAll();
    result->basicDisassociateAll();
    EXPECT_TRUE(manager->getFilters().empty());
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_FALSE(specification->hasMetadata());
    EXPECT_FALSE(result->hasSpecification());
    EXPECT_TRUE(recorder.sets.empty()) << "basic operations announce nothing";
}

TEST_F(ElementHooks, AResultAnswersForItsProxyOnlyWhenItResolvesToTheElement) {
    MetaPackageVantor_filter& p = package();
    oz::ModelConstellation const constellation;
    model = newModel(constellation);
    oz::Model elsewhere = newModel(constellation);
    vf::FilterSpecification real = vf::FilterSpecification::create(elsewhere, nil());
    vf::FilterSpecification other = vf::FilterSpecification::create(elsewhere, nil());
    ozm::Property const& link = p.prop_FilterResult_specification;

    vf::FilterResult result = vf::FilterResult::create(model, nil());
    // The link points straight to an element of another model at first, so the answer needs no
    // proxy.
    result->setSpecification(real);
    EXPECT_TRUE(result->inverseContainsProxyTo(real, link)) << "the element itself";
    EXPECT_FALSE(result->inverseContainsProxyTo(other, link));

    vf::FilterSpecification proxy = newProxy<vf::FilterSpecification>(model, real->identifier());
    result->setSpecification(proxy);
    // The negative question is asked first. It must leave the proxy in the link, which the next
    // check confirms; after a positive answer the proxy is gone and this could no longer be
    // tested.
    EXPECT_FALSE(result->inverseContainsProxyTo(other, link));
    // NO_PROXY_RESOLVE reads the link as it is stored, so that looking at it doesn't itself swap
    // the proxy for its target.
    EXPECT_TRUE(
        result->getPropertyValue(link, Tag::NO_PROXY_RESOLVE).getValue<oz::ModelElement>() ==
        proxy);
    // Now the proxy does stand for the element asked about. The answer is true, and as a side
    // effect the link holds the real element from here on.
    EXPECT_TRUE(result->inverseContainsProxyTo(real, link));
    EXPECT_EQ(result->getPropertyValue(link, Tag::NO_PROXY_RESOLVE).getValue<oz::ModelElement>(),
              real)
        << "the resolved element replaced the proxy";

    result->setSpecification(vf::FilterSpecification());
    // With no link set there is nothing to compare, and the answer is plainly false.
    EXPECT_FALSE(result->inverseContainsProxyTo(real, link));
}

TEST_F(ElementHooks, ALinkToADestroyedElementIsKeptOnlyWithinItsModel) {
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::FilterResult sameModel = vf::FilterResult::create(model, nil());
    sameModel->setSpecification(specification);
    oz::Model transient = newModel();
    vf::FilterResult otherModel = vf::FilterResult::create(transient, nil());
    // The same target is linked from two results, one in its own model and one in another, so that
    // a single destruction shows both rules side by side.
    otherModel->setSpecification(specification);

    specification->destroy();
    // Within one model the getter hands out the dead element: the handle equals the old one but
    // tests false. Callers therefore can't take a non-null handle for a living element.
    vf::FilterSpecification const kept = sameModel->getSpecification();
    EXPECT_EQ(kept, specification) << "the dead element itself";
    EXPECT_FALSE(kept);
    EXPECT_FALSE(sameModel->hasSpecification());

    // Across models the getter gives a null handle instead, so no trace of the dead element gets
    // out.
    EXPECT_TRUE(otherModel->getSpecification().isNull());
    EXPECT_TRUE(
        otherModel
            ->getPropertyValue(package().prop_FilterResult_specification, Tag::NO_PROXY_RESOLVE)
            .getValue<oz::ModelElement>()
            .isNull())
        << "the link was cleared";
}

/// What the invalidation callback saw.
std::vector<std::pair<okf::zero::ElementImpl*, okf::zero::AbstractCollection*>> g_invalidated;
// The callback receives just the element and the list, with no place for a context, so it has to
// leave its findings in a global.
void recordInvalidation(okf::zero::ElementImpl* element, okf::zero::AbstractCollection* list) {
    g_invalidated.emplace_back(element, list);
}

TEST_F(ElementHooks, InvalidationReportsTheOwnedLists) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    // The addresses are taken while the lists exist. Afterwards they serve only as keys to look
    // for in the record and are never followed.
    oz::AbstractCollection* const filters = &manager->getFiltersMutable();
    oz::AbstractCollection* const checks = &specification->getChecksMutable();

    // The global outlives each test, so it is emptied before use.
    g_invalidated.clear();
    // Installed just before the model goes and taken out right after, so that elements ending at
    // other times don't add to the count.
    okf::zero::ElementImpl::m_callback = recordInvalidation;
    // Lets go of the fixture's handle, which ends the model. The element handles above remain, but
    // they don't keep it alive and turn false.
    model = oz::Model();  // the model goes: every element is invalidated
    okf::zero::ElementImpl::m_callback = nullptr;

    EXPECT_FALSE(manager);
    EXPECT_FALSE(metadata);
    auto const seen = [&](okf::zero::ElementImpl* e, okf::zero::AbstractCollection* c) {
        // Counts exact pairs, so a list reported under the wrong element or reported twice would
        // both show.
        return std::count(g_invalidated.begin(), g_invalidated.end(), std::make_pair(e, c));
    };
    EXPECT_EQ(seen(manager.get(), filters), 1);
    EXPECT_EQ(seen(specification.get(), checks), 1);
    // Three elements are invalidated but only two pairs arrive, one for each list; an element
    // without a list makes no call.
    EXPECT_EQ(g_invalidated.size(), 2u) << "metadata owns no list";
}

}  // namespace
