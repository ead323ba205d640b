// Change tracking: which changes a commit still reports once values came back (revertUnchanged),
// the old values it reports (getOldValue), and the storage the classes make for the framework.
#include "ElementTestSupport.hpp"

#include <algorithm>

namespace {

using namespace element_test;

using ElementChangeTracking = ElementTest;

/// One transaction that changes property `index` of an element and perhaps changes it back.
struct RevertCase {
    // Shown by SCOPED_TRACE, so a failure in the shared loop names its case.
    char const* name;
    // Index within the element's own class, counted on from the parent: fileName is 1 and filters
    // 2 on both managers, modelName is 3 on the derived one. The same number can mean another
    // property on another class.
    int index;
    // True expects the index exactly once in the commit, false expects it not at all.
    bool stillReported;
    // Builds the starting state and returns the element to watch. The change itself is handed out
    // through the second parameter, so that the loop can run it later, inside a transaction and
    // under a recorder.
    std::function<oz::ModelElement(oz::Model const&, std::function<void()>&)> prepare;
};

TEST_F(ElementChangeTracking, ValuesThatCameBackAreDroppedExceptForLongerLists) {
    using Change = std::function<void()>;
    // The change functions run after prepare has returned. They therefore capture their handles by
    // value; references to the locals of prepare would dangle by then.
    RevertCase const cases[] = {
        {"fileName changed and back", 1, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterManager e = vf::FilterManager::create(m, nil());
             e->setFileName(u"a.xml");
             change = [e] {
                 e->setFileName(u"b.xml");
                 e->setFileName(u"a.xml");
             };
             return e;
         }},
        {"modelName changed for good", 3, true,
         [](oz::Model const& m, Change& change) {
             vf::VantorFilterManager e = vf::VantorFilterManager::create(m, nil());
             change = [e] {
                 e->setModelName(u"m");
             };
             return e;
         }},
        {"one specification removed and added again", 2, false,
         [](oz::Model const& m, Change& change) {
             // Index 2 on a list with a single entry: the list passes through empty and ends as
             // [s], and no change is left to report.
             vf::FilterManager e = vf::FilterManager::create(m, nil());
             vf::FilterSpecification s = vf::FilterSpecification::create(m, nil());
             e->getFiltersMutable().add(s);
             change = [e, s] {
                 e->getFiltersMutable().remove(s);
                 e->getFiltersMutable().add(s);
             };
             return e;
         }},
        {"two specifications removed and added again in order", 2, true,
         [](oz::Model const& m, Change& change) {
             vf::FilterManager e = vf::FilterManager::create(m, nil());
             vf::FilterSpecification s1 = vf::FilterSpecification::create(m, nil());
             vf::FilterSpecification s2 = vf::FilterSpecification::create(m, nil());
             e->getFiltersMutable().add(s1);
             e->getFiltersMutable().add(s2);
             change = [e, s1, s2] {
                 // The list ends as [s1, s2], just as it began, and is still reported. From two
                 // entries on, putting everything back in order doesn't cancel the change.
                 e->getFiltersMutable().clear();
                 e->getFiltersMutable().add(s1);
                 e->getFiltersMutable().add(s2);
             };
             return e;
         }},
        {"empty filters filled and emptied again", 2, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterManager e = vf::FilterManager::create(m, nil());
             vf::FilterSpecification s = vf::FilterSpecification::create(m, nil());
             change = [e, s] {
                 // Starts and ends empty. Nothing was there to save, so the list counts as
                 // unchanged although an entry passed through it.
                 e->getFiltersMutable().add(s);
                 e->getFiltersMutable().remove(s);
             };
             return e;
         }},
        {"one check, a second appended and removed", 4, true,
         [](oz::Model const& m, Change& change) {
             vf::VantorFilterSpecification e = vf::VantorFilterSpecification::create(m, nil());
             e->getChecksMutable().push_back(u"A");
             change = [e] {
                 e->getChecksMutable().push_back(u"B");
                 // Index 1 is the B just appended: [A] becomes [A, B] and then [A] again. The
                 // change is reported nevertheless, unlike the case of a single specification in
                 // filters.
                 e->getChecksMutable().erase(1);
             };
             return e;
         }},
        {"no checks, one appended and removed", 4, false,
         [](oz::Model const& m, Change& change) {
             vf::VantorFilterSpecification e = vf::VantorFilterSpecification::create(m, nil());
             change = [e] {
                 e->getChecksMutable().push_back(u"A");
                 // The counterpart that starts empty: [] becomes [A] and then [] again, and the
                 // change is dropped.
                 e->getChecksMutable().erase(0);
             };
             return e;
         }},
        {"mode changed and back", 3, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterSpecification e = vf::FilterSpecification::create(m, nil());
             change = [e] {
                 e->setMode(vf::FilterMode::Exclude);
                 // Justify is the initial mode, which is why the setup doesn't set one.
                 e->setMode(vf::FilterMode::Justify);
             };
             return e;
         }},
        {"metadata replaced and put back", 2, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterSpecification e = vf::FilterSpecification::create(m, nil());
             vf::Metadata kept = vf::Metadata::create(m, nil());
             vf::Metadata other = vf::Metadata::create(m, nil());
             e->setMetadata(kept);
             change = [e, kept, other] {
                 e->setMetadata(other);
                 // Metadata is contained, so kept loses its place to other for a moment and gets
                 // it back. What counts is that the same element sits there at the end.
                 e->setMetadata(kept);
             };
             return e;
         }},
        {"specification set to another and back", 3, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterResult e = vf::FilterResult::create(m, nil());
             vf::FilterSpecification s1 = vf::FilterSpecification::create(m, nil());
             vf::FilterSpecification s2 = vf::FilterSpecification::create(m, nil());
             e->setSpecification(s1);
             change = [e, s1, s2] {
                 e->setSpecification(s2);
                 // This link is a plain reference, not a containment, but it follows the same
                 // rule: the same element at the end means no change.
                 e->setSpecification(s1);
             };
             return e;
         }},
        {"status changed and back", 1, false,
         [](oz::Model const& m, Change& change) {
             vf::FilterResult e = vf::FilterResult::create(m, nil());
             change = [e] {
                 e->setStatus(true);
                 e->setStatus(false);
             };
             return e;
         }},
        {"time stamp to not-a-date-time and back", 4, false,
         [](oz::Model const& m, Change& change) {
             vf::Metadata e = vf::Metadata::create(m, nil());
             change = [e] {
                 e->setTimeStamp(boost::posix_time::ptime());
                 // The epoch is the initial value. Passing through not-a-date-time must not leave
                 // a mark once the old time is back.
                 e->setTimeStamp(epoch());
             };
             return e;
         }},
    };
    for (RevertCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> change;
        // All cases share the fixture's model, so elements of earlier cases are still around.
        // Looking only at this element's indices keeps the cases apart.
        oz::ModelElement element = c.prepare(model, change);
        // Created after prepare, so the commits of the setup aren't recorded and only the
        // transaction below counts.
        Recorder recorder(model);
        {
            // Both halves of a change have to fall into one commit. With a commit after each
            // setter, going away and coming back would be two real changes.
            oz::Transaction tx = model->beginTransaction(false);
            change();
            tx.commit();
        }
        std::vector<int> const indices = recorder.indicesOf(element);
        // Counts only the index of the case, so that side effects on other properties of the
        // element don't matter, and so that a double report would fail as well.
        EXPECT_EQ(std::count(indices.begin(), indices.end(), c.index), c.stillReported ? 1 : 0);
    }
}

TEST_F(ElementChangeTracking, CommitsReportTheValueBeforeTheTransaction) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    manager->setFileName(u"a.xml");
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    specification->getChecksMutable().push_back(u"A");
    specification->setFilteredItem(newItem(model));
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    vf::FilterSpecification gone = vf::FilterSpecification::create(model, nil());
    // The link is set before the recorder exists, which makes gone the value to be reported as old
    // once the transaction moves the link elsewhere.
    result->setSpecification(gone);

    Recorder recorder(model);
    // Fetched while the item is still in place; the transaction empties the slot, and the old
    // value is compared with this handle.
    vf::IFilter const item = specification->getFilteredItem();
    {
        oz::Transaction tx = model->beginTransaction(false);
        manager->setFileName(u"b.xml");
        manager->getFiltersMutable().add(specification);
        specification->setMode(vf::FilterMode::Exclude);
        specification->getChecksMutable().push_back(u"B");
        // An empty handle clears the containment. The item itself lives on and can be looked up as
        // the old value.
        specification->setFilteredItem(vf::IFilter());
        metadata->setTimeStamp(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
        result->setSpecification(specification);
        // Destroyed in the same transaction that moved the link away from it, so at commit time
        // the old value refers to an element that is already dead.
        gone->destroy();
        tx.commit();
    }
    ASSERT_EQ(recorder.sets.size(), 1u);

    EXPECT_EQ(recorder.oldValue(manager, 1)->getValue<std::u16string>(), u"a.xml");
    std::shared_ptr<oz::Value> filters = recorder.oldValue(manager, 2);
    // The pointer must be checked before use. A list that was empty still has to be reported as a
    // collection of size 0 and not as a missing value.
    ASSERT_TRUE(filters);
    EXPECT_TRUE(filters->isCollection());
    EXPECT_EQ(filters->size(), 0u) << "the list was empty";

    std::shared_ptr<oz::Value> mode = recorder.oldValue(specification, 3);
    EXPECT_EQ(mode->getType(), package().prop_FilterSpecification_mode->getType());
    // Justify was never set by this test: the old value of an untouched property is its initial
    // one.
    EXPECT_EQ(mode->getValue<vf::FilterMode>(), vf::FilterMode::Justify);
    // Only the entry from before the transaction. The B appended inside it must not leak into the
    // saved list.
    EXPECT_EQ(recorder.oldValue(specification, 4)->strings(), std::vector<std::u16string>{u"A"});

    std::shared_ptr<oz::Value> oldItem = recorder.oldValue(specification, 1);
    EXPECT_EQ(oldItem->getValue<oz::ModelElement>(), item);
    EXPECT_EQ(oldItem->getType(), vf::BlockFilter::metaClass()) << "typed by the item's own class";

    EXPECT_EQ(recorder.oldValue(metadata, 4)->getValue<boost::posix_time::ptime>(), epoch());

    std::shared_ptr<oz::Value> oldSpecification = recorder.oldValue(result, 3);
    // Handles to destroyed elements can still be compared, so the identity of the old target
    // survives its destruction.
    EXPECT_EQ(oldSpecification->getValue<oz::ModelElement>(), gone) << "still held";
    EXPECT_EQ(oldSpecification->getType(), vf::FilterSpecification::metaClass())
        << "a destroyed element is typed by the declared class";
}

TEST_F(ElementChangeTracking, StorageChainsToTheParentAndSavesEmptyListsAsNone) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    vf::FilterManager plain = vf::FilterManager::create(model, nil());
    // Storage has one slot per property index including 0, so indices up to 3 make 4. The change
    // record counts the properties themselves: fileName, filters and modelName make 3. The plain
    // manager lacks modelName and has one less of each.
    EXPECT_EQ(manager->createStorage()->getCount(), 4u);
    EXPECT_EQ(manager->createChanges()->getCount(), 3u);
    EXPECT_EQ(plain->createStorage()->getCount(), 3u);
    EXPECT_EQ(plain->createChanges()->getCount(), 2u);

    std::unique_ptr<oz::ModelElement::Impl::Storage> storage = manager->createStorage();
    // Does by hand what happens during a transaction: copyValue saves the current value under its
    // index, and setChanged marks the index as holding one. The list is empty at this point.
    manager->copyValue(storage.get(), 2);
    storage->setChanged(2);
    ozm::Property const& filters = package().prop_FilterManager_filters;
    // This first request creates the saved list and keeps it in the storage; the second has to
    // return the same object, so that anyone holding the first sees no other.
    oz::Value const first = storage->getOldValue(filters, Tag::PUBLIC_ACCESS);
    oz::Value const second = storage->getOldValue(filters, Tag::PUBLIC_ACCESS);
    ASSERT_NE(first.getCollection(), nullptr);
    EXPECT_EQ(first.getCollection(), second.getCollection()) << "one saved list, made on demand";
    EXPECT_EQ(first.size(), 0u);
    // Clears the marks of values that equal the element's current ones. Filters is empty on both
    // sides and would be cleared too, had the two requests above not created a saved list.
    storage->revertUnchanged(manager.get());
    EXPECT_TRUE(storage->isChanged(2)) << "a saved list, even an empty one, counts as changed";

    // A clear bit, or a property of another class, is the parent's (finally the framework's).
    oz::Value const unsaved =
        storage->getOldValue(package().prop_VantorFilterManager_modelName, Tag::PUBLIC_ACCESS);
    // Index 3 hasn't been marked yet, so the request falls through every class level and comes
    // back with neither type nor payload.
    EXPECT_FALSE(unsaved.getType().get());
    EXPECT_FALSE(unsaved.hasPayload());
    manager->setModelName(u"m");
    manager->copyValue(storage.get(), 3);
    // With the mark set, the same request that came back empty above now finds the saved m.
    storage->setChanged(3);
    EXPECT_EQ(storage->getOldValue(package().prop_VantorFilterManager_modelName, Tag::PUBLIC_ACCESS)
                  .getValue<std::u16string>(),
              u"m");
    EXPECT_FALSE(
        storage->getOldValue(package().prop_Metadata_summary, Tag::PUBLIC_ACCESS).hasPayload());
}

TEST_F(ElementChangeTracking, AnEmptyListIsSavedOnlyOnceItsOldValueIsAsked) {
    struct Case {
        char const* name;
        oz::ModelElement element;
        unsigned index;
        // Refers to the package's own property object; the entries below bind to its members and
        // copy nothing.
        ozm::Property const& property;
    };
    Case const cases[] = {
        {"filters", vf::VantorFilterManager::create(model, nil()), 2,
         package().prop_FilterManager_filters},
        {"checks", vf::VantorFilterSpecification::create(model, nil()), 4,
         package().prop_VantorFilterSpecification_checks},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving the empty list keeps nothing: an empty current list then counts as unchanged.
        std::unique_ptr<oz::ModelElement::Impl::Storage> untouched = c.element->createStorage();
        c.element->copyValue(untouched.get(), c.index);
        untouched->setChanged(c.index);
        // The index was marked, but an empty list leaves nothing saved, and the current list is
        // empty too, so the mark goes away.
        untouched->revertUnchanged(c.element.get());
        EXPECT_FALSE(untouched->isChanged(c.index));

        // Asking for the old value makes an empty saved list, the same one each time, and from
        // then on the property counts as changed.
        std::unique_ptr<oz::ModelElement::Impl::Storage> asked = c.element->createStorage();
        c.element->copyValue(asked.get(), c.index);
        asked->setChanged(c.index);
        oz::Value const first = asked->getOldValue(c.property, Tag::PUBLIC_ACCESS);
        oz::Value const second = asked->getOldValue(c.property, Tag::PUBLIC_ACCESS);
        ASSERT_NE(first.getCollection(), nullptr);
        EXPECT_TRUE(first.isCollection());
        EXPECT_EQ(first.size(), 0u);
        EXPECT_EQ(first.getCollection(), second.getCollection());
        // The same call as for the untouched storage, with the opposite result. The only
        // difference is that someone asked for the old value in between, so merely reading old
        // values changes what gets reported.
        asked->revertUnchanged(c.element.get());
        EXPECT_TRUE(asked->isChanged(c.index));
    }
}

TEST_F(ElementChangeTracking, RestoringFromStorageAssignsWithoutAnnouncing) {
    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    specification->getChecksMutable().push_back(u"A");
    std::unique_ptr<oz::ModelElement::Impl::Storage> storage = specification->createStorage();
    // Saves mode and checks as they are now, Justify and [A]. The changes made below come later
    // and must not reach the storage.
    specification->copyValue(storage.get(), 3);
    specification->copyValue(storage.get(), 4);
    storage->setChanged(3);
    storage->setChanged(4);
    specification->setMode(vf::FilterMode::Exclude);
    specification->getChecksMutable().push_back(u"B");

    Recorder recorder(model);
    // Without an open transaction a missing report would prove little. Here a commit follows the
    // restore, and it still has nothing to announce.
    oz::Transaction tx = model->beginTransaction(false);
    specification->copyStateFromStorage(storage.get());
    tx.commit();
    EXPECT_TRUE(recorder.sets.empty()) << "written straight into the fields";
    EXPECT_EQ(specification->getMode(), vf::FilterMode::Justify);
    EXPECT_EQ(specification->getChecks().values(), std::vector<std::u16string>{u"A"});

    // Metadata that saved nothing for its time stamp holds not-a-date-time, not the 1970 default.
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    std::unique_ptr<oz::ModelElement::Impl::Storage> empty = metadata->createStorage();
    // Marks the time stamp as saved without a copyValue before it, so the slot holds its own
    // default, and that is what gets written back.
    empty->setChanged(4);
    metadata->copyStateFromStorage(empty.get());
    EXPECT_TRUE(metadata->getTimeStamp().is_not_a_date_time());
}

}  // namespace
