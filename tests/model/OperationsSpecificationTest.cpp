// The filtering operations of the two specification classes: matching items and check IDs,
// adding checks, and making the filtered item from a filter type.
#include "OperationsTestSupport.hpp"

namespace {

using namespace operations_test;

// Adds nothing to ElementTest; it gives these tests their own suite name.
class SpecificationOperations : public ElementTest {};

// ---- isCheckFiltered ----

struct CheckFilteredCase {
    char const* name;
    std::vector<std::u16string> checks;
    std::u16string check;
    // The identifier that the filtered item is asked about.
    std::u16string data;
    bool filtered;
    int asked;  ///< how often the filtered item must have been asked
};

// An entry matches when it equals the check or is exactly ".*"; for each match the item is asked
// whether it covers the data, and the first yes ends the walk. With entries C1, C2, .*, C1 and the
// check C1, three entries match, so an item that says no to "m:2" is asked three times. The same
// kind of list asked about "m:1" stops after one question. U+0143 has the low byte 0x43, the code
// of "C", so a comparison that narrowed the characters would wrongly match there.
TEST_F(SpecificationOperations, IsCheckFilteredMatchesExactlyOrByTheWildcardEntry) {
    // The item covers exactly "m:1".
    CheckFilteredCase const cases[] = {
        {"no entries", {}, u"C1", u"m:1", false, 0},
        {"exact entry, covered item", {u"C1"}, u"C1", u"m:1", true, 1},
        {"exact entry, other item", {u"C1"}, u"C1", u"m:2", false, 1},
        {"other check", {u"C1"}, u"C2", u"m:1", false, 0},
        {"wildcard, covered item", {u".*"}, u"C2", u"m:1", true, 1},
        {"wildcard, other item", {u".*"}, u"C2", u"m:2", false, 1},
        {"wildcard asked for itself", {u".*"}, u".*", u"m:1", true, 1},
        {"letter case differs", {u"c1"}, u"C1", u"m:1", false, 0},
        {"no trimming", {u" C1"}, u"C1", u"m:1", false, 0},
        {"an entry that the check extends", {u"C1"}, u"C10", u"m:1", false, 0},
        {"an entry that extends the check", {u"C10"}, u"C1", u"m:1", false, 0},
        {"characters beyond ASCII", {u"Pr\u00fcf", u"\u0143"}, u"\u0143", u"m:1", true, 1},
        {"the same low byte is another character", {u"\u0143"}, u"C", u"m:1", false, 0},
        {"a pattern is not a wildcard", {u"C*", u".+", u"*", u"."}, u"C1", u"m:1", false, 0},
        {"empty entry matches the empty check", {u""}, u"", u"m:1", true, 1},
        {"every matching entry asks while the answer is no",
         {u"C1", u"C2", u".*", u"C1"},
         u"C1",
         u"m:2",
         false,
         3},
        {"the first yes ends the walk", {u"C1", u".*", u"C1"}, u"C1", u"m:1", true, 1},
        {"a later entry matches", {u"C2", u"C3", u"C1"}, u"C1", u"m:1", true, 1},
    };
    for (CheckFilteredCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts null and is pointed at the new item by newCountingItem, so that the count can
        // still be read once the specification has taken the item.
        CountingFilter* counter = nullptr;
        vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
        spec->setFilteredItem(newCountingItem(model, u"m:1", counter));
        // Fills the list directly, so that this test does not depend on addCheck.
        for (std::u16string const& check : c.checks)
            spec->getChecksMutable().push_back(check);

        EXPECT_EQ(spec->isCheckFiltered(c.check, c.data), c.filtered);
        // Has to be read before the second isCheckFiltered call below, which asks the same item
        // again and raises the count.
        EXPECT_EQ(counter->asked, c.asked);
        // Through the plain class's slot the same refinement answers.
        vf::FilterSpecification::Impl const& asPlain = *spec.get();
        EXPECT_EQ(asPlain.isCheckFiltered(c.check, c.data), c.filtered);
    }
}

// ---- isCheckType ----

struct CheckTypeCase {
    char const* name;
    std::vector<std::u16string> checks;
    std::int64_t type;
    std::u16string id;
    std::u16string check;
    // 0 when the type or the identifier differs, 1 when both agree and the check is listed, 2 when
    // both agree but the check is not listed.
    unsigned answer;
};

// Unlike isCheckFiltered, this is a plain lookup: ".*" in the list does not stand for other
// checks, so asking for C1 answers 2, and only asking for ".*" itself answers 1. The type and
// identifier come first: with type 1 in place of 7 the answer is 0 although C1 is listed.
TEST_F(SpecificationOperations, IsCheckTypeComparesTypeIdentifierAndCheckExactly) {
    // The item is a string filter (type 7) named "m:1".
    CheckTypeCase const cases[] = {
        {"listed", {u"C1", u"C2"}, 7, u"m:1", u"C2", 1},
        {"not listed", {u"C1"}, 7, u"m:1", u"C3", 2},
        {"empty list", {}, 7, u"m:1", u"C1", 2},
        {"wildcard is no match for an ordinary check", {u".*"}, 7, u"m:1", u"C1", 2},
        {"wildcard matches itself", {u".*"}, 7, u"m:1", u".*", 1},
        {"check in other letter case", {u"C1"}, 7, u"m:1", u"c1", 2},
        {"other type", {u"C1"}, 1, u"m:1", u"C1", 0},
        {"identifier in other letter case", {u"C1"}, 7, u"M:1", u"C1", 0},
        {"identifier with a trailing blank", {u"C1"}, 7, u"m:1 ", u"C1", 0},
    };
    for (CheckTypeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        vf::VantorFilterSpecification spec =
            newVantorSpec(model, vf::FilterType::String, u"m:1", c.checks);
        // The braces allow only a conversion that loses nothing, and a failure then prints the
        // answer as a number.
        EXPECT_EQ(unsigned{spec->isCheckType(ft(c.type), c.id, c.check)}, c.answer);
    }
}

// ---- isType, isFiltered ----

TEST_F(SpecificationOperations, IsTypeNeedsTheSameTypeAndTheSameIdentifier) {
    // Only the first row agrees in both parts; each other row changes either the type or the
    // identifier.
    struct {
        std::int64_t type;
        std::u16string id;
        bool answer;
    } const cases[] = {
        {7, u"m:1", true},   {1, u"m:1", false}, {7, u"M:1", false},
        {7, u"m:1 ", false}, {7, u"", false},    {0, u"m:1", false},
    };
    vf::FilterSpecification plain = newPlainSpec(model, vf::FilterType::String, u"m:1");
    // Has the same item as the plain specification plus a check, to show that the list plays no
    // part in isType.
    vf::VantorFilterSpecification withChecks =
        newVantorSpec(model, vf::FilterType::String, u"m:1", {u"C1"});
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(plain->isType(ft(c.type), c.id), c.answer);
        EXPECT_EQ(withChecks->isType(ft(c.type), c.id), c.answer);
    }
}

TEST_F(SpecificationOperations, IsFilteredAsksTheItemWhateverTheChecks) {
    CountingFilter* counter = nullptr;
    vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
    spec->setFilteredItem(newCountingItem(model, u"m:1", counter));
    // The list of checks is empty, which would make isCheckFiltered answer no without asking the
    // item; isFiltered asks it each time, hence the count of 3.
    EXPECT_TRUE(spec->isFiltered(u"m:1"));
    EXPECT_FALSE(spec->isFiltered(u"m:2"));
    EXPECT_FALSE(spec->isFiltered(u"M:1"));
    EXPECT_EQ(counter->asked, 3);
}

// ---- addCheck ----

TEST_F(SpecificationOperations, AddCheckAppendsDuplicatesAndEmptyEntriesUnchanged) {
    vf::VantorFilterSpecification spec = newVantorSpec(model, vf::FilterType::Block, u"m:1");
    // Calling through the base class shows that addCheck reaches the refining class's version by
    // virtual dispatch.
    vf::FilterSpecification::Impl& asPlain = *spec.get();
    asPlain.addCheck(u"C1");
    asPlain.addCheck(u"C1");
    asPlain.addCheck(u"");
    asPlain.addCheck(u" c2 ");
    // Compares the whole list, so order, the repeated entry, the empty one and the blanks around
    // "c2" all count.
    EXPECT_EQ(checksOf(spec), (std::vector<std::u16string>{u"C1", u"C1", u"", u" c2 "}));
}

TEST_F(SpecificationOperations, APlainSpecificationIgnoresChecksEvenWhenItsItemCoversTheData) {
    vf::FilterSpecification spec = newPlainSpec(model, vf::FilterType::String, u"m:1");
    // Attached after the specification is built, so anything it records comes from addCheck.
    Recorder recorder(model);
    spec->addCheck(u"C1");
    EXPECT_TRUE(recorder.sets.empty()) << "addCheck changed the model";
    // Shows that the item does cover "m:1"; the two refusals that follow therefore come from the
    // class and not from the item.
    EXPECT_TRUE(spec->isFiltered(u"m:1"));
    EXPECT_FALSE(spec->isCheckFiltered(u"C1", u"m:1"));
    EXPECT_FALSE(spec->isCheckFiltered(u".*", u"m:1"));
    // The type and identifier agree, yet the answer is 0, where a VantorFilterSpecification with
    // an empty list answers 2.
    EXPECT_EQ(spec->isCheckType(vf::FilterType::String, u"m:1", u"C1"), 0);
}

// ---- a specification without a filtered item ----

TEST_F(SpecificationOperations, WithoutAFilteredItemASpecificationFiltersNothing) {
    vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
    // The wildcard would match C1, so the no further down can only come from the absent item.
    spec->getChecksMutable().push_back(u".*");
    EXPECT_EQ(spec->getType(), ft(0));
    EXPECT_EQ(spec->getId(), u"");
    // The empty text equals what getId reports, but without an item even that is not covered.
    EXPECT_FALSE(spec->isFiltered(u""));
    EXPECT_FALSE(spec->isCheckFiltered(u"C1", u""));
    EXPECT_FALSE(spec->isType(vf::FilterType::Block, u""));
}

// ---- addVantorFilter and the choice of a filter class ----

struct KnownType {
    std::int64_t number;
    char const* className;
};

TEST_F(SpecificationOperations, AddVantorFilterMakesTheClassThatTheTypeSelects) {
    // The numbers have gaps at 3 and 8, which the next test expects to be refused. A new filter
    // class needs its row here, and its number must then leave that test's table.
    KnownType const known[] = {
        {1, "BlockFilter"},
        {2, "BlockTypeFilter"},
        {4, "SubsystemFilter"},
        {5, "MaskTypeFilter"},
        {6, "LibraryFilter"},
        {7, "StringFilter"},
        {9, "LOCFilter"},
        {10, "StateFilter"},
        {11, "TransitionFilter"},
        {12, "EventFilter"},
        {13, "JunctionFilter"},
        {14, "GraphicalFunctionFilter"},
        {15, "TruthTableFilter"},
        {16, "BrevantFunctionFilter"},
        {17, "KorvaneFunctionFilter"},
        {18, "BrevantBasedStateFilter"},
        {19, "ChartFilter"},
    };
    for (KnownType const& k : known) {
        SCOPED_TRACE(k.className);
        // A new specification for each row, so that no item or mode is carried over from the row
        // before.
        vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
        // Put in beforehand to show that addVantorFilter leaves the list as it was.
        spec->getChecksMutable().push_back(u"C1");
        spec->addVantorFilter(u"m:42", ft(k.number), vf::FilterMode::Exclude);

        vf::IFilter item = spec->getFilteredItem();
        // Fatal, because the lines after it dereference the item.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getMetaClass()->getQualifiedName(),
                  std::string("vantor.filter.") + k.className);
        EXPECT_EQ(item->getModel(), model);
        // The new item has to be contained in the specification, not merely referred to, and it
        // has to live in the same model.
        EXPECT_EQ(item->getContainer(), spec.get());
        EXPECT_EQ(item->getID(), u"m:42");
        EXPECT_EQ(spec->getType(), ft(k.number));
        EXPECT_EQ(spec->getId(), u"m:42");
        EXPECT_EQ(spec->getMode(), vf::FilterMode::Exclude);
        EXPECT_EQ(checksOf(spec), std::vector<std::u16string>{u"C1"});
        EXPECT_FALSE(spec->hasMetadata());
    }
}

TEST_F(SpecificationOperations, AddVantorFilterRefusesATypeThatSelectsNoClassAndChangesNothing) {
    // Negative numbers are reported modulo 2^32: -1 becomes 4294967295 and -7 becomes 4294967289,
    // while INT32_MIN becomes 2147483648.
    struct {
        std::int64_t number;
        std::int64_t reported;  ///< read as an unsigned 32-bit number
    } const unknown[] = {
        {0, 0},
        {3, 3},
        {8, 8},
        {20, 20},
        {21, 21},
        {1000, 1000},
        {-1, 4294967295},
        {-7, 4294967289},
        {INT32_MIN, 2147483648},
        {INT32_MAX, INT32_MAX},
    };
    // One specification serves all rows. This works because each refusal must leave it untouched,
    // so the element count taken next holds for every row.
    vf::VantorFilterSpecification spec = vf::VantorFilterSpecification::create(model, nil());
    std::size_t const elements = model->size();
    for (auto const& u : unknown) {
        SCOPED_TRACE(u.number);
        // Attached anew for each row, so a change is reported under the number that caused it.
        Recorder recorder(model);
        Raised const error =
            raised([&] { spec->addVantorFilter(u"m:1", ft(u.number), vf::FilterMode::Exclude); });
        EXPECT_EQ(error.component, "vantor:filter");
        EXPECT_EQ(error.key, "UnknownFilterType");
        // Fatal, since the next line reads the first argument.
        ASSERT_EQ(error.arguments.size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(error.arguments[0]), u.reported);
        EXPECT_NE(error.what.find("names no kind of filtered item"), std::string::npos)
            << error.what;
        EXPECT_TRUE(recorder.sets.empty());
        // An equal count shows that no half-made item stays behind in the model.
        EXPECT_EQ(model->size(), elements);
        EXPECT_FALSE(spec->hasFilteredItem());
        // The call asked for Exclude, so finding Justify shows that the mode was not changed
        // either.
        EXPECT_EQ(spec->getMode(), vf::FilterMode::Justify);
    }
}

TEST_F(SpecificationOperations, AddVantorFilterReplacesTheItemAndKeepsChecksAndMetadata) {
    vf::VantorFilterSpecification spec =
        newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"C1", u"C2"});
    vf::Metadata metadata = vf::Metadata::create(model, nil());
    metadata->setSummary(u"why");
    spec->setMetadata(metadata);
    // This handle lets the earlier item be examined after the specification has dropped it.
    vf::IFilter first = spec->getFilteredItem();

    // Type, identifier and mode all differ from the first item's, so each getter below would
    // reveal a value left over from it.
    spec->addVantorFilter(u"m:1:7", vf::FilterType::Event, vf::FilterMode::Exclude);

    vf::IFilter second = spec->getFilteredItem();
    EXPECT_NE(second, first);
    EXPECT_EQ(spec->getType(), vf::FilterType::Event);
    EXPECT_EQ(spec->getId(), u"m:1:7");
    EXPECT_EQ(spec->getMode(), vf::FilterMode::Exclude);
    // The very same metadata element has to remain, not an equal copy.
    EXPECT_EQ(spec->getMetadata(), metadata);
    EXPECT_EQ(checksOf(spec), (std::vector<std::u16string>{u"C1", u"C2"}));
    // The earlier item is let go, not destroyed: it stays in the model, uncontained.
    EXPECT_TRUE(first);
    EXPECT_EQ(first->getContainer(), nullptr);
}

TEST_F(SpecificationOperations, AddVantorFilterOnAProxyFailsInTheSetter) {
    // The identifier has 1 as its first byte, so the proxy stands for something other than the nil
    // identifier.
    vf::VantorFilterSpecification proxy =
        newProxy<vf::VantorFilterSpecification>(model, boost::uuids::uuid{{1}});
    Raised const error = raised(
        [&] { proxy->addVantorFilter(u"m:1", vf::FilterType::Block, vf::FilterMode::Exclude); });
    // Block is a known type, so the refusal of unknown types cannot come into play; the different
    // component shows that the error comes from the framework as the proxy is modified.
    EXPECT_EQ(error.component, "okf0:messages");
    EXPECT_EQ(error.key, "CannotModifyProxy");
    EXPECT_FALSE(proxy->hasFilteredItem());
    // The failure has to come before the mode is changed, or Exclude would be seen here.
    EXPECT_EQ(proxy->getMode(), vf::FilterMode::Justify);
}

}  // namespace
