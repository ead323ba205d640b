// The check-oriented operations of VantorFilterManager: filtered and justified checks, filter
// results, new exclusions and justifications with their metadata, and JSON text.
#include <functional>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "OperationsTestSupport.hpp"
#include "host/UserInfo.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace {

using namespace operations_test;

// Runs the manager's check operations on an entry list built in memory and compares answers, list
// contents and thrown errors with expected values. Tests put entries in through `append` or
// through the manager's own operations, and since lookups depend on list order, the order of those
// calls is part of each case. Filter results are created in a model shared through the service, so
// tests pass them to `keep`, and `TearDown` destroys them. Refusal tests run an operation through
// `raised` and then compare element counts or an XML snapshot to show that nothing changed.
class VantorManagerOperations : public ElementTest {
protected:
    void TearDown() override {
        // Results live in the service's transient model for as long as nobody removes them.
        for (vf::FilterResult& result : m_results) {
            // `keep` stores a result before the test has checked it, so a null handle can be in
            // the list and must be skipped.
            if (result)
                result->destroy();
        }
        m_results.clear();
        // The base class tears down last, after the results are destroyed and their handles
        // released.
        ElementTest::TearDown();
    }

    // Writes straight to the list, so no search for an existing entry and no metadata gets in the
    // way: two entries with the same type and identifier can stand side by side. Returning `Spec`
    // keeps the concrete type, which lets a test compare the handle with what a lookup finds.
    template <class Spec>
    Spec append(Spec spec) {
        manager->getFiltersMutable().add(spec);
        return spec;
    }

    // Hands its argument back so that a call can be wrapped in place. Wrap before asserting: a
    // failed ASSERT leaves the test at once, and a result not yet kept would stay in the transient
    // model for later tests.
    vf::FilterResult keep(vf::FilterResult const& result) {
        m_results.push_back(result);
        return result;
    }
    std::vector<vf::FilterResult> keep(std::vector<vf::FilterResult> const& results) {
        m_results.insert(m_results.end(), results.begin(), results.end());
        return results;
    }

    // This initializer runs while the fixture is constructed, before `SetUp`, so `model` must
    // already be usable by then.
    vf::VantorFilterManager manager = vf::VantorFilterManager::create(model, nil());

private:
    std::vector<vf::FilterResult> m_results;
};

// Gives a braced list a type, so that it can be compared inside EXPECT_EQ; the macro could not
// take a bare `{u"A", u"B"}` because the preprocessor splits it at the comma.
std::vector<std::u16string> checks(std::initializer_list<std::u16string> list) {
    return list;
}

// ---- finding by type, identifier and check ----

TEST_F(VantorManagerOperations, TheFirstSpecificationWithChecksOfTheTypeAndIdentifierDecides) {
    // Has the same type and identifier as the next entry and stands before it, yet the lookups
    // below pass over it because it has no check list.
    append(newPlainSpec(model, vf::FilterType::Block, u"m:1"));
    vf::VantorFilterSpecification listsA =
        append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"A"}));
    append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"B"}));
    vf::VantorFilterSpecification wildcard =
        append(newVantorSpec(model, vf::FilterType::String, u"m:1", {u".*"}));

    // The expected answer is 0 when no entry with checks has the type and identifier, 1 when the
    // deciding entry lists the check, and 2 when it does not. Identifiers compare with case, so
    // `M:1` gives 0. A listed `.*` is plain text here: asking for `A` gives 2 and asking for `.*`
    // gives 1.
    struct {
        std::int64_t type;
        std::u16string id;
        std::u16string check;
        unsigned answer;
        vf::VantorFilterSpecification found;
    } const cases[] = {
        {1, u"m:1", u"A", 1, listsA},
        {1, u"m:1", u"B", 2, listsA},  // the second entry lists B, but the first decides
        {1, u"m:1", u"C", 2, listsA},
        {7, u"m:1", u"A", 2, wildcard},
        {7, u"m:1", u".*", 1, wildcard},
        {1, u"M:1", u"A", 0, {}},
        {4, u"m:1", u"A", 0, {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << lt::i18n::to_string(c.check));
        EXPECT_EQ(unsigned{manager->hasVantorFilterSpecification(ft(c.type), c.id, c.check)},
                  c.answer);
        // The deciding entry comes back for answer 2 as well, so a non-null specification does not
        // mean that the check is listed.
        EXPECT_EQ(manager->getVantorFilterSpecification(ft(c.type), c.id, c.check), c.found);
    }
}

// Covers both modes and three checks, including the wildcard text and the empty string: an entry
// without a check list must not be read as one that covers every check.
TEST_F(VantorManagerOperations, PlainSpecificationsTakePartInNoCheckQuery) {
    append(newPlainSpec(model, vf::FilterType::String, u"m:1"));
    append(newPlainSpec(model, vf::FilterType::Block, u"m:2", vf::FilterMode::Exclude));
    for (char16_t const* check : {u"C1", u".*", u""}) {
        for (char16_t const* data : {u"m:1", u"m:2"}) {
            EXPECT_FALSE(manager->isCheckFiltered(check, data));
            EXPECT_FALSE(manager->isCheckJustified(data, check));
        }
        EXPECT_EQ(manager->hasVantorFilterSpecification(vf::FilterType::String, u"m:1", check), 0);
        EXPECT_EQ(manager->hasVantorFilterSpecification(vf::FilterType::Block, u"m:2", check), 0);
    }
    // The plain entry does work for the query without a check, so the refusals above come from the
    // missing list and not from an identifier that fails to match.
    EXPECT_TRUE(manager->isFiltered(u"m:1"));
}

// ---- filtered, justified, results ----

TEST_F(VantorManagerOperations, FilteredJustifiedAndResultsGiveOneAnswer) {
    append(newPlainSpec(model, vf::FilterType::String, u"m:1"));  // covers m:1, lists nothing
    vf::VantorFilterSpecification c1 =
        append(newVantorSpec(model, vf::FilterType::String, u"m:2", {u"C1"}));
    vf::VantorFilterSpecification any = append(
        newVantorSpec(model, vf::FilterType::String, u"m:3", {u".*"}, vf::FilterMode::Exclude));
    // A second entry for `m:2`. Unlike the lookup by type and identifier, these queries go on past
    // an entry that covers the item but lacks the check: `C2` on `m:2` passes `c1` and matches
    // here.
    vf::VantorFilterSpecification c2 =
        append(newVantorSpec(model, vf::FilterType::String, u"m:2", {u"C2"}));

    struct {
        std::u16string check;
        std::u16string data;
        // A null match stands for the answer false. The wildcard works only from the list side:
        // `X` on `m:3` matches the listed `.*`, while asking for `.*` on `m:2` matches neither
        // `C1` nor `C2`.
        vf::VantorFilterSpecification match;
    } const cases[] = {
        {u"C1", u"m:2", c1}, {u"C2", u"m:2", c2}, {u"X", u"m:3", any}, {u".*", u"m:3", any},
        {u"C1", u"m:1", {}}, {u"c1", u"m:2", {}}, {u"C1", u"m:4", {}}, {u".*", u"m:2", {}},
    };
    oz::Model const transient = vf::VantorFilterService::getInstance()->getTransientModel();
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << lt::i18n::to_string(c.check) << " on " << lt::i18n::to_string(c.data));
        bool const expected = !c.match.isNull();
        EXPECT_EQ(manager->isCheckFiltered(c.check, c.data), expected);
        // The two queries take their arguments in opposite order, and both are strings, so the
        // compiler does not notice a swap. The mode plays no part: the entry for `m:3` excludes,
        // yet its checks count as justified too.
        EXPECT_EQ(manager->isCheckJustified(c.data, c.check), expected);
        vf::FilterResult result = keep(manager->getFilterResult(c.check, c.data));
        // An item without a match still gets a result, with status false and a null specification.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getModel(), transient);
        EXPECT_EQ(result->getData(), c.data);
        EXPECT_EQ(result->getStatus(), expected);
        EXPECT_EQ(result->getSpecification(), c.match);
    }
}

TEST_F(VantorManagerOperations, GetFilterResultsGivesOneNewResultPerItemInOrderWhateverTheMode) {
    vf::VantorFilterSpecification spec =
        append(newVantorSpec(model, vf::FilterType::String, u"A", {u"K"}));
    // `A` appears twice to show that results are not shared between equal items.
    std::vector<std::u16string> const items{u"A", u"B", u"A"};
    // The only entry justifies, and the outcome must be the same for each of these numbers cast to
    // a mode.
    for (std::int32_t mode : {1, 2, 0, 77}) {
        SCOPED_TRACE(mode);
        std::vector<vf::FilterResult> results =
            keep(manager->getFilterResults(u"K", items, static_cast<vf::FilterMode>(mode)));
        // The loop below indexes three results, so a wrong size has to end the test here.
        ASSERT_EQ(results.size(), 3u);
        EXPECT_NE(results[0], results[2]);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(results[i]->getData(), items[i]);
        EXPECT_TRUE(results[0]->getStatus());
        EXPECT_FALSE(results[1]->getStatus());
        EXPECT_TRUE(results[2]->getStatus());
        EXPECT_EQ(results[2]->getSpecification(), spec);
        EXPECT_TRUE(results[1]->getSpecification().isNull());
    }
    EXPECT_TRUE(keep(manager->getFilterResults(u"K", {}, vf::FilterMode::Justify)).empty());
}

// ---- exclusions ----

TEST_F(VantorManagerOperations, ExcludeCheckCreatesOneSpecificationPerTypeAndIdentifier) {
    // The four calls trace the rule: the first creates the Block entry with `C1`, the second finds
    // `C1` listed and adds nothing, the third adds `C2` to the same entry, and the fourth needs a
    // new entry because its type differs.
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"first reason", u"C1");
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"first reason", u"C1");
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"second reason", u"C2");
    manager->excludeCheck(u"m:1", vf::FilterType::Subsystem, u"third reason", u"C1");

    std::vector<vf::FilterSpecification> entries = entriesOf(manager);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->getMetaClass(), vf::VantorFilterSpecification::metaClass());
    EXPECT_EQ(entries[0]->getType(), vf::FilterType::Block);
    EXPECT_EQ(checksOf(entries[0]), checks({u"C1", u"C2"}));
    EXPECT_EQ(entries[0]->getMode(), vf::FilterMode::Exclude);
    // The reason is written only when the entry is created, so `second reason`, given along with
    // `C2`, is not kept.
    EXPECT_EQ(entries[0]->getMetadata()->getSummary(), u"first reason");
    EXPECT_EQ(entries[1]->getType(), vf::FilterType::Subsystem);
    EXPECT_EQ(checksOf(entries[1]), checks({u"C1"}));
    EXPECT_EQ(entries[1]->getMetadata()->getSummary(), u"third reason");
}

TEST_F(VantorManagerOperations, ExcludeCheckAddsToTheEntryThatDecidesAndKeepsItsModeAndReason) {
    vf::VantorFilterSpecification justification =
        append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"A"}));
    vf::VantorFilterSpecification second =
        append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"B"}));
    vf::VantorFilterSpecification wildcard =
        append(newVantorSpec(model, vf::FilterType::Block, u"m:2", {u".*"}));

    // `B` is listed by the second entry only, but the first one decides and lacks it, so `B` is
    // added there and then stands in both.
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"why", u"B");
    manager->excludeCheck(u"m:2", vf::FilterType::Block, u"why", u"C1");

    EXPECT_EQ(checksOf(justification), checks({u"A", u"B"}));
    EXPECT_EQ(justification->getMode(), vf::FilterMode::Justify);
    // The entry was built without metadata, and adding a check to it does not create any; the
    // reason `why` is stored nowhere.
    EXPECT_FALSE(justification->hasMetadata());
    EXPECT_EQ(checksOf(second), checks({u"B"}));
    // Finding compares exactly: the wildcard entry does not list C1, so C1 is added.
    EXPECT_EQ(checksOf(wildcard), checks({u".*", u"C1"}));
    EXPECT_EQ(manager->getFilterCount(), 3);
}

// Adding differs from looking up: a lookup passes over the plain entry and finds the one with
// checks, while adding stops at the plain entry, which cannot hold a check. The call returns
// without an error, so a caller cannot tell that nothing was stored.
TEST_F(VantorManagerOperations, ACheckHandedToAPlainEntryFirstIsDropped) {
    append(newPlainSpec(model, vf::FilterType::Block, u"m:1"));
    vf::VantorFilterSpecification withChecks =
        append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"A"}));
    std::u16string const before = snapshot(model);
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"why", u"B");
    manager->addVantorFilterSpecificationArray(u"m:1", vf::FilterType::Block,
                                               vf::FilterMode::Exclude, u"why", {u"B", u"C"});
    EXPECT_EQ(snapshot(model), before);
    EXPECT_EQ(checksOf(withChecks), checks({u"A"}));
}

// Each check sees the effect of the one before it. For `{A, A}` the first creates the entry and
// the second finds it there; `{B, C, B}` ends as `{B, C}`. The mode is used for the entry that the
// first check creates.
TEST_F(VantorManagerOperations, AddArrayDecidesCheckByCheck) {
    manager->addVantorFilterSpecificationArray(u"m:1", vf::FilterType::Block,
                                               vf::FilterMode::Exclude, u"r", {u"A", u"A"});
    manager->addVantorFilterSpecificationArray(u"m:2", vf::FilterType::Block,
                                               vf::FilterMode::Justify, u"r", {u"B", u"C", u"B"});
    std::vector<vf::FilterSpecification> entries = entriesOf(manager);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(checksOf(entries[0]), checks({u"A"}));
    EXPECT_EQ(entries[0]->getMode(), vf::FilterMode::Exclude);
    EXPECT_EQ(checksOf(entries[1]), checks({u"B", u"C"}));
    EXPECT_EQ(entries[1]->getMode(), vf::FilterMode::Justify);

    // Attached after the calls above, so whatever it records can come only from the call with the
    // empty list.
    Recorder recorder(model);
    manager->addVantorFilterSpecificationArray(u"m:3", vf::FilterType::Block,
                                               vf::FilterMode::Exclude, u"r", {});
    EXPECT_TRUE(recorder.sets.empty());
}

// ---- new specifications and their metadata ----

TEST_F(VantorManagerOperations, CreateSpecificationStampsTheUserAndTheLocalSecond) {
    using boost::posix_time::second_clock;
    // The bounds must come from the same whole-second clock as the stamp. With a finer clock, a
    // start at 5.7 seconds would lie after a stamp cut to 5, and the first comparison would fail.
    boost::posix_time::ptime const before = second_clock::local_time();
    vf::VantorFilterSpecification spec = manager->createSpecification(
        u"m:1:5", vf::FilterType::Transition, vf::FilterMode::Exclude, u"a reason");
    boost::posix_time::ptime const after = second_clock::local_time();

    // The specification already belongs to the model, but it takes part in no query until a caller
    // adds it to the list.
    EXPECT_EQ(manager->getFilterCount(), 0) << "a created specification is not appended";
    EXPECT_EQ(spec->getModel(), model);
    EXPECT_EQ(spec->getType(), vf::FilterType::Transition);
    EXPECT_EQ(spec->getId(), u"m:1:5");
    EXPECT_EQ(spec->getMode(), vf::FilterMode::Exclude);
    EXPECT_TRUE(checksOf(spec).empty());
    vf::Metadata metadata = spec->getMetadata();
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->getContainer(), spec.get());
    EXPECT_EQ(metadata->getSummary(), u"a reason");
    EXPECT_EQ(metadata->getUser(), colvano::comments::core::util::UserInfo::getUserName());
    EXPECT_EQ(metadata->getDescription(), u"");
    boost::posix_time::ptime const stamp = metadata->getTimeStamp();
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(stamp.time_of_day().fractional_seconds(), 0);
}

// The check serves both as the identifier of the filtered item and as the only listed check.
TEST_F(VantorManagerOperations, JustifyCheckNamesABlockFilterAfterTheCheck) {
    manager->justifyCheck(u"K", u"accepted");
    std::vector<vf::FilterSpecification> entries = entriesOf(manager);
    ASSERT_EQ(entries.size(), 1u);
    vf::FilterSpecification spec = entries[0];
    EXPECT_EQ(spec->getFilteredItem()->getMetaClass(), vf::BlockFilter::metaClass());
    EXPECT_EQ(spec->getId(), u"K");
    EXPECT_EQ(checksOf(spec), checks({u"K"}));
    EXPECT_EQ(spec->getMode(), vf::FilterMode::Justify);
    vf::Metadata metadata = spec->getMetadata();
    EXPECT_EQ(metadata->getSummary(), u"accepted");
    EXPECT_FALSE(metadata->getUser().empty());
    EXPECT_NE(metadata->getTimeStamp(), epoch());
}

// Here an entry of either kind blocks the call, whatever its mode or checks. `C2` is therefore not
// added to the entry for `m:7`, and the plain exclusion keeps `m:8` from getting one, which leaves
// two entries in all.
TEST_F(VantorManagerOperations, JustifyViolationLeavesAnIdentifierThatHasAnyEntryAlone) {
    manager->justifyViolation(u"m:7", u"first", u"C1");
    manager->justifyViolation(u"m:7", u"second", u"C2");
    append(newPlainSpec(model, vf::FilterType::String, u"m:8", vf::FilterMode::Exclude));
    manager->justifyViolation(u"m:8", u"third", u"C1");

    ASSERT_EQ(manager->getFilterCount(), 2);
    EXPECT_TRUE(manager->isCheckJustified(u"m:7", u"C1"));
    EXPECT_FALSE(manager->isCheckJustified(u"m:7", u"C2"));
    EXPECT_FALSE(manager->isCheckJustified(u"m:8", u"C1"));
}

// ---- refusals ----

TEST_F(VantorManagerOperations, ATypeThatSelectsNoClassIsRefusedBeforeAnythingChanges) {
    append(newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"A"}));
    std::u16string const before = snapshot(model);
    // Taken after the entry is added, so both baselines include it.
    std::size_t const elements = model->size();
    // The number 3 belongs to no filter class, so the type can be cast but not turned into a
    // filtered item.
    vf::FilterType const unknown = ft(3);
    std::pair<char const*, std::function<void()>> const operations[] = {
        {"createSpecification",
         [&] {
             manager->createSpecification(u"m:9", unknown, vf::FilterMode::Exclude, u"r");
         }},
        {"excludeCheck",
         [&] {
             manager->excludeCheck(u"m:9", unknown, u"r", u"A");
         }},
        {"addVantorFilterSpecification",
         [&] {
             manager->addVantorFilterSpecification(u"m:9", unknown, vf::FilterMode::Justify, u"r",
                                                   u"A");
         }},
        {"addVantorFilterSpecificationArray",
         [&] {
             manager->addVantorFilterSpecificationArray(u"m:9", unknown, vf::FilterMode::Justify,
                                                        u"r", {u"A", u"B"});
         }},
    };
    // The operations run one after another on the same model, so a change left by one would also
    // fail the comparisons of those after it.
    for (auto const& [name, operation] : operations) {
        SCOPED_TRACE(name);
        // `raised` returns empty strings when nothing is thrown, so an operation that wrongly
        // succeeds fails on the component and key.
        Raised const refused = raised(operation);
        EXPECT_EQ(refused.component, "vantor:filter");
        EXPECT_EQ(refused.key, "UnknownFilterType");
        EXPECT_EQ(model->size(), elements);
        EXPECT_EQ(snapshot(model), before);
    }
}

// Queries are refused with the same key as changes, although they modify nothing, because they
// need the list too.
TEST_F(VantorManagerOperations, EveryOperationThatReadsTheListOfAProxyIsRefused) {
    vf::VantorFilterManager proxy =
        newProxy<vf::VantorFilterManager>(model, boost::uuids::uuid{{9}});
    oz::Model const transient = vf::VantorFilterService::getInstance()->getTransientModel();
    // Results go to the transient model and not to `model`, so its size is watched separately: the
    // refusal has to come before a result is created.
    std::size_t const results = transient->size();
    std::pair<char const*, std::function<void()>> const operations[] = {
        {"isCheckFiltered",
         [&] {
             proxy->isCheckFiltered(u"C1", u"m:1");
         }},
        {"isCheckJustified",
         [&] {
             proxy->isCheckJustified(u"m:1", u"C1");
         }},
        {"getFilterResult",
         [&] {
             proxy->getFilterResult(u"C1", u"m:1");
         }},
        {"getFilterResults",
         [&] {
             proxy->getFilterResults(u"C1", {u"m:1"}, vf::FilterMode::Justify);
         }},
        {"hasVantorFilterSpecification",
         [&] {
             proxy->hasVantorFilterSpecification(vf::FilterType::Block, u"m:1", u"C1");
         }},
        {"getVantorFilterSpecification",
         [&] {
             proxy->getVantorFilterSpecification(vf::FilterType::Block, u"m:1", u"C1");
         }},
        {"excludeCheck",
         [&] {
             proxy->excludeCheck(u"m:1", vf::FilterType::Block, u"r", u"C1");
         }},
        {"addVantorFilterSpecificationArray",
         [&] {
             proxy->addVantorFilterSpecificationArray(u"m:1", vf::FilterType::Block,
                                                      vf::FilterMode::Exclude, u"r", {u"C1"});
         }},
        {"justifyViolation",
         [&] {
             proxy->justifyViolation(u"m:1", u"r", u"C1");
         }},
        {"justifyCheck",
         [&] {
             proxy->justifyCheck(u"C1", u"r");
         }},
    };
    // Counted once the proxy exists, so that creating it is not taken for a change.
    std::size_t const elements = model->size();
    for (auto const& [name, operation] : operations) {
        SCOPED_TRACE(name);
        Raised const refused = raised(operation);
        EXPECT_EQ(refused.component, "okf0:messages");
        EXPECT_EQ(refused.key, "CannotModifyProxy");
    }
    EXPECT_EQ(model->size(), elements);
    EXPECT_EQ(transient->size(), results) << "a refused call left a result behind";
}

// ---- JSON text ----

TEST_F(VantorManagerOperations, TheModelTravelsAsJsonTextAndIsAddedToTheTarget) {
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"why", u"C1");
    // Stored as a second check beside `C1`, because the listed texts are compared exactly when
    // adding.
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"why", u".*");
    manager->setFileName(u"filters.xml");
    manager->setModelName(u"m");
    std::u16string const json = manager->saveAsJSONString();
    EXPECT_EQ(json.front(), u'{');

    // The same text as a JSON file of the model.
    ScratchDirectory directory;
    manager->saveToFile(u16(directory / "filters.json"), true);
    // The file is read in binary mode, so the comparison also covers line ends and any extra bytes
    // at the start or end.
    EXPECT_EQ(lt::i18n::to_ustring(readFile(directory / "filters.json")), json);

    oz::Model other = newModel();
    vf::VantorFilterManager reader = vf::VantorFilterManager::create(other, nil());
    // Gives the reading manager an entry and names of its own, so that the checks after the
    // restore can tell adding from overwriting.
    reader->justifyCheck(u"K", u"kept");
    reader->setFileName(u"reader.xml");
    reader->setModelName(u"reader");
    reader->restoreFromJSONString(json);

    EXPECT_EQ(reader->getFileName(), u"reader.xml");
    EXPECT_EQ(reader->getModelName(), u"reader");
    EXPECT_EQ(reader->getFilterCount(), 1);
    // The restored manager keeps its identifier, which is how it is found in the other model; it
    // is a separate element beside `reader`.
    vf::VantorFilterManager copy =
        oz::element_cast<vf::VantorFilterManager>(other->findElement(manager->identifier()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getModelName(), u"m");
    ASSERT_EQ(copy->getFilterCount(), 1);
    vf::FilterSpecification spec = entriesOf(copy)[0];
    EXPECT_EQ(checksOf(spec), checks({u"C1", u".*"}));
    EXPECT_EQ(spec->getMode(), vf::FilterMode::Exclude);
    EXPECT_EQ(spec->getMetadata()->getSummary(), u"why");
    // The wildcard still works after the round trip: `anything` is not listed, but `.*` covers it.
    EXPECT_TRUE(copy->isCheckFiltered(u"anything", u"m:1"));
}

TEST_F(VantorManagerOperations, MalformedJsonTextLeavesTheModelAsItWas) {
    // Puts content into the model first, so that a restore which cleared or partly filled it would
    // show in the snapshot.
    manager->excludeCheck(u"m:1", vf::FilterType::Block, u"why", u"C1");
    std::u16string const valid = manager->saveAsJSONString();
    std::u16string const before = snapshot(model);
    std::pair<char const*, std::u16string> const texts[] = {
        {"empty", u""},
        {"not JSON", u"<okf:model/>"},
        {"unclosed", u"{"},
        {"truncated", valid.substr(0, valid.size() - valid.size() / 3)},
    };
    for (auto const& [name, text] : texts) {
        SCOPED_TRACE(name);
        Raised const refused = raised([&] { manager->restoreFromJSONString(text); });
        EXPECT_EQ(refused.component, "okf0:messages");
        EXPECT_EQ(refused.key, "ParseError");
        EXPECT_EQ(snapshot(model), before);
    }
}

}  // namespace
