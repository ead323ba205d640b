// A transaction that fails half-way leaves the model exactly as it was: every kind of property
// of the six classes is written back from its saved old value.
#include "ElementTestSupport.hpp"

#include <stdexcept>

namespace {

using namespace element_test;

/// What the test compares before and after the failed transaction.
struct Snapshot {
    std::u16string fileName, modelName;
    // Elements are kept as raw addresses, so equality means the very same objects in the same
    // order; a re-created element with equal values would not pass.
    std::vector<oz::ModelElement::Impl*> filters;
    vf::FilterMode mode;
    oz::ModelElement::Impl* filteredItem;
    // The back link of the containment, compared separately from `filteredItem` because undo has
    // to restore both ends.
    oz::ModelElement::Impl* itemContainer;
    oz::ModelElement::Impl* metadata;
    std::vector<std::u16string> checks;
    std::u16string summary;
    boost::posix_time::ptime timeStamp;
    bool status;
    oz::ModelElement::Impl* specification;
    // Catches elements that the failed transaction created and the undo left behind.
    std::size_t elements;

    // A new field has to be added both here and in take(), or a difference in it goes unnoticed.
    bool operator==(Snapshot const& o) const {
        return fileName == o.fileName && modelName == o.modelName && filters == o.filters &&
               mode == o.mode && filteredItem == o.filteredItem &&
               itemContainer == o.itemContainer && metadata == o.metadata && checks == o.checks &&
               summary == o.summary && timeStamp == o.timeStamp && status == o.status &&
               specification == o.specification && elements == o.elements;
    }
};

class ElementUndo : public ElementTest {
protected:
    // The base goes first: it takes the count of live elements that TearDown() compares with, so
    // nothing may be created before it.
    void SetUp() override {
        ElementTest::SetUp();
        manager = vf::VantorFilterManager::create(model, nil());
        manager->setFileName(u"filters.xml");
        manager->setModelName(u"m");
        for (std::u16string id : {u"m:1", u"m:2"}) {
            vf::VantorFilterSpecification s = vf::VantorFilterSpecification::create(model, nil());
            s->setFilteredItem(newItem(model, id));
            vf::Metadata metadata = vf::Metadata::create(model, nil());
            metadata->setSummary(u"reason");
            s->setMetadata(metadata);
            s->getChecksMutable().push_back(u"A");
            manager->getFiltersMutable().add(s);
        }
        // The list hands out the base handle type, hence the cast. Index 0 is the specification
        // that holds item "m:1".
        first = oz::element_cast<vf::VantorFilterSpecification>(manager->getFilters().get(0));
        result = vf::FilterResult::create(model, nil());
        result->setSpecification(first);
    }

    // Members outlive TearDown(), so the handles are emptied here, before the base counts the
    // elements still alive.
    void TearDown() override {
        manager = vf::VantorFilterManager();
        first = vf::VantorFilterSpecification();
        result = vf::FilterResult();
        ElementTest::TearDown();
    }

    // Follows the links of `first` without null checks, so it may be called only while `first` has
    // both an item and metadata.
    Snapshot take() const {
        Snapshot s;
        s.fileName = manager->getFileName();
        s.modelName = manager->getModelName();
        for (auto const& e : manager->getFilters().basicElements())
            s.filters.push_back(e.get());
        s.mode = first->getMode();
        s.filteredItem = first->getFilteredItem().get();
        s.itemContainer = first->getFilteredItem()->getContainer();
        s.metadata = first->getMetadata().get();
        s.checks = first->getChecks().values();
        s.summary = first->getMetadata()->getSummary();
        s.timeStamp = first->getMetadata()->getTimeStamp();
        s.status = result->getStatus();
        s.specification = result->getSpecification().get();
        s.elements = model->size();
        return s;
    }

    vf::VantorFilterManager manager;
    vf::VantorFilterSpecification first;
    vf::FilterResult result;
};

// Lists change in several steps before the failure: the filters go from [s1, s2] to [s2] to [s2,
// new], the checks from [A] to [A, B] to [B]. The metadata is edited first and then detached, so
// both its contents and its link must come back.
TEST_F(ElementUndo, AFailedTransactionRestoresEveryKindOfProperty) {
    Snapshot const before = take();
    Recorder recorder(model);
    vf::IFilter const oldItem = first->getFilteredItem();
    // The exception leaves the block before any commit, and unwinding destroys `tx`, which undoes
    // the changes before the macro catches the exception. The state can therefore be compared
    // right afterwards.
    EXPECT_THROW(
        {
            oz::Transaction tx = model->beginTransaction(false);
            manager->setFileName(u"other.xml");       // attribute
            manager->setModelName(u"renamed");        // attribute, derived class
            first->setMode(vf::FilterMode::Exclude);  // enumeration
            first->getMetadata()->setTimeStamp(boost::posix_time::ptime(  // date-time
                boost::gregorian::date(2030, 1, 1)));
            first->getMetadata()->setSummary(u"changed");
            first->setFilteredItem(newItem(model, u"m:9"));  // containment link
            first->setMetadata(vf::Metadata());
            result->setStatus(true);
            result->setSpecification(manager->getFilters().get(1));  // plain reference
            manager->getFiltersMutable().removeElementAt(0);         // filters list
            manager->getFiltersMutable().add(vf::VantorFilterSpecification::create(model, nil()));
            first->getChecksMutable().push_back(u"B");  // checks list
            first->getChecksMutable().erase(0);
            throw std::runtime_error("half-way");
        },
        std::runtime_error);

    EXPECT_TRUE(before == take());
    EXPECT_EQ(first->getChecks().values(), std::vector<std::u16string>{u"A"});
    EXPECT_EQ(oldItem->getContainer(), first.get()) << "the old item is contained again";
    // Checked on its own because the snapshot does not hold the container of `first`, which was
    // removed from the list.
    EXPECT_EQ(first->getContainer(), manager.get());
    EXPECT_TRUE(recorder.sets.empty()) << "nothing was committed";
}

// The handles are not reassigned after the failure: they test false while the elements are
// destroyed and must test true again afterwards. As the snapshot compares addresses, undo has to
// revive the same objects.
TEST_F(ElementUndo, DestroyingAManagerIsUndoneWithEverythingItOwned) {
    Snapshot const before = take();
    EXPECT_THROW(
        {
            oz::Transaction tx = model->beginTransaction(false);
            manager->destroy();
            EXPECT_FALSE(first);
            EXPECT_FALSE(first->hasFilteredItem()) << "the children went first";
            throw std::runtime_error("half-way");
        },
        std::runtime_error);
    EXPECT_TRUE(manager);
    EXPECT_TRUE(first);
    EXPECT_TRUE(first->getFilteredItem());
    // Also covers the link from `result`, which the manager does not own but which refers to one
    // of the destroyed specifications.
    EXPECT_TRUE(before == take());
}

}  // namespace
