// The identifier of a filter: exact storage, the setter's protocol, change tracking and undo,
// reflection, and staging through builders.
#include "vantor/filter/base/IFilter.hpp"

#include <stdexcept>
#include <vector>

#include "FilterTestSupport.hpp"
#include "vantor/filter/base/Filters.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::test {
namespace {

namespace meta = okf::zero::meta;
using okf::zero::ModelElement;
using okf::zero::Value;

// Tests how a filter's identifier is stored, changed, reported, undone and staged. The fixture
// gives most tests a fresh model with one BlockFilter; they change the identifier through setID,
// renameBVIDs, reflection or a builder and read it back with getID. Listener tests attach a
// Recorder after the starting value is set and detach it before reading its reports. Transaction
// tests leave the scope by an exception, so that the uncommitted changes are rolled back. The last
// tests cover the handles themselves: destroyed, empty and manually counted.
meta::Property const& idProperty() {
    return MetaPackageVantor_filter_base::getInstance()->getIFilter_id();
}

meta::Type stringType() {
    return meta::MetaRegistry::getInstance()->getType(u"String");
}
// Supplies a value of the wrong type for the refusal tests; the identifier is a String.
meta::Type booleanType() {
    return meta::MetaRegistry::getInstance()->getType(u"Boolean");
}

/// Records what the model reports at each outermost commit.
class Recorder : public okf::zero::ModelListener {
public:
    void modelChanged(okf::zero::Model const&, okf::zero::ChangeSet const& changes) override {
        // Stores a copy, because the test reads the changes after this call has returned.
        reports.push_back(changes);
    }
    // One entry per notification, so its size is also the number of reports.
    std::vector<okf::zero::ChangeSet> reports;
};

// Members are initialised in the order they are declared, so model has to stay above filter, whose
// initialiser uses it.
class IFilterTest : public ::testing::Test {
protected:
    okf::zero::Model model = newModel();
    BlockFilter filter = BlockFilter::create(model, boost::uuids::uuid{});
};

TEST_F(IFilterTest, GetIDReturnsExactlyTheStringLastSet) {
    // The string with an embedded null is built with an explicit length of 3; from the bare
    // literal it would end after "a" and test nothing special.
    std::u16string const ids[] = {
        u"demo:1",
        u"Demo:1",  // letter case is kept and distinguishes
        u"",
        u" demo:1 ",  // no trimming
        u"Gr\u00fc\u00dfe/\u6a21\u578b:\U0001F600",
        std::u16string(1, u'\xD800'),  // an unpaired surrogate is stored as it is
        std::u16string(u"a\0b", 3),
        std::u16string(10000, u'x'),
    };
    for (std::u16string const& id : ids) {
        filter->setID(id);
        EXPECT_EQ(filter->getID(), id);
    }
    // The setter skips equal values, so two identifiers that differ only in case must not count as
    // equal there.
    filter->setID(u"demo:1");
    filter->setID(u"Demo:1");
    EXPECT_EQ(filter->getID(), u"Demo:1");
}

TEST_F(IFilterTest, SetIDReportsOneChangeWithTheOldValue) {
    filter->setID(u"demo:1");
    Recorder recorder;
    // Attached after the first setID, so demo:1 appears as the old value of a change and not as a
    // change of its own.
    model->addListener(&recorder);
    filter->setID(u"demo:2");
    filter->setID(u"demo:2");  // unchanged: no transaction, nothing reported
    // The model was given the address of a local object, so the listener is removed before the
    // test can leave the scope.
    model->removeListener(&recorder);

    // The size checks must be ASSERTs, since the lines below index the first report and its first
    // change.
    ASSERT_EQ(recorder.reports.size(), 1u);
    ASSERT_EQ(recorder.reports[0].changes.size(), 1u);
    okf::zero::PropertyChange const& change = recorder.reports[0].changes[0];
    EXPECT_EQ(change.element, filter);
    ASSERT_NE(change.property, nullptr);
    EXPECT_EQ(change.property->get(), idProperty().get());
    ASSERT_TRUE(change.oldValue);
    EXPECT_EQ(change.oldValue->getValue<std::u16string>(), u"demo:1");
    EXPECT_EQ(change.oldValue->getType().get(), stringType().get());
}

TEST_F(IFilterTest, IdentifierSetBackWithinATransactionReportsNothing) {
    filter->setID(u"demo:1");
    Recorder recorder;
    model->addListener(&recorder);
    {
        // The outer transaction joins the three setID calls into one commit; the net change from
        // demo:1 to demo:1 is nothing.
        okf::zero::Transaction tx = model->beginTransaction(false);
        filter->setID(u"demo:2");
        filter->setID(u"demo:3");
        filter->setID(u"demo:1");
        tx.commit();
    }
    model->removeListener(&recorder);
    // Accepts both no notification at all and a notification with an empty change set.
    for (auto const& report : recorder.reports)
        EXPECT_TRUE(report.changes.empty());
    EXPECT_EQ(filter->getID(), u"demo:1");
}

TEST_F(IFilterTest, ChangesOfATransactionThatThrowsAreUndone) {
    filter->setID(u"demo:1");
    StateFilter state = StateFilter::create(model, boost::uuids::uuid{});
    state->setID(u"demo:3:5");
    try {
        okf::zero::Transaction tx = model->beginTransaction(false);
        filter->setID(u"changed");
        // A second change of the same property: the rollback must return to demo:1, the value
        // before the transaction, and not to "changed".
        filter->setID(u"changed again");
        state->renameBVIDs(u"renamed");
        // Renaming swaps the diagram name before the first colon and keeps the rest: demo:3:5
        // becomes renamed:3:5. The check proves there is a change to undo.
        ASSERT_EQ(state->getID(), u"renamed:3:5");
        // Leaves the block without a commit, so the destructor of tx undoes the changes during
        // unwinding.
        throw std::runtime_error("abandon");
    } catch (std::runtime_error const&) {}
    EXPECT_EQ(filter->getID(), u"demo:1");
    EXPECT_EQ(state->getID(), u"demo:3:5");
}

TEST_F(IFilterTest, AFilterCreatedInTheAbandonedTransactionLeavesTheModel) {
    std::size_t const before = model->size();
    // Declared outside the try block so that the handle can still be examined after the rollback.
    IFilter created;
    try {
        okf::zero::Transaction tx = model->beginTransaction(false);
        created = ChartFilter::create(model, boost::uuids::uuid{});
        created->setID(u"demo:3");
        throw std::runtime_error("abandon");
    } catch (std::runtime_error const&) {}
    EXPECT_FALSE(created);
    EXPECT_EQ(model->size(), before);
}

TEST_F(IFilterTest, AProxyRefusesEveryChangeOfItsIdentifier) {
    // A newly generated UUID that no element of the model carries, so the proxy has nothing to
    // resolve to.
    boost::uuids::uuid const absent = okf::zero::ElementImpl::generateNewUuid();
    IFilter proxy =
        okf::zero::element_cast<IFilter>(model->createProxy(BlockFilter::metaClass(), absent));
    ASSERT_TRUE(proxy);
    ASSERT_TRUE(proxy->isProxy());
    // The identifier of a proxy starts empty, so this call would be a real change.
    EXPECT_EQ(messageOf([&] { proxy->setID(u"demo:1"); }), "okf0:messages/CannotModifyProxy");
    // The proxy test comes before the equality test.
    EXPECT_EQ(messageOf([&] { proxy->setID(proxy->getID()); }), "okf0:messages/CannotModifyProxy");
    // Renaming that changes nothing does not need to modify it.
    EXPECT_EQ(messageOf([&] { proxy->renameBVIDs(u"renamed"); }), "<no error>");
    // None of the three attempts left a trace.
    EXPECT_EQ(proxy->getID(), u"");
}

TEST_F(IFilterTest, ReflectionReadsAndWritesTheIdentifier) {
    auto const& tag = ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS;
    EXPECT_TRUE(filter->hasPropertyValue(idProperty(), tag));  // also while empty
    // Writes by reflection and reads with the typed getter; the lines below read by reflection, so
    // both routes must reach the same storage.
    filter->setPropertyValue(idProperty(), Value(stringType(), std::u16string(u"demo:7")), tag);
    EXPECT_EQ(filter->getID(), u"demo:7");

    Value read = filter->getPropertyValue(idProperty(), tag);
    EXPECT_EQ(read.getType().get(), stringType().get());
    EXPECT_FALSE(read.isCollection());
    EXPECT_EQ(read.getValue<std::u16string>(), u"demo:7");

    // The identifier is property 1, the sole index that answers here: 0 and 2, its neighbours,
    // give a null property.
    EXPECT_EQ(filter->getPropertyByIndex(1).get(), idProperty().get());
    EXPECT_TRUE(filter->getPropertyByIndex(0).isNull());
    EXPECT_TRUE(filter->getPropertyByIndex(2).isNull());
}

TEST_F(IFilterTest, ReflectionRefusesAValueOfAnotherType) {
    auto const& tag = ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS;
    filter->setID(u"demo:7");
    EXPECT_EQ(
        messageOf([&] { filter->setPropertyValue(idProperty(), Value(booleanType(), true), tag); }),
        "okf0:messages/CannotCastIncompatibleTypes");
    // A Value without any type is refused just like one of the wrong type.
    EXPECT_EQ(messageOf([&] { filter->setPropertyValue(idProperty(), Value(), tag); }),
              "okf0:messages/CannotCastIncompatibleTypes");
    // The type check must come before the store, so both refused writes leave the old identifier.
    EXPECT_EQ(filter->getID(), u"demo:7");
}

TEST_F(IFilterTest, BuilderStagesTheIdentifierOnly) {
    BlockFilter::Builder builder(model);
    // Two bits, because the mask is indexed by property number and the identifier is number 1.
    EXPECT_EQ(builder.getSetMask().size(), 2u);
    EXPECT_EQ(messageOf([&] { builder.setOrAdd(idProperty(), Value(booleanType(), true)); }),
              "okf0:messages/CannotCastIncompatibleTypes");
    // A refused value must not mark the property as set, or the builder would claim an identifier
    // it never received.
    EXPECT_FALSE(builder.getSetMask().test(1));

    builder.setOrAdd(idProperty(), Value(stringType(), std::u16string(u"demo:9")));
    EXPECT_TRUE(builder.getSetMask().test(1));
    // The builder's result is a general model element, so it is cast before the filter methods can
    // be used.
    IFilter built = okf::zero::element_cast<IFilter>(
        ModelElement::Builder::create(builder, boost::uuids::uuid{}));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->getID(), u"demo:9");
    EXPECT_EQ(built->getType(), FilterType::Block);

    // A value staged without data stages the empty identifier.
    TransitionFilter::Builder empty(model);
    // The type is right but the payload is empty. Unlike the untyped Value refused by reflection
    // above, this is accepted and marks the property as set.
    empty.setOrAdd(idProperty(), Value(stringType(), Value::Payload()));
    EXPECT_TRUE(empty.getSetMask().test(1));
    EXPECT_EQ(
        okf::zero::element_cast<IFilter>(ModelElement::Builder::create(empty, boost::uuids::uuid{}))
            ->getID(),
        u"");
}

TEST_F(IFilterTest, TypedStagingAndAGivenIdentity) {
    boost::uuids::uuid const identity = okf::zero::ElementImpl::generateNewUuid();
    LOCFilter::Builder builder(model);
    builder.setID(u"demo:3:12");
    // Passing a UUID that is not nil makes it the element's identity, and findElement must then
    // return this very element.
    ModelElement built = ModelElement::Builder::create(builder, identity);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->identifier(), identity);
    EXPECT_EQ(model->findElement(identity), built);
    EXPECT_EQ(okf::zero::element_cast<LOCFilter>(built)->getID(), u"demo:3:12");
}

TEST_F(IFilterTest, ConstructOnlyBuildsWithoutAnnouncing) {
    std::size_t const before = model->size();
    StringFilter::Builder builder(model);
    builder.setID(u"text");
    // With true as first argument the element is built but not entered in the model, as the
    // unchanged size shows. The UUID is generated here by the caller.
    ModelElement element = builder.doCreate(true, okf::zero::ElementImpl::generateNewUuid());
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(okf::zero::element_cast<StringFilter>(element)->getID(), u"text");
    EXPECT_EQ(model->size(), before);
}

TEST_F(IFilterTest, BuilderOfTheAbstractClassMakesAStringFilter) {
    std::unique_ptr<ModelElement::Builder> builder =
        IFilter::metaClass()->instantiateBuilder(model);
    ASSERT_TRUE(builder);
    // Asks for conformity and not for equality, because the builder of the abstract class reports
    // a concrete class that can be instantiated.
    EXPECT_TRUE(builder->getMetaClass()->conformsTo(IFilter::metaClass().get()));
    builder->setOrAdd(idProperty(), Value(stringType(), std::u16string(u"free text")));
    IFilter built = okf::zero::element_cast<IFilter>(ModelElement::Builder::create(*builder, {}));
    ASSERT_TRUE(built);
    // An element made from the abstract class still needs a concrete kind, and String is the one
    // that looks nothing up.
    EXPECT_EQ(built->getType(), FilterType::String);
    EXPECT_EQ(built->getMetaClass().get(), StringFilter::metaClass().get());
    EXPECT_EQ(built->getID(), u"free text");
}

TEST_F(IFilterTest, DestroyedFilterHandleIsFalseButKeepsTheElement) {
    filter->setID(u"demo:1");
    // A second handle on the same element, to show that destruction is seen through each handle
    // and not just the one used to destroy.
    IFilter second = filter;
    filter->destroy();
    EXPECT_FALSE(filter);
    EXPECT_FALSE(second);
    // A handle's truth value and isNull differ here: after destroy the handle is false but still
    // refers to the element, so its identifier can be read.
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(second->getID(), u"demo:1");
    EXPECT_TRUE(model->getTopLevelElements().empty());
}

TEST(IFilterHandle, EmptyHandleIsAValidNullObject) {
    IFilter empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.isNull());
    // Counting calls on an empty handle must do nothing; there is no element whose count could
    // change.
    empty.addRef();
    empty.removeRef();
    // Without a model, create throws and does not return an empty handle.
    EXPECT_EQ(messageOf([] { BlockFilter::create(okf::zero::Model(), {}); }),
              "okf0:messages/CannotCreateWithoutModel");
}

TEST(IFilterHandle, ManualReferencesCountOnTheElement) {
    okf::zero::Model model = newModel();
    ChartFilter chart = ChartFilter::create(model, {});
    // Taken as a baseline, since the model may hold references of its own; the test relies on
    // differences alone.
    std::int32_t const held = chart->refCount();
    chart.addRef();
    EXPECT_EQ(chart->refCount(), held + 1);
    // Each manual addRef needs its own removeRef, because the handle's destructor gives back just
    // the reference the handle itself took.
    chart.removeRef();
    EXPECT_EQ(chart->refCount(), held);
}

}  // namespace
}  // namespace vantor::filter::test
