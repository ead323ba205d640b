// "vantor.filter.VantorFilterManager" from a script: check queries, filter results, exclusions,
// justifications, lookups and the JSON form of its model.
#include <string>
#include <vector>

#include "BindingsTestSupport.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::testing {
namespace {

class VantorFilterManagerTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        manager = make("vantor.filter.VantorFilterManager");
    }
    void TearDown() override {
        manager = Value();
        BindingsTest::TearDown();
    }
    VantorFilterManager native() const { return nativeOf<VantorFilterManager>(manager); }
    void exclude(std::u16string const& id, std::u16string const& check,
                 std::u16string const& reason = u"r") {
        Value idValue = Value::string(id), type = filterType(1),
              reasonValue = Value::string(reason), checkValue = Value::string(check);
        run("excludeCheck",
            {manager.get(), idValue.get(), type.get(), reasonValue.get(), checkValue.get()});
    }
    bool ask(char const* method, std::u16string const& first, std::u16string const& second) {
        Value a = Value::string(first), b = Value::string(second);
        return call(method, {manager.get(), a.get(), b.get()}).toLogical();
    }

    Value manager;
};

TEST_F(VantorFilterManagerTest, ExcludesAndAnswersWhetherAChecksIsFiltered) {
    exclude(u"m:1", u"C1", u"first");
    exclude(u"m:1", u"C2", u"second");
    exclude(u"m:1", u"C2");
    ASSERT_EQ(native()->getFilterCount(), 1);
    VantorFilterSpecification specification = okf::zero::element_cast<VantorFilterSpecification>(
        okf::zero::ModelElement(native()->getFilters().get(0)));
    EXPECT_EQ(specification->getChecks().size(), 2u);
    EXPECT_EQ(specification->getMode(), FilterMode::Exclude);
    EXPECT_EQ(specification->getMetadata()->getSummary(), u"first");

    EXPECT_TRUE(ask("isCheckFiltered", u"C1", u"m:1"));
    EXPECT_FALSE(ask("isCheckFiltered", u"C3", u"m:1"));
    // The item comes first here, the check second.
    EXPECT_TRUE(ask("isCheckJustified", u"m:1", u"C2"));
    EXPECT_FALSE(ask("isCheckJustified", u"C2", u"m:1"));
}

TEST_F(VantorFilterManagerTest, JustifiesViolationsAndChecks) {
    Value id = Value::string(u"m:5"), reason = Value::string(u"ok"), check = Value::string(u"C1");
    run("justifyViolation", {manager.get(), id.get(), reason.get(), check.get()});
    Value checkId = Value::string(u"K");
    run("justifyCheck", {manager.get(), checkId.get(), reason.get()});
    ASSERT_EQ(native()->getFilterCount(), 2);
    FilterSpecification last = native()->getFilters().get(1);
    EXPECT_EQ(last->getId(), u"K");
    EXPECT_EQ(last->getType(), FilterType::Block);
    EXPECT_EQ(last->getMode(), FilterMode::Justify);
}

TEST_F(VantorFilterManagerTest, AddsASpecificationForEachNewCheckOfAList) {
    Value id = Value::string(u"m:2"), type = filterType(12), mode = filterMode(1),
          reason = Value::string(u"r");
    Value checks = Value::cellOfStrings({u"A", u"A", u"B"});
    run("addVantorFilterSpecificationArray",
        {manager.get(), id.get(), type.get(), mode.get(), reason.get(), checks.get()});
    ASSERT_EQ(native()->getFilterCount(), 1);
    VantorFilterSpecification specification = okf::zero::element_cast<VantorFilterSpecification>(
        okf::zero::ModelElement(native()->getFilters().get(0)));
    EXPECT_EQ(specification->getChecks().size(), 2u);
    EXPECT_EQ(specification->getType(), FilterType::Event);

    Value notCells = Value::number(3);
    expectMessage(
        [&] {
            run("addVantorFilterSpecificationArray",
                {manager.get(), id.get(), type.get(), mode.get(), reason.get(), notCells.get()});
        },
        "nexo:object", "MustBeCellArray");
    Value badCell = Value(kxCreateCellMatrix(1, 1));
    kxSetCell(badCell.get(), 0, Value::number(1).release());
    expectMessage(
        [&] {
            run("addVantorFilterSpecificationArray",
                {manager.get(), id.get(), type.get(), mode.get(), reason.get(), badCell.get()});
        },
        "nexo:object", "MustBeString");
}

TEST_F(VantorFilterManagerTest, AnswersWhichSpecificationListsACheck) {
    exclude(u"m:1", u"C1");
    Value type = filterType(1), id = Value::string(u"m:1");
    struct Row {
        std::u16string id;
        std::u16string check;
        int answer;
    };
    for (Row const& row : {Row{u"m:1", u"C1", 1}, Row{u"m:1", u"C2", 2}, Row{u"m:9", u"C1", 0}}) {
        Value rowId = Value::string(row.id), check = Value::string(row.check);
        Value answer = call("hasVantorFilterSpecification",
                            {manager.get(), type.get(), rowId.get(), check.get()});
        EXPECT_EQ(answer.toNumber(), row.answer);
        EXPECT_EQ(answer.className(), "");
        Value found = call("getVantorFilterSpecification",
                           {manager.get(), type.get(), rowId.get(), check.get()});
        EXPECT_EQ(found.className(), "vantor.filter.VantorFilterSpecification");
        EXPECT_EQ(found.size(), row.answer == 0 ? 0u : 1u);
    }
}

TEST_F(VantorFilterManagerTest, ATypeGivenAsAPlainNumberIsTypeZero) {
    Value id = Value::string(u"m:1"), number = Value::number(1), reason = Value::string(u"r"),
          check = Value::string(u"C1");
    expectMessage(
        [&] {
            run("excludeCheck", {manager.get(), id.get(), number.get(), reason.get(), check.get()});
        },
        "vantor:filter", "UnknownFilterType");
    EXPECT_EQ(native()->getFilterCount(), 0);
}

TEST_F(VantorFilterManagerTest, FilterResultsComeOnePerItemInItemOrder) {
    exclude(u"m:1", u"C1");
    Value check = Value::string(u"C1");
    Value items = Value::strings({u"m:1", u"m:2", u"m:1"});
    nexo::testing::startCallLog();
    Value results = call("getFilterResults", {manager.get(), check.get(), items.get()});
    std::vector<nexo::testing::CallLogEntry> const log = nexo::testing::takeCallLog();
    nexo::testing::stopCallLog();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results.className(), "vantor.filter.FilterResult");
    std::vector<std::u16string> data;
    std::vector<bool> status;
    for (std::size_t i = 0; i < 3; ++i) {
        FilterResult result = nativeOf<FilterResult>(results.element(i));
        data.push_back(result->getData());
        status.push_back(result->getStatus());
    }
    EXPECT_EQ(data, (std::vector<std::u16string>{u"m:1", u"m:2", u"m:1"}));
    EXPECT_EQ(status, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(results.element(0).sameObject(results.element(2)));
    // The class is set once every element is stored.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().operation, "nxSetClassOfHeterogeneousArray");
    EXPECT_EQ(log.back().argument, 3);

    // Any mode, or none, gives the same answers.
    Value mode = filterMode(1);
    Value again = call("getFilterResults", {manager.get(), check.get(), items.get(), mode.get()});
    EXPECT_TRUE(nativeOf<FilterResult>(again.element(0))->getStatus());
    EXPECT_FALSE(nativeOf<FilterResult>(again.element(1))->getStatus());
}

TEST_F(VantorFilterManagerTest, NoItemsGiveAnEmptyArrayOfFilterResults) {
    Value check = Value::string(u"C1");
    Value none = Value::cellOfStrings({});
    Value results = call("getFilterResults", {manager.get(), check.get(), none.get()});
    EXPECT_EQ(results.size(), 0u);
    EXPECT_EQ(results.className(), "vantor.filter.FilterResult");
}

TEST_F(VantorFilterManagerTest, ALongRunOfFilterResultsKeepsTheTransientModelBounded) {
    exclude(u"m:1", u"C1");
    Value check = Value::string(u"C1");
    Value items = Value::strings({u"m:1", u"m:2"});
    okf::zero::Model transient = VantorFilterService::getInstance()->getTransientModel();
    // Enough calls for the service to release the results that no script holds any more.
    constexpr int CALLS = 2500;
    for (int i = 0; i < CALLS; ++i)
        call("getFilterResults", {manager.get(), check.get(), items.get()});
    EXPECT_LT(transient->getTopLevelElements().size(), std::size_t{CALLS});
}

TEST_F(VantorFilterManagerTest, CarriesItsModelToAndFromJson) {
    exclude(u"m:1", u"C1");
    Value json = call("saveAsJSONString", {manager.get()});
    EXPECT_EQ(json.toString(), native()->saveAsJSONString());

    okf::zero::Model other = newModel();
    Value otherObject(okf::zero::ki::modelObject(other));
    Value restored = fe::construct("vantor.filter.VantorFilterManager", {otherObject.get()});
    run("restoreFromJSONString", {restored.get(), json.get()});
    EXPECT_EQ(other->getTopLevelElements().size(), 2u);
    Value broken = Value::string(u"{ not json");
    expectMessage(
        [&] {
            run("restoreFromJSONString", {restored.get(), broken.get()});
        },
        "okf0:messages", "ParseError");
    EXPECT_EQ(other->getTopLevelElements().size(), 2u);
}

TEST_F(VantorFilterManagerTest, ModelNameIsReadAndWritten) {
    Value name = Value::string(u"demo");
    fe::setProperty(manager.get(), "modelName", name.get());
    EXPECT_EQ(native()->getModelName(), u"demo");
    EXPECT_EQ(fe::getProperty(manager.get(), "modelName").toString(), u"demo");
}

}  // namespace
}  // namespace vantor::filter::testing
