// "vantor.filter.FilterSpecification" and "vantor.filter.VantorFilterSpecification" from a
// script: the properties with the enumeration values, the createInto methods, and the check
// operations of both kinds of specification.
#include <string>

#include <boost/uuid/nil_generator.hpp>

#include "BindingsTestSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter::testing {
namespace {

// Compares a plain specification with one that carries checks, both set up on the same item m:1,
// so that a difference in an answer comes from the class or the checks and not from the item.
// Properties are read and set from the script side and confirmed on the native element. The
// createInto tests follow what replaces the old metadata or item, and what stays when an input is
// refused. The check operations are called by way of ask, and once through the base class's name
// to show that the overrides still run.
class SpecificationTest : public BindingsTest {
protected:
    // The two specifications get their item in different ways: addVantorFilter fills in item, type
    // and mode of the one with checks, while the plain one is given a native item and keeps its
    // initial mode. The base SetUp comes first, since make needs the model.
    void SetUp() override {
        BindingsTest::SetUp();
        plain = make("vantor.filter.FilterSpecification");
        vantor = make("vantor.filter.VantorFilterSpecification");
        Value id = Value::string(u"m:1"), type = filterType(1), mode = filterMode(2);
        run("addVantorFilter", {vantor.get(), id.get(), type.get(), mode.get()});
        IFilter item = createFilterFor(nativeOf<FilterSpecification>(plain));
        nativeOf<FilterSpecification>(plain)->setFilteredItem(item);
    }
    // Lets both script objects go while the base fixture's model and session are still up.
    void TearDown() override {
        plain = Value();
        vantor = Value();
        BindingsTest::TearDown();
    }
    // Makes the item in the specification's own model and gives it the id m:1, the same as in
    // addVantorFilter, so that one set of inputs suits both specifications.
    static IFilter createFilterFor(FilterSpecification const& specification) {
        BlockFilter item = BlockFilter::create(specification->getModel(), boost::uuids::nil_uuid());
        item->setID(u"m:1");
        return item;
    }
    // Calls a method with the receiver put in front of the other inputs. The list is taken by
    // value, so the insertion changes a copy, and {} stands for a call with the receiver alone.
    Value ask(char const* method, Value const& receiver, fe::Inputs more) {
        more.insert(more.begin(), receiver.get());
        return call(method, more);
    }

    Value plain;
    Value vantor;
};

TEST_F(SpecificationTest, ModeAndTypeAreEnumerationObjects) {
    Value mode = fe::getProperty(vantor.get(), "mode");
    EXPECT_EQ(mode.className(), "vantor.filter.FilterMode");
    // Mode 2 and type 1 are what SetUp passed to addVantorFilter; a specification that nobody has
    // set starts with mode 1, as the last line shows.
    EXPECT_EQ(mode.enumerationValue(), 2);
    Value type = fe::getProperty(vantor.get(), "type");
    EXPECT_EQ(type.className(), "vantor.filter.FilterType");
    EXPECT_EQ(type.enumerationValue(), 1);
    EXPECT_EQ(fe::getProperty(vantor.get(), "id").toString(), u"m:1");
    Value fresh = make("vantor.filter.FilterSpecification");
    EXPECT_EQ(fe::getProperty(fresh.get(), "mode").enumerationValue(), 1);
}

TEST_F(SpecificationTest, ModeTakesEnumerationObjectsAndMakesAnythingElseZero) {
    Value exclusion = filterMode(2);
    fe::setProperty(plain.get(), "mode", exclusion.get());
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getMode(), FilterMode::Exclude);
    Value number = Value::number(2);
    // The number 2 equals the value of Exclude but is not a FilterMode object, so it is stored as
    // 0 and raises nothing.
    fe::setProperty(plain.get(), "mode", number.get());
    EXPECT_EQ(static_cast<int>(nativeOf<FilterSpecification>(plain)->getMode()), 0);
    Value otherEnumeration = filterType(2);
    // Puts Exclude back first, since the mode is already 0 from the number and the next assignment
    // could not be seen to change it.
    fe::setProperty(plain.get(), "mode", exclusion.get());
    fe::setProperty(plain.get(), "mode", otherEnumeration.get());
    EXPECT_EQ(static_cast<int>(nativeOf<FilterSpecification>(plain)->getMode()), 0);
}

TEST_F(SpecificationTest, TypeAndIdAreReadOnly) {
    // Both values have a fitting kind, so the refusal is about the property and not about the
    // conversion.
    Value type = filterType(2), id = Value::string(u"x");
    expectMessage([&] { fe::setProperty(plain.get(), "type", type.get()); }, "nexo:object",
                  "ReadOnlyProperty");
    expectMessage([&] { fe::setProperty(plain.get(), "id", id.get()); }, "nexo:object",
                  "ReadOnlyProperty");
}

TEST_F(SpecificationTest, TheFilteredItemIsAnObjectOfItsOwnClass) {
    Value item = fe::getProperty(vantor.get(), "filteredItem");
    EXPECT_EQ(item.className(), "vantor.filter.BlockFilter");
    EXPECT_EQ(nativeOf<IFilter>(item), nativeOf<FilterSpecification>(vantor)->getFilteredItem());
    // Given to another specification, the item moves there.
    fe::setProperty(plain.get(), "filteredItem", item.get());
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getFilteredItem(), nativeOf<IFilter>(item));
    Value metadata = make("vantor.filter.Metadata");
    expectMessage([&] { fe::setProperty(plain.get(), "filteredItem", metadata.get()); },
                  "okf0:messages", "CannotCastIncompatibleTypes");
    // The item that was moved here is still in place, so the value is judged before the old item
    // is let go.
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getFilteredItem(), nativeOf<IFilter>(item));
}

TEST_F(SpecificationTest, CreateIntoMetadataGivesNewMetadataEachTime) {
    Value first = ask("createIntoMetadata", plain, {});
    EXPECT_EQ(first.className(), "vantor.filter.Metadata");
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getMetadata(), nativeOf<Metadata>(first));
    Value fields = structure({{"summary", u"new"}});
    // A second call replaces the metadata instead of updating it: the specification now has
    // another element, with the summary taken from the structure.
    Value second = ask("createIntoMetadata", plain, {fields.get()});
    Metadata now = nativeOf<FilterSpecification>(plain)->getMetadata();
    EXPECT_EQ(now, nativeOf<Metadata>(second));
    EXPECT_EQ(now->getSummary(), u"new");
    EXPECT_NE(now, nativeOf<Metadata>(first));
    Value readBack = fe::getProperty(plain.get(), "metadata");
    // The property gives the very object that createIntoMetadata returned, so a script can compare
    // the two.
    EXPECT_TRUE(readBack.sameObject(second));
}

TEST_F(SpecificationTest, CreateIntoFilteredItemGivesANewItemInTheSpecificationsModel) {
    Value item = ask("createIntoFilteredItem", plain, {});
    IFilter native = nativeOf<IFilter>(item);
    ASSERT_TRUE(native);
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getFilteredItem(), native);
    EXPECT_EQ(native->getModel(), model);
    // Compares with the element's own meta class, so the test holds whichever kind of item the
    // method creates.
    EXPECT_EQ(item.className(), native->getMetaClass()->getQualifiedName());
    Value number = Value::number(1);
    expectMessage([&] { ask("createIntoFilteredItem", plain, {number.get()}); }, "okf0:messages",
                  "InvalidValue");
    // The rejected input must not cost the specification its present item.
    EXPECT_EQ(nativeOf<FilterSpecification>(plain)->getFilteredItem(), native);
}

TEST_F(SpecificationTest, ChecksAreTheSpecificationsOwnListBoundOnce) {
    Value check = Value::string(u"C1");
    run("addCheck", {vantor.get(), check.get()});
    // Adding the same check again is not filtered out: the list keeps both entries, and its size
    // is 2.
    run("addCheck", {vantor.get(), check.get()});
    auto const& checks = nativeOf<VantorFilterSpecification>(vantor)->getChecks();
    EXPECT_EQ(checks.size(), 2u);
    Value first = fe::getProperty(vantor.get(), "checks");
    Value second = fe::getProperty(vantor.get(), "checks");
    EXPECT_EQ(first.className(), "okf.zero.PrimitiveSequence");
    // Each read gives one and the same sequence object, as with the manager's filters, though the
    // entries here are texts and the class is PrimitiveSequence.
    EXPECT_TRUE(first.sameObject(second));
    EXPECT_EQ(call("size", {first.get()}).toNumber(), 2);
    Value none = Value::empty();
    expectMessage([&] { fe::setProperty(vantor.get(), "checks", none.get()); }, "nexo:object",
                  "ReadOnlyProperty");
}

TEST_F(SpecificationTest, CheckOperationsReachTheOverridesOnlyOnAVantorSpecification) {
    Value check = Value::string(u"C1"), other = Value::string(u"C2"), item = Value::string(u"m:1");
    Value type = filterType(1), id = Value::string(u"m:1");
    // Raises nothing on a plain specification but has no effect there either, as the zeros in its
    // row show.
    run("addCheck", {plain.get(), check.get()});
    run("addCheck", {vantor.get(), check.get()});
    struct Row {
        char const* what;
        Value const* receiver;
        int listed;
        int unlisted;
        bool filtered;
    };
    // For C1, which was added, and C2, which was not, isCheckType gives 1 and 2 on the
    // specification with checks. The plain one gives 0 for both, and its isCheckFiltered is false
    // even for the check passed to addCheck.
    for (Row const& row :
         {Row{"plain", &plain, 0, 0, false}, Row{"with checks", &vantor, 1, 2, true}}) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ask("isCheckType", *row.receiver, {type.get(), id.get(), check.get()}).toNumber(),
                  row.listed);
        EXPECT_EQ(ask("isCheckType", *row.receiver, {type.get(), id.get(), other.get()}).toNumber(),
                  row.unlisted);
        EXPECT_EQ(ask("isCheckFiltered", *row.receiver, {check.get(), item.get()}).toLogical(),
                  row.filtered);
        // These two questions do not involve checks, so both kinds of specification answer them
        // alike.
        EXPECT_TRUE(ask("isFiltered", *row.receiver, {item.get()}).toLogical());
        EXPECT_TRUE(ask("isType", *row.receiver, {type.get(), id.get()}).toLogical());
    }
    EXPECT_EQ(nativeOf<VantorFilterSpecification>(vantor)->getChecks().size(), 1u);
}

TEST_F(SpecificationTest, TheBaseClassMethodsReachTheOverridesOfASpecificationWithChecks) {
    Value check = Value::string(u"C1"), item = Value::string(u"m:1"), type = filterType(1),
          id = Value::string(u"m:1");
    char const* const base = "vantor.filter.FilterSpecification";
    // Names the base class, yet the check lands in the subclass's list: the method is picked by
    // the element behind the receiver. The plain behaviour would leave the list empty and make
    // isCheckType give 0 instead of 1.
    fe::callClassMethod(base, "addCheck", {vantor.get(), check.get()}, 0);
    EXPECT_EQ(nativeOf<VantorFilterSpecification>(vantor)->getChecks().size(), 1u);
    EXPECT_EQ(
        fe::callClassMethod(base, "isCheckType", {vantor.get(), type.get(), id.get(), check.get()})
            .toNumber(),
        1);
    EXPECT_TRUE(
        fe::callClassMethod(base, "isCheckFiltered", {vantor.get(), check.get(), item.get()})
            .toLogical());
}

TEST_F(SpecificationTest, PlainNumbersForTypeAndModeAreZero) {
    Value number = Value::number(1), id = Value::string(u"m:1");
    // The item is a block, type 1, but the number 1 is read as type 0 and does not match.
    EXPECT_FALSE(ask("isType", plain, {number.get(), id.get()}).toLogical());
    Value two = Value::number(2);
    expectMessage(
        [&] {
            // The number becomes type 0, for which no item can be made, so the call raises. The
            // type checked afterwards is still the Block from SetUp.
            run("addVantorFilter", {vantor.get(), id.get(), number.get(), two.get()});
        },
        "vantor:filter", "UnknownFilterType");
    EXPECT_EQ(nativeOf<FilterSpecification>(vantor)->getType(), FilterType::Block);
}

TEST_F(SpecificationTest, AWildcardEntryMatchesEveryCheck) {
    Value wildcard = Value::string(u".*"), check = Value::string(u"ANY"),
          item = Value::string(u"m:1"), elsewhere = Value::string(u"m:2");
    run("addCheck", {vantor.get(), wildcard.get()});
    // The entry .* covers a check that was never listed by name. It stands for the check alone:
    // the item still has to match, so m:2 on the next line is not filtered.
    EXPECT_TRUE(ask("isCheckFiltered", vantor, {check.get(), item.get()}).toLogical());
    EXPECT_FALSE(ask("isCheckFiltered", vantor, {check.get(), elsewhere.get()}).toLogical());
}

}  // namespace
}  // namespace vantor::filter::testing
