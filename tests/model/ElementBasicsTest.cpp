// The element classes' handles and their elements' initial state.
#include "ElementTestSupport.hpp"

#include <set>
#include <type_traits>

namespace {

using namespace element_test;

// A handle of a base class never silently becomes a handle of a derived one, while a derived
// handle is usable wherever its base is asked for.
static_assert(!std::is_convertible_v<vf::FilterManager, vf::VantorFilterManager>);
// The same rule for the specification classes, whose handles are separate types from the
// manager's.
static_assert(!std::is_convertible_v<vf::FilterSpecification, vf::VantorFilterSpecification>);
static_assert(std::is_convertible_v<vf::VantorFilterManager, vf::FilterManager>);
// A raw element pointer becomes a handle when the conversion is written out, as
// HandlesCountReferencesAndTurnFalseWhenTheElementIsDestroyed does, but not by accident in a call
// or an assignment.
static_assert(!std::is_convertible_v<vf::FilterManager::Impl*, vf::FilterManager>);

using ElementBasics = ElementTest;

TEST_F(ElementBasics, NewElementsStartAtTheirInitialValues) {
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());
    EXPECT_EQ(manager->getFileName(), u"");
    EXPECT_EQ(manager->getModelName(), u"");
    EXPECT_TRUE(manager->getFilters().empty());
    EXPECT_FALSE(manager->hasFilters());

    vf::VantorFilterSpecification specification =
        vf::VantorFilterSpecification::create(model, nil());
    EXPECT_EQ(specification->getMode(), vf::FilterMode::Justify);
    // The has-methods and the null handles from the getters must agree: reading an unset reference
    // gives a null handle instead of failing.
    EXPECT_FALSE(specification->hasFilteredItem());
    EXPECT_FALSE(specification->hasMetadata());
    EXPECT_TRUE(specification->getFilteredItem().isNull());
    EXPECT_TRUE(specification->getMetadata().isNull());
    EXPECT_FALSE(specification->hasChecks());
    // Without a filtered item the derived properties read as "no filter class, no identifier".
    EXPECT_EQ(static_cast<int>(specification->getType()), 0);
    EXPECT_EQ(specification->getId(), u"");

    vf::FilterResult result = vf::FilterResult::create(model, nil());
    EXPECT_FALSE(result->getStatus());
    EXPECT_EQ(result->getData(), u"");
    EXPECT_FALSE(result->hasSpecification());
    EXPECT_TRUE(result->getSpecification().isNull());

    vf::Metadata metadata = vf::Metadata::create(model, nil());
    EXPECT_EQ(metadata->getSummary(), u"");
    EXPECT_EQ(metadata->getUser(), u"");
    EXPECT_EQ(metadata->getDescription(), u"");
    // A default-constructed Boost ptime is not_a_date_time, so a new element must have its time
    // stamp set explicitly. It starts at the epoch, not at the current time.
    EXPECT_FALSE(metadata->getTimeStamp().is_not_a_date_time());
    EXPECT_EQ(metadata->getTimeStamp(), epoch());
    // Boost's count: microseconds from the start of the Julian day count.
    boost::posix_time::ptime const stamp = metadata->getTimeStamp();
    // The expected value is 2440588 days of 86400000000 microseconds each with a time of day of
    // zero; 2440588 is the Julian day number of 1 January 1970. The product needs 64 bits.
    EXPECT_EQ(static_cast<std::int64_t>(stamp.date().day_number()) * 86400000000LL +
                  stamp.time_of_day().total_microseconds(),
              210866803200000000LL);
}

TEST_F(ElementBasics, EveryClassNamesItsOwnMetaclassAndANilClassIdentifier) {
    // Holding the elements as oz::ModelElement lets one loop check all the classes, and shows that
    // the metaclass found through a base handle is still that of the created class.
    struct Case {
        char const* name;
        oz::ModelElement element;
        ozm::Class const& metaClass;
        boost::uuids::uuid const& classId;
    };
    Case const cases[] = {
        {"FilterManager", vf::FilterManager::create(model, nil()), vf::FilterManager::metaClass(),
         vf::FilterManager::Uuid()},
        {"VantorFilterManager", vf::VantorFilterManager::create(model, nil()),
         vf::VantorFilterManager::metaClass(), vf::VantorFilterManager::Uuid()},
        {"FilterSpecification", vf::FilterSpecification::create(model, nil()),
         vf::FilterSpecification::metaClass(), vf::FilterSpecification::Uuid()},
        {"VantorFilterSpecification", vf::VantorFilterSpecification::create(model, nil()),
         vf::VantorFilterSpecification::metaClass(), vf::VantorFilterSpecification::Uuid()},
        {"FilterResult", vf::FilterResult::create(model, nil()), vf::FilterResult::metaClass(),
         vf::FilterResult::Uuid()},
        {"Metadata", vf::Metadata::create(model, nil()), vf::Metadata::metaClass(),
         vf::Metadata::Uuid()},
    };
    // A set drops duplicates, so its size reaches the number of cases only if no two elements were
    // given the same identity.
    std::set<boost::uuids::uuid> identities;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.element->getMetaClass(), c.metaClass);
        EXPECT_EQ(c.metaClass->getQualifiedName(), std::string("vantor.filter.") + c.name);
        // The class identifier and the identity of an element are different things: the first is
        // nil for these classes, while the second must not be.
        EXPECT_TRUE(c.classId.is_nil());
        EXPECT_FALSE(c.element->identifier().is_nil()) << "a nil uuid asks for a fresh identity";
        identities.insert(c.element->identifier());
        // The lookup shows that create also enters the element into the model, with no further
        // call by the test.
        EXPECT_EQ(model->findElement(c.element->identifier()), c.element) << "announced";
    }
    EXPECT_EQ(identities.size(), std::size(cases));
}

TEST_F(ElementBasics, CreateKeepsAGivenIdentity) {
    boost::uuids::uuid const id = oz::ElementImpl::generateNewUuid();
    vf::Metadata metadata = vf::Metadata::create(model, id);
    EXPECT_EQ(metadata->identifier(), id);
    // The first element is still in the model under this identity, so a second one can't take it.
    EXPECT_EQ(thrown([&] { vf::Metadata::create(model, id); }).first, "DuplicateIdentifier");
    // A default-constructed oz::Model stands for no model, and create refuses it instead of making
    // an element that belongs nowhere.
    EXPECT_EQ(thrown([] { vf::Metadata::create(oz::Model(), nil()); }).first,
              "CannotCreateWithoutModel");
}

TEST_F(ElementBasics, HandlesCountReferencesAndTurnFalseWhenTheElementIsDestroyed) {
    vf::FilterResult result = vf::FilterResult::create(model, nil());
    // The count is remembered instead of being compared with a fixed number, since other holders
    // may have references of their own. The checks below look at differences.
    std::int32_t const counted = result->refCount();
    {
        vf::FilterResult copy = result;
        EXPECT_EQ(result->refCount(), counted + 1);
        // Raises the count without making another handle, so it needs the matching removeRef.
        // Without that, the count would still be one too high after copy has gone out of scope.
        copy.addRef();
        EXPECT_EQ(result->refCount(), counted + 2);
        copy.removeRef();
    }
    EXPECT_EQ(result->refCount(), counted);

    EXPECT_TRUE(result);
    // Afterwards the two questions have different answers: the handle tests false because the
    // element is no longer alive, yet isNull is false because it still points to the object. The
    // later calls through result rely on that memory being kept.
    result->destroy();
    EXPECT_FALSE(result) << "a handle keeps the memory, not the life";
    EXPECT_FALSE(result.isNull());

    vf::FilterResult empty;
    EXPECT_FALSE(empty);
    // An empty handle has no element whose count could change, so both calls have to accept that
    // state.
    empty.addRef();
    empty.removeRef();
    EXPECT_EQ(vf::FilterResult(result.get()).get(), result.get())
        << "a handle made from the element";
    // The destroyed element can still produce a handle to itself that equals the original.
    EXPECT_EQ(result->This(), result);
}

}  // namespace
