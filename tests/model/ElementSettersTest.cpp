// The element setters: what each announces, the unchanged value, proxies, and the bookkeeping
// of containment links.
#include "ElementTestSupport.hpp"

namespace {

using namespace element_test;

/// One setter of one class: `prepare` makes the element (and whatever the new value needs) and
/// returns the change; `index` is what the change must announce.
struct SetterCase {
    char const* name;
    int index;
    // Does all the setup itself, so that by the time the tests start recording or freeze the
    // model, the change it hands back performs nothing but the one setter call.
    std::function<oz::ModelElement(oz::Model const&, std::function<void()>&)> prepare;
};

// A change has to assign something other than what a new element starts with, or its first call
// would already be a no-op. Calling it again must assign an equal value, so the closures use
// constants or elements made beforehand. They capture handles by copy because they outlive the
// locals of `prepare`.
std::vector<SetterCase> setterCases() {
    using Change = std::function<void()>;
    return {
        {"FilterManager.fileName", 1,
         [](oz::Model const& m, Change& change) {
             vf::FilterManager e = vf::FilterManager::create(m, nil());
             change = [e] {
                 e->setFileName(u"filters.xml");
             };
             return e;
         }},
        {"VantorFilterManager.fileName", 1,
         [](oz::Model const& m, Change& change) {
             // The inherited property keeps the index it has on the base class, 1, while
             // `modelName`, added by the derived class, has 3: a derived class continues the
             // numbering instead of restarting it.
             vf::VantorFilterManager e = vf::VantorFilterManager::create(m, nil());
             change = [e] {
                 e->setFileName(u"filters.xml");
             };
             return e;
         }},
        {"VantorFilterManager.modelName", 3,
         [](oz::Model const& m, Change& change) {
             vf::VantorFilterManager e = vf::VantorFilterManager::create(m, nil());
             change = [e] {
                 e->setModelName(u"model");
             };
             return e;
         }},
        {"FilterSpecification.mode", 3,
         [](oz::Model const& m, Change& change) {
             vf::FilterSpecification e = vf::FilterSpecification::create(m, nil());
             change = [e] {
                 e->setMode(vf::FilterMode::Exclude);
             };
             return e;
         }},
        {"VantorFilterSpecification.mode", 3,
         [](oz::Model const& m, Change& change) {
             vf::VantorFilterSpecification e = vf::VantorFilterSpecification::create(m, nil());
             change = [e] {
                 e->setMode(vf::FilterMode::Exclude);
             };
             return e;
         }},
        {"FilterSpecification.filteredItem", 1,
         [](oz::Model const& m, Change& change) {
             vf::FilterSpecification e = vf::FilterSpecification::create(m, nil());
             // Made here and not inside the change: the second call must pass the very same item,
             // and the item's own setup must be over before recording starts.
             vf::IFilter item = newItem(m);
             change = [e, item] {
                 e->setFilteredItem(item);
             };
             return e;
         }},
        {"FilterSpecification.metadata", 2,
         [](oz::Model const& m, Change& change) {
             vf::FilterSpecification e = vf::FilterSpecification::create(m, nil());
             vf::Metadata metadata = vf::Metadata::create(m, nil());
             change = [e, metadata] {
                 e->setMetadata(metadata);
             };
             return e;
         }},
        {"FilterResult.status", 1,
         [](oz::Model const& m, Change& change) {
             vf::FilterResult e = vf::FilterResult::create(m, nil());
             change = [e] {
                 e->setStatus(true);
             };
             return e;
         }},
        {"FilterResult.data", 2,
         [](oz::Model const& m, Change& change) {
             vf::FilterResult e = vf::FilterResult::create(m, nil());
             change = [e] {
                 e->setData(u"m:12");
             };
             return e;
         }},
        {"FilterResult.specification", 3,
         [](oz::Model const& m, Change& change) {
             vf::FilterResult e = vf::FilterResult::create(m, nil());
             // The target of a plain reference, so the result does not become its container,
             // unlike the item and metadata cases above.
             vf::FilterSpecification specification = vf::FilterSpecification::create(m, nil());
             change = [e, specification] {
                 e->setSpecification(specification);
             };
             return e;
         }},
        {"Metadata.summary", 1,
         [](oz::Model const& m, Change& change) {
             vf::Metadata e = vf::Metadata::create(m, nil());
             change = [e] {
                 e->setSummary(u"reason");
             };
             return e;
         }},
        {"Metadata.user", 2,
         [](oz::Model const& m, Change& change) {
             vf::Metadata e = vf::Metadata::create(m, nil());
             change = [e] {
                 e->setUser(u"someone");
             };
             return e;
         }},
        {"Metadata.description", 3,
         [](oz::Model const& m, Change& change) {
             vf::Metadata e = vf::Metadata::create(m, nil());
             change = [e] {
                 e->setDescription(u"why");
             };
             return e;
         }},
        {"Metadata.timeStamp", 4,
         [](oz::Model const& m, Change& change) {
             vf::Metadata e = vf::Metadata::create(m, nil());
             change = [e] {
                 // Differs from epoch(), which the proxy test below takes as the value of an unset
                 // time stamp.
                 e->setTimeStamp(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 1)));
             };
             return e;
         }},
    };
}

using ElementSetters = ElementTest;

// The cases share one model, but each iteration has its own element and recorder, so the counts
// start at zero. For Metadata.timeStamp the first call must leave one change set with index 4, and
// the second must leave the total at one.
TEST_F(ElementSetters, EachSetterAnnouncesItsIndexOnceAndNothingForTheSameValue) {
    for (SetterCase const& c : setterCases()) {
        SCOPED_TRACE(c.name);
        std::function<void()> change;
        oz::ModelElement element = c.prepare(model, change);
        // Registered after `prepare`, so commits made while setting up the elements are not
        // counted.
        Recorder recorder(model);

        change();
        ASSERT_EQ(recorder.sets.size(), 1u) << "one transaction of its own";
        // Looks at this element alone, so a change reported for another element in the same set,
        // such as a child, would not disturb the comparison.
        EXPECT_EQ(recorder.indicesOf(element), std::vector<int>{c.index});

        change();
        EXPECT_EQ(recorder.sets.size(), 1u) << "the same value opens no transaction";
    }
}

TEST_F(ElementSetters, TheValueAnElementHasOpensNoTransactionEvenOnAFrozenModel) {
    // A frozen model refuses every transaction, so a setter that opened one for a value that
    // did not change would raise here.
    for (SetterCase const& c : setterCases()) {
        SCOPED_TRACE(c.name);
        std::function<void()> change;
        // The returned handle is dropped; the closure holds its own copy, and the element is
        // reached through that below.
        c.prepare(model, change);
        {
            // The inner block bounds the freeze, because the real change that follows needs a
            // model that accepts transactions again.
            oz::Model::Freezer const freezer(model);
            EXPECT_EQ(thrown(change).first, "ModelFrozen") << "a real change needs a transaction";
        }
        change();
        // Lasts until the end of the iteration, so the model is usable again when the next case
        // creates its elements.
        oz::Model::Freezer const freezer(model);
        EXPECT_EQ(thrown(change).first, "") << "the same value again";
    }
}

TEST_F(ElementSetters, SettersJoinAnOpenTransaction) {
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    Recorder recorder(model);
    {
        oz::Transaction tx = model->beginTransaction(false);
        metadata->setSummary(u"a");
        metadata->setSummary(u"b");
        metadata->setUser(u"u");
        // Listeners hear of changes at commit, so three completed setter calls have reported
        // nothing yet.
        EXPECT_TRUE(recorder.sets.empty());
        tx.commit();
    }
    ASSERT_EQ(recorder.sets.size(), 1u);
    // Three calls give two entries: both writes of the summary (1) merge into one, and the user
    // (2) is the other.
    EXPECT_EQ(recorder.indicesOf(metadata), (std::vector<int>{1, 2}));
    // The summary goes from empty to "a" to "b"; the report holds the value from before the
    // transaction, not the intermediate "a".
    EXPECT_EQ(recorder.oldValue(metadata, 1)->getValue<std::u16string>(), u"")
        << "the first old value is kept";
}

// Passing the current value makes the order of checks visible: a setter that compared values
// before testing for a proxy would return quietly, and `thrown` would give an empty key.
TEST_F(ElementSetters, AProxyRefusesEverySetterEvenWithTheValueItHas) {
    // The proxies stand for elements elsewhere; each setter is given the value the proxy has.
    vf::FilterManager manager =
        newProxy<vf::FilterManager>(model, oz::ElementImpl::generateNewUuid());
    vf::VantorFilterManager vantorManager =
        newProxy<vf::VantorFilterManager>(model, oz::ElementImpl::generateNewUuid());
    vf::VantorFilterSpecification specification =
        newProxy<vf::VantorFilterSpecification>(model, oz::ElementImpl::generateNewUuid());
    vf::FilterResult result = newProxy<vf::FilterResult>(model, oz::ElementImpl::generateNewUuid());
    vf::Metadata metadata = newProxy<vf::Metadata>(model, oz::ElementImpl::generateNewUuid());
    // Stops the test if the handle is empty or not a proxy, since the refusals below would then
    // prove nothing.
    ASSERT_TRUE(manager && manager->isProxy());

    struct Case {
        char const* name;
        std::function<void()> set;
    };
    // Capturing by reference is enough here, unlike in setterCases(), because the handles and the
    // closures live in the same scope.
    Case const cases[] = {
        {"fileName",
         [&] {
             manager->setFileName(u"");
         }},
        {"modelName",
         [&] {
             vantorManager->setModelName(u"");
         }},
        {"mode",
         [&] {
             specification->setMode(vf::FilterMode::Justify);
         }},
        {"filteredItem",
         [&] {
             specification->setFilteredItem(vf::IFilter());
         }},
        {"metadata",
         [&] {
             specification->setMetadata(vf::Metadata());
         }},
        {"status",
         [&] {
             result->setStatus(false);
         }},
        {"data",
         [&] {
             result->setData(u"");
         }},
        {"specification",
         [&] {
             result->setSpecification(vf::FilterSpecification());
         }},
        {"summary",
         [&] {
             metadata->setSummary(u"");
         }},
        {"user",
         [&] {
             metadata->setUser(u"");
         }},
        {"description",
         [&] {
             metadata->setDescription(u"");
         }},
        {"timeStamp",
         [&] {
             metadata->setTimeStamp(epoch());
         }},
        {"getFilters",
         [&] {
             // Even reading the filters is refused on a proxy, in contrast to the check list at
             // the end of this test.
             manager->getFilters();
         }},
        {"getFiltersMutable",
         [&] {
             vantorManager->getFiltersMutable();
         }},
    };
    Recorder recorder(model);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the key and the text argument together; the empty second part means that the
        // error names no text.
        EXPECT_EQ(thrown(c.set),
                  std::make_pair(std::string("CannotModifyProxy"), std::u16string()));
    }
    EXPECT_TRUE(recorder.sets.empty());

    // A proxy specification's check list is readable: it is empty until the proxy resolves.
    EXPECT_EQ(thrown([&] { specification->getChecks(); }).first, "");
    EXPECT_TRUE(specification->getChecks().empty());
}

TEST_F(ElementSetters, ReplacingAContainedChildUncontainsTheOldOneWithoutDestroyingIt) {
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::IFilter first = newItem(model, u"m:1");
    vf::IFilter second = newItem(model, u"m:2");
    specification->setFilteredItem(first);
    EXPECT_EQ(first->getContainer(), specification.get());
    // Three elements exist, but the first item left the top level when the specification took it:
    // 3 - 1 = 2.
    EXPECT_EQ(model->getTopLevelElements().size(), 2u) << "the specification and the second item";

    Recorder recorder(model);
    specification->setFilteredItem(first);
    EXPECT_TRUE(recorder.sets.empty()) << "the item it already contains";

    // One call has to move two links: the old item loses its container and the new one gains it.
    specification->setFilteredItem(second);
    EXPECT_EQ(specification->getFilteredItem(), second);
    EXPECT_EQ(second->getContainer(), specification.get());
    EXPECT_EQ(first->getContainer(), nullptr);
    EXPECT_TRUE(first) << "still alive, now top-level";
    EXPECT_EQ(recorder.indicesOf(specification), std::vector<int>{1});

    specification->setFilteredItem(vf::IFilter());
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_EQ(second->getContainer(), nullptr);
    // The recorder has been listening since before the replacement, so the list accumulates: one
    // entry for first to second, one for second to null.
    EXPECT_EQ(recorder.indicesOf(specification), (std::vector<int>{1, 1}));
    // `oldValue` searches from the oldest set and returns the first match, so this is the item
    // displaced by the replacement, not the second one, which the clearing displaced.
    EXPECT_EQ(recorder.oldValue(specification, 1)->getValue<oz::ModelElement>(), first);
}

TEST_F(ElementSetters, AContainedChildOfAnotherModelIsRefusedBeforeAnyTransaction) {
    oz::Model other = newModel();
    vf::FilterSpecification specification = vf::FilterSpecification::create(model, nil());
    vf::Metadata foreign = vf::Metadata::create(other, nil());
    Recorder recorder(model);
    EXPECT_EQ(thrown([&] { specification->setMetadata(foreign); }).first, "IncompatibleModel");
    EXPECT_FALSE(specification->hasMetadata());
    EXPECT_TRUE(recorder.sets.empty());

    // On a frozen model any transaction would raise "ModelFrozen": the model check must come
    // first. A dead element is refused by the same check, also as a plain reference.
    vf::IFilter const foreignItem = newItem(other);
    // Created in the same model as `local` below, so its refusal comes from its being destroyed,
    // not from a foreign model. It must be destroyed before the freeze, as that changes the model.
    vf::FilterSpecification const dead = vf::FilterSpecification::create(model, nil());
    dead->destroy();
    vf::FilterResult const local = vf::FilterResult::create(model, nil());
    struct Case {
        char const* name;
        std::function<void()> set;
    };
    Case const cases[] = {
        {"metadata",
         [&] {
             specification->setMetadata(foreign);
         }},
        {"filteredItem",
         [&] {
             specification->setFilteredItem(foreignItem);
         }},
        {"specification",
         [&] {
             local->setSpecification(dead);
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        oz::Model::Freezer const freezer(model);
        EXPECT_EQ(thrown(c.set).first, "IncompatibleModel");
    }
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_FALSE(local->hasSpecification());

    // A plain reference may cross models: results live in a transient model of their own.
    vf::FilterResult result = vf::FilterResult::create(other, nil());
    // The result belongs to the other model and the specification to this one. The call succeeds
    // because this setter asks for a live target, not for one in its own model.
    result->setSpecification(specification);
    EXPECT_EQ(result->getSpecification(), specification);
    EXPECT_EQ(specification->getContainer(), nullptr) << "a reference never contains";
}

}  // namespace
