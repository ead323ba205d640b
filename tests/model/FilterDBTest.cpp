// VantorFilterDB: specifications filed under keys, and identifiers justified under a key.
//
// The store lives for the process and keeps every handle filed, so each test files under keys
// of its own and the suite does not count live elements.
#include "vantor/filter/VantorFilterDB.hpp"

#include "OperationsTestSupport.hpp"

namespace {

using namespace operations_test;

// Each test runs on a fresh fixture with a new model, but db refers to the one store of the
// process. What an earlier test filed is therefore still there, and only key() keeps the tests
// apart.
class FilterDB : public ::testing::Test {
protected:
    /// A key that no other test uses.
    std::u16string key(char16_t const* name) const {
        // In ThereIsOneStore, key(u"a") would give "ThereIsOneStore/a". It has to be called while
        // a test runs, since GoogleTest has no current test otherwise.
        return lt::i18n::to_ustring(
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               u"/" + name;
    }

    vf::VantorFilterDB& db = *vf::VantorFilterDB::getInstance();
    oz::Model model = newModel();
};

TEST_F(FilterDB, ThereIsOneStore) {
    EXPECT_EQ(vf::VantorFilterDB::getInstance(), &db);
}

TEST_F(FilterDB, NothingIsJustifiedUnderAKeyWithNothingFiled) {
    for (char16_t const* id : {u"", u"m:1", u".*"}) {
        EXPECT_FALSE(db.isJustified(key(u"never"), id));
        // No test here files under the empty key, so it must stay without entries.
        EXPECT_FALSE(db.isJustified(u"", id));
    }
}

TEST_F(FilterDB, AFiledSpecificationJustifiesExactlyItsIdentifierUnderItsKey) {
    vf::VantorFilterSpecification spec =
        newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"C1"}, vf::FilterMode::Exclude);
    db.insert(key(u"a"), spec);
    db.insert(key(u"a"), spec);  // filed twice, still one answer

    // Each false row departs from the filed pair: other case, trailing blank, shortened
    // identifier, empty identifier, other key.
    struct {
        char16_t const* key;
        std::u16string id;
        bool justified;
    } const cases[] = {
        {u"a", u"m:1", true}, {u"a", u"M:1", false}, {u"a", u"m:1 ", false},
        {u"a", u"m:", false}, {u"a", u"", false},    {u"b", u"m:1", false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(lt::i18n::to_string(c.id));
        EXPECT_EQ(db.isJustified(key(c.key), c.id), c.justified);
    }
}

TEST_F(FilterDB, OnlyTheIdentifierCountsNotTheTypeModeOrChecks) {
    db.insert(key(u"k"), newVantorSpec(model, vf::FilterType::Subsystem, u"m/A"));
    db.insert(key(u"k"), newVantorSpec(model, vf::FilterType::String, u"text", {u"C1"}));
    EXPECT_TRUE(db.isJustified(key(u"k"), u"m/A"));
    EXPECT_TRUE(db.isJustified(key(u"k"), u"text"));
}

// Removing the filed pair keeps its answer, and removing under an unused key files nothing there.
TEST_F(FilterDB, RemoveLeavesTheStoreAsItWas) {
    vf::VantorFilterSpecification spec = newVantorSpec(model, vf::FilterType::Block, u"m:2");
    db.insert(key(u"k"), spec);
    db.remove(key(u"k"), spec);
    db.remove(key(u"other"), spec);
    EXPECT_TRUE(db.isJustified(key(u"k"), u"m:2"));
    EXPECT_FALSE(db.isJustified(key(u"other"), u"m:2"));
}

// The null handle must not answer for the empty identifier. The doomed one is destroyed after
// filing, so its state has to count when the question is asked, while the live entry under the
// same key still answers.
TEST_F(FilterDB, NullAndDestroyedSpecificationsJustifyNothing) {
    vf::VantorFilterSpecification doomed = newVantorSpec(model, vf::FilterType::Block, u"m:3");
    db.insert(key(u"k"), vf::VantorFilterSpecification());
    db.insert(key(u"k"), doomed);
    db.insert(key(u"k"), newVantorSpec(model, vf::FilterType::Block, u"m:4"));
    doomed->destroy();
    EXPECT_FALSE(db.isJustified(key(u"k"), u""));
    EXPECT_FALSE(db.isJustified(key(u"k"), u"m:3"));
    EXPECT_TRUE(db.isJustified(key(u"k"), u"m:4"));
}

}  // namespace
