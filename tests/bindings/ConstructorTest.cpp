// The constructor of the six classes: the rows of inputs after the model that it accepts and
// refuses, the model it needs, and the binding of the new element.
#include <string>
#include <vector>

#include <boost/uuid/uuid_io.hpp>

#include "BindingsTestSupport.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ElementImpl.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::testing {
namespace {

// Builds script objects through make, which puts the fixture's model in front of the given inputs,
// or through fe::construct where the first input itself is under test. Accepted objects are
// followed with nativeOf to the native element behind them, where class, values or identity are
// compared. Refusals are checked by their message and by what is left in the model and in the
// counters, so an element left half made would show. Value locals own the arrays and the rows hold
// bare pointers, so the locals have to outlive the rows.
constexpr char const* FIXED_UUID = "0b0c2d3e-4f50-4a61-8b72-93a4b5c6d7e8";
// Differs from FIXED_UUID in the first digit and is just as well formed, so the row with both is
// refused for having two uuids and not for their text.
constexpr char const* OTHER_UUID = "1b0c2d3e-4f50-4a61-8b72-93a4b5c6d7e8";

using ConstructorTest = BindingsTest;

TEST_F(ConstructorTest, EveryClassConstructsAnElementOfItsOwnClassInTheModel) {
    for (char const* name :
         {"vantor.filter.VantorFilterManager", "vantor.filter.VantorFilterSpecification",
          "vantor.filter.FilterManager", "vantor.filter.FilterResult",
          "vantor.filter.FilterSpecification", "vantor.filter.Metadata"}) {
        SCOPED_TRACE(name);
        Value object = make(name);
        EXPECT_EQ(object.className(), name);
        okf::zero::ModelElement element = nativeOf<okf::zero::ModelElement>(object);
        // Has to hold before the next lines follow the handle; a failure also ends the loop, so
        // later names are not tried.
        ASSERT_TRUE(element);
        EXPECT_EQ(element->getMetaClass()->getQualifiedName(), name);
        EXPECT_EQ(element->getModel(), model);
        // No uuid was passed, so the identifier has to come from the construction itself.
        EXPECT_FALSE(element->identifier().is_nil());
    }
}

TEST_F(ConstructorTest, AcceptedRowsGiveTheInitialValuesAndTheIdentity) {
    Value fields = structure({{"summary", u"why"}, {"user", u"ann"}});
    Value fixed = asciiText(FIXED_UUID);
    struct Row {
        char const* what;
        fe::Inputs inputs;
        std::u16string summary;
        bool fixedIdentity;
    };
    std::vector<Row> const rows = {
        {"only the model", {}, u"", false},
        {"a uuid", {fixed.get()}, u"", true},
        {"a 1x1 structure", {fields.get()}, u"why", false},
        {"a structure and a uuid", {fields.get(), fixed.get()}, u"why", true},
        {"a uuid and a structure", {fixed.get(), fields.get()}, u"why", true},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Value object = make("vantor.filter.Metadata", row.inputs);
        Metadata metadata = nativeOf<Metadata>(object);
        ASSERT_TRUE(metadata);
        EXPECT_EQ(metadata->getSummary(), row.summary);
        EXPECT_EQ(metadata->getUser(), row.summary.empty() ? u"" : u"ann");
        // Compares two truth values, so a row without a uuid must end up with an identity other
        // than FIXED_UUID.
        EXPECT_EQ(boost::uuids::to_string(metadata->identifier()) == FIXED_UUID, row.fixedIdentity);
        // The identity may be given again once the element is gone.
        metadata->destroy();
    }
}

TEST_F(ConstructorTest, AStructureWithTheObjectBitIsAStructureToo) {
    Value fields(nexo::testing::makeHostValue(18));
    kxAddField(fields.get(), "data");
    kxSetField(fields.get(), 0, "data", Value::string(u"item").release());
    Value object = make("vantor.filter.FilterResult", {fields.get()});
    EXPECT_EQ(nativeOf<FilterResult>(object)->getData(), u"item");
}

TEST_F(ConstructorTest, RefusedRowsRaiseInvalidValueAndCreateNothing) {
    Value fields = structure({{"summary", u"why"}});
    // Has no fields, so its 1x2 size is what the row puts to the test.
    Value twoFields(kxCreateStructMatrix(1, 2, 0, nullptr));
    Value fixed = asciiText(FIXED_UUID);
    Value other = asciiText(OTHER_UUID);
    Value number = Value::number(3);
    Value notAUuid = Value::string(u"not a uuid");
    struct Row {
        char const* what;
        fe::Inputs inputs;
    };
    // The last two rows start with an input that is accepted alone, so the second one has to be
    // judged before anything is created.
    std::vector<Row> const rows = {
        {"two uuids", {fixed.get(), other.get()}},
        {"a number", {number.get()}},
        {"a text that is no uuid", {notAUuid.get()}},
        {"a structure that is not 1x1", {twoFields.get()}},
        {"a structure and no uuid", {fields.get(), notAUuid.get()}},
        {"a uuid and a number", {fixed.get(), number.get()}},
    };
    // Neither count is tied to this test's objects, so each is compared with its starting value
    // and not with zero.
    std::int64_t const elements = okf::zero::ModelElement::Impl::liveElementCount();
    std::size_t const bindings = nexo::testing::bindingCount();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        expectMessage([&] { make("vantor.filter.Metadata", row.inputs); }, "okf0:messages",
                      "InvalidValue");
        EXPECT_TRUE(model->getTopLevelElements().empty());
        EXPECT_EQ(okf::zero::ModelElement::Impl::liveElementCount(), elements);
        EXPECT_EQ(nexo::testing::bindingCount(), bindings);
    }
}

TEST_F(ConstructorTest, WithoutALiveModelItRaisesCannotCreateWithoutModel) {
    Value empty = Value::empty();
    Value number = Value::number(1);
    Value element = make("vantor.filter.Metadata");
    okf::zero::Model gone = newModel();
    // The script object is made while the model lives; dropping the handle on the next line then
    // ends the model and leaves an object with nothing behind it.
    Value deadModel(okf::zero::ki::modelObject(gone));
    gone = okf::zero::Model();
    for (auto const& [what, input] :
         std::vector<std::pair<char const*, kxArray*>>{{"an empty value", empty.get()},
                                                       {"a number", number.get()},
                                                       {"an element", element.get()},
                                                       {"a model that is gone", deadModel.get()}}) {
        SCOPED_TRACE(what);
        // Calls fe::construct directly, as make would put the live model first.
        expectMessage([&] { fe::construct("vantor.filter.FilterManager", {input}); },
                      "okf0:messages", "CannotCreateWithoutModel");
    }
    // The one element is the Metadata made above as an input; the refused calls have added no
    // manager.
    EXPECT_EQ(model->getTopLevelElements().size(), 1u);
}

TEST_F(ConstructorTest, TheBindingHoldsOneReferenceUntilTheObjectGoes) {
    std::size_t const bindings = nexo::testing::bindingCount();
    Value object = make("vantor.filter.FilterManager");
    FilterManager manager = nativeOf<FilterManager>(object);
    // Other holders, such as the local handle, are counted too, so the test looks at the
    // difference of one and not at a fixed number.
    std::int32_t const held = manager->refCount();
    EXPECT_EQ(nexo::testing::bindingCount(), bindings + 1);
    object = Value();
    EXPECT_EQ(manager->refCount(), held - 1);
    EXPECT_EQ(nexo::testing::bindingCount(), bindings);
    // The element belongs to its model, not to the object.
    EXPECT_TRUE(manager);
}

}  // namespace
}  // namespace vantor::filter::testing
