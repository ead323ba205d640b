// The invokers of the filter model's 35 operations: each reaches its member with its values in
// the declared order, the refined operations of the derived classes answer through the virtual
// slots, and wrong calls are refused before any member runs.
#include <functional>
#include <optional>
#include <set>

#include "OperationsTestSupport.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace {

using namespace operations_test;
using Values = std::vector<oz::Value>;
using Result = boost::optional<oz::Value>;
using OperationSlot = ozm::Operation MetaPackageVantor_filter::*;

// The whole list becomes the payload of one value, so an operation with a list parameter still
// receives a single argument for it. The value's type names the element type, String.
oz::Value strings(std::vector<std::u16string> list) {
    return oz::Value(type(u"String"), oz::Value::Payload(std::move(list)));
}
// Takes a real enumerator. The test of unknown types calls filterTypeValue directly, because it
// needs a number that no enumerator should have.
oz::Value typeArg(vf::FilterType type) {
    return filterTypeValue(static_cast<std::int64_t>(type));
}

// The optional is empty for an operation that returns nothing, which expectNone relies on.
Result invoke(oz::ModelElement const& target, ozm::Operation const& operation,
              Values const& values) {
    return target->invoke(operation, values);
}

// Basic types answer with a bare name such as "Boolean", model classes with their package in
// front, as in "vantor.filter.FilterResult".
std::string typeOf(oz::Value const& value) {
    return value.getType()->getQualifiedName();
}

// The model starts with two managers. The first holds two entries in this order: a Block m:1
// excluded for check C1, then a plain String t:1. The second is empty. The expected counts, list
// ends and check lists in the table below all build on this state.
class Invokers : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        model = newModel();
        // SetUp can run many times on one fixture object, so the record of the previous round has
        // to go first. The elements noted here are those that TearDown must leave alone.
        m_resultsBefore.clear();
        for (oz::ModelElement const& element : transientModel()->getElements())
            m_resultsBefore.insert(element.get());
        manager = vf::VantorFilterManager::create(model, nil());
        checked =
            newVantorSpec(model, vf::FilterType::Block, u"m:1", {u"C1"}, vf::FilterMode::Exclude);
        manager->getFiltersMutable().add(checked);
        plain = newPlainSpec(model, vf::FilterType::String, u"t:1");
        manager->getFiltersMutable().add(plain);
        // It shares the model with the other manager. That makes two top-level elements, and a
        // restore that reads one more manager brings the count to three.
        plainManager = vf::FilterManager::create(model, nil());
    }
    void TearDown() override {
        // Results stay in the service's transient model until somebody removes them.
        for (oz::ModelElement const& element : transientModel()->getElements()) {
            // Only elements that appeared since SetUp are destroyed. Those noted there belong to
            // somebody else and stay.
            if (m_resultsBefore.count(element.get()) == 0)
                element->destroy();
        }
        // The handles are emptied before the base fixture tears down, so this class holds no
        // element of the finished round by then.
        manager = vf::VantorFilterManager();
        plainManager = vf::FilterManager();
        checked = vf::VantorFilterSpecification();
        plain = vf::FilterSpecification();
        ElementTest::TearDown();
    }

    // The service is shared by the process, so this model outlives the fixture, unlike the member
    // model that SetUp replaces.
    static oz::Model transientModel() {
        return vf::VantorFilterService::getInstance()->getTransientModel();
    }

    // Lives as long as the fixture object, not for one SetUp and TearDown round. A test that
    // repeats the rounds has to empty it itself.
    ScratchDirectory directory;
    vf::VantorFilterManager manager;
    vf::FilterManager plainManager;
    vf::VantorFilterSpecification checked;
    vf::FilterSpecification plain;

private:
    // Addresses for comparison only. They are never followed, so an element that has died in the
    // meantime does no harm here.
    std::set<oz::ModelElement::Impl*> m_resultsBefore;
};

TEST_F(Invokers, EveryOperationOfThePackageHasItsOwnInvoker) {
    std::size_t operations = 0;
    for (ozm::Class const* cls :
         {&vf::VantorFilterManager::metaClass(), &vf::VantorFilterSpecification::metaClass(),
          &vf::FilterManager::metaClass(), &vf::FilterResult::metaClass(),
          &vf::FilterSpecification::metaClass(), &vf::Metadata::metaClass()}) {
        // The operations are counted across all six classes, so the total at the end also notices
        // a class whose list came back short. Adding an operation to the package means raising
        // that total.
        for (ozm::Operation const& operation : (*cls)->getOwnedOperations()) {
            SCOPED_TRACE(lt::i18n::to_string(operation->getName()));
            ++operations;
            // Has to be fatal, because the next line follows the pointer.
            ASSERT_NE(operation->getInvoker(), nullptr);
            // The way back from the invoker must lead to the same operation. This finds an invoker
            // that was registered with its neighbour.
            EXPECT_EQ(operation->getInvoker()->getOperation(), operation);
        }
    }
    EXPECT_EQ(operations, 35u);
}

/// One call through the metamodel: the operation, its target, its values, and what must hold
/// afterwards (the result and the model).
struct Call {
    char const* name;
    // A pointer to a member of the package, not an operation. It is resolved with package() only
    // when the call is made.
    OperationSlot operation;
    // Target, values and check are functions of the fixture, because every call gets new elements.
    // A handle stored in the table would belong to an earlier round.
    std::function<oz::ModelElement(Invokers&)> target;
    // Runs before the invocation and may also prepare it, for instance by writing the file to be
    // read or by setting a file name.
    std::function<Values(Invokers&)> values;
    std::function<void(Invokers&, Result const&)> check;
};

// The using declarations turn the protected members public, so that the free lambdas of the table
// can reach them.
class InvokerCalls : public Invokers {
public:
    using Invokers::checked;
    using Invokers::directory;
    using Invokers::manager;
    using Invokers::plain;
    using Invokers::plainManager;
    std::u16string file(char const* name) { return u16(directory / name); }
};

// The cast down holds only because the test that walks the table is an InvokerCalls test. The
// handle is returned as a plain ModelElement, so the invoker has to find out the real class
// itself.
auto onManager = [](Invokers& t) -> oz::ModelElement {
    return static_cast<InvokerCalls&>(t).manager;
};
auto onPlainManager = [](Invokers& t) -> oz::ModelElement {
    return static_cast<InvokerCalls&>(t).plainManager;
};
auto onChecked = [](Invokers& t) -> oz::ModelElement {
    return static_cast<InvokerCalls&>(t).checked;
};
auto onPlain = [](Invokers& t) -> oz::ModelElement {
    return static_cast<InvokerCalls&>(t).plain;
};
// Carries the same condition as the target lambdas: the object must really be an InvokerCalls
// fixture.
InvokerCalls& self(Invokers& t) {
    return static_cast<InvokerCalls&>(t);
}

// A fatal assertion leaves only this helper, which is enough to keep an empty result from being
// dereferenced below.
void expectFlag(Result const& result, bool flag) {
    ASSERT_TRUE(result);
    EXPECT_EQ(typeOf(*result), "Boolean");
    EXPECT_EQ(result->getValue<bool>(), flag);
}
// The number is read as 64 bits whatever its declared width, so a wrong width would go unnoticed
// without the comparison of the type name.
void expectNumber(Result const& result, char const* typeName, std::int64_t number) {
    ASSERT_TRUE(result);
    EXPECT_EQ(typeOf(*result), typeName);
    EXPECT_EQ(result->getValue<std::int64_t>(), number);
}
void expectNone(Result const& result) {
    EXPECT_FALSE(result);
}

// Each entry is played on a freshly built fixture, so the entries do not depend on one another and
// may be reordered. Where several parameters are strings, their texts differ, so that a mix-up of
// positions shows in the check.
std::vector<Call> calls() {
    using P = MetaPackageVantor_filter;
    using T = Invokers;
    // The lambdas below capture it by value, since they are called after this function has
    // returned.
    auto s = [](char16_t const* text) {
        return stringValue(text);
    };
    return {
        // ---- VantorFilterManager ----
        {"isCheckFiltered (check, data)", &P::op_VantorFilterManager_isCheckFiltered, onManager,
         [s](T&) {
             // The check comes first here and the data second. The manager's entry m:1 is excluded
             // for C1, so the answer is true.
             return Values{s(u"C1"), s(u"m:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"isCheckJustified (data, check)", &P::op_VantorFilterManager_isCheckJustified, onManager,
         [s](T&) {
             // The same two texts as for isCheckFiltered, but in the opposite order, as this
             // operation declares them.
             return Values{s(u"m:1"), s(u"C1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"isCheckJustified with the values swapped", &P::op_VantorFilterManager_isCheckJustified,
         onManager,
         [s](T&) {
             // Now "C1" stands for the data and "m:1" for the check, which no entry matches. The
             // false answer proves that the true one above depended on the order.
             return Values{s(u"C1"), s(u"m:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, false);
         }},
        {"getFilterResults", &P::op_VantorFilterManager_getFilterResults, onManager,
         [s](T&) {
             // The repeated m:1 must give a result of its own each time: three texts in, three
             // results out, in the same order.
             return Values{s(u"C1"), strings({u"m:1", u"x", u"m:1"}),
                           modeValue(vf::FilterMode::Exclude)};
         },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             EXPECT_TRUE(r->isCollection());
             EXPECT_EQ(typeOf(*r), "vantor.filter.FilterResult");
             std::vector<oz::ModelElement> results = r->elements();
             ASSERT_EQ(results.size(), 3u);
             std::u16string const data[] = {u"m:1", u"x", u"m:1"};
             for (std::size_t i = 0; i < 3; ++i) {
                 vf::FilterResult result = oz::element_cast<vf::FilterResult>(results[i]);
                 ASSERT_TRUE(result);
                 EXPECT_EQ(result->getData(), data[i]);
                 // Only index 1, the text "x", matches no entry. Both m:1 results have the status
                 // true.
                 EXPECT_EQ(result->getStatus(), i != 1);
             }
             // A positive result leads back to the very entry that caused it, not to a copy.
             EXPECT_EQ(oz::element_cast<vf::FilterResult>(results[0])->getSpecification(),
                       self(t).checked);
         }},
        {"getFilterResult", &P::op_VantorFilterManager_getFilterResult, onManager,
         [s](T&) {
             return Values{s(u"C1"), s(u"m:1")};
         },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             vf::FilterResult result = r->getValue<vf::FilterResult>();
             EXPECT_TRUE(result->getStatus());
             EXPECT_EQ(result->getSpecification(), self(t).checked);
         }},
        {"excludeCheck (id, type, reason, check)", &P::op_VantorFilterManager_excludeCheck,
         onManager,
         [s](T&) {
             // The manager already has a Block entry m:1 with the check C1. The new check is
             // appended to that entry, giving C1, C2. Had reason and check changed places, the
             // list would end in "r".
             return Values{s(u"m:1"), typeArg(vf::FilterType::Block), s(u"r"), s(u"C2")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(checksOf(self(t).checked), (std::vector<std::u16string>{u"C1", u"C2"}));
         }},
        {"justifyViolation (id, reason, check)", &P::op_VantorFilterManager_justifyViolation,
         onManager,
         [s](T&) {
             return Values{s(u"j:1"), s(u"because"), s(u"C3")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             // New entries go to the end of the list, behind the two from SetUp, so the last one
             // is the one just added.
             vf::FilterSpecification added = entriesOf(self(t).manager).back();
             EXPECT_EQ(added->getId(), u"j:1");
             EXPECT_EQ(checksOf(added), std::vector<std::u16string>{u"C3"});
             EXPECT_EQ(added->getMetadata()->getSummary(), u"because");
         }},
        {"justifyCheck (checkID, reason)", &P::op_VantorFilterManager_justifyCheck, onManager,
         [s](T&) {
             // Two strings in a row: the identifier must become "K" and the summary "because",
             // which a swap would reverse.
             return Values{s(u"K"), s(u"because")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             vf::FilterSpecification added = entriesOf(self(t).manager).back();
             EXPECT_EQ(added->getId(), u"K");
             EXPECT_EQ(added->getMetadata()->getSummary(), u"because");
         }},
        {"addVantorFilterSpecificationArray",
         &P::op_VantorFilterManager_addVantorFilterSpecificationArray, onManager,
         [s](T&) {
             // The list travels as the fifth value and must arrive complete and in order, A before
             // B.
             return Values{s(u"a:1"), typeArg(vf::FilterType::Subsystem),
                           modeValue(vf::FilterMode::Exclude), s(u"r"), strings({u"A", u"B"})};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             vf::FilterSpecification added = entriesOf(self(t).manager).back();
             EXPECT_EQ(added->getType(), vf::FilterType::Subsystem);
             EXPECT_EQ(added->getId(), u"a:1");
             EXPECT_EQ(added->getMode(), vf::FilterMode::Exclude);
             EXPECT_EQ(checksOf(added), (std::vector<std::u16string>{u"A", u"B"}));
         }},
        {"addVantorFilterSpecification (id, type, mode, reason, check)",
         &P::op_VantorFilterManager_addVantorFilterSpecification, onManager,
         [s](T&) {
             // Three of the five values are strings, and the type and the mode are both
             // enumerations. The check therefore looks at the identifier, the summary and the
             // check list separately.
             return Values{s(u"v:1"), typeArg(vf::FilterType::LOC),
                           modeValue(vf::FilterMode::Exclude), s(u"reason"), s(u"C4")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             vf::FilterSpecification added = entriesOf(self(t).manager).back();
             EXPECT_EQ(added->getType(), vf::FilterType::LOC);
             EXPECT_EQ(added->getId(), u"v:1");
             EXPECT_EQ(added->getMetadata()->getSummary(), u"reason");
             EXPECT_EQ(checksOf(added), std::vector<std::u16string>{u"C4"});
         }},
        {"createSpecification", &P::op_VantorFilterManager_createSpecification, onManager,
         [s](T&) {
             return Values{s(u"c:1"), typeArg(vf::FilterType::Event),
                           modeValue(vf::FilterMode::Exclude), s(u"reason")};
         },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(typeOf(*r), "vantor.filter.VantorFilterSpecification");
             vf::VantorFilterSpecification created = r->getValue<vf::VantorFilterSpecification>();
             EXPECT_EQ(created->getType(), vf::FilterType::Event);
             EXPECT_EQ(created->getId(), u"c:1");
             // The specification is created but not filed with the manager, so the count stays at
             // the two entries from SetUp.
             EXPECT_EQ(self(t).manager->getFilterCount(), 2);
         }},
        {"hasVantorFilterSpecification listed",
         &P::op_VantorFilterManager_hasVantorFilterSpecification, onManager,
         [s](T&) {
             // The answer is a number and not a flag: 1 when the entry lists the check, as it does
             // for C1.
             return Values{typeArg(vf::FilterType::Block), s(u"m:1"), s(u"C1")};
         },
         [](T&, Result const& r) {
             expectNumber(r, "UInteger8", 1);
         }},
        {"hasVantorFilterSpecification not listed",
         &P::op_VantorFilterManager_hasVantorFilterSpecification, onManager,
         [s](T&) {
             // The type and the identifier fit but C9 is not in the entry's list, which gives 2
             // and not 1.
             return Values{typeArg(vf::FilterType::Block), s(u"m:1"), s(u"C9")};
         },
         [](T&, Result const& r) {
             expectNumber(r, "UInteger8", 2);
         }},
        {"getVantorFilterSpecification", &P::op_VantorFilterManager_getVantorFilterSpecification,
         onManager,
         [s](T&) {
             // C9 is not listed by the entry, yet the entry is found. An unlisted check does not
             // prevent a match by type and identifier.
             return Values{typeArg(vf::FilterType::Block), s(u"m:1"), s(u"C9")};
         },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(r->getValue<vf::VantorFilterSpecification>(), self(t).checked);
         }},
        {"saveAsJSONString", &P::op_VantorFilterManager_saveAsJSONString, onManager,
         [](T&) { return Values{}; },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             EXPECT_EQ(typeOf(*r), "String");
             // The expected text comes from a direct call on the same unchanged manager, so the
             // test does not depend on the JSON layout.
             EXPECT_EQ(r->getValue<std::u16string>(), self(t).manager->saveAsJSONString());
         }},
        {"restoreFromJSONString", &P::op_VantorFilterManager_restoreFromJSONString, onManager,
         [](T&) {
             // The text is made from a manager in a separate model, so whatever appears in the
             // target's model can only come from the restore.
             oz::Model source = newModel();
             vf::VantorFilterManager other = vf::VantorFilterManager::create(source, nil());
             other->justifyCheck(u"from json", u"r");
             return Values{stringValue(other->saveAsJSONString())};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             // The two managers from SetUp plus the one read from the text make three.
             EXPECT_EQ(self(t).manager->getModel()->getTopLevelElements().size(), 3u);
         }},
        // ---- VantorFilterSpecification ----
        {"addVantorFilter (id, type, mode)", &P::op_VantorFilterSpecification_addVantorFilter,
         onChecked,
         [s](T&) {
             // The entry was Block, m:1 and Exclude before. All three values differ from that, so
             // each one has to be written for the checks to hold.
             return Values{s(u"e:1"), typeArg(vf::FilterType::Event),
                           modeValue(vf::FilterMode::Justify)};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(self(t).checked->getType(), vf::FilterType::Event);
             EXPECT_EQ(self(t).checked->getId(), u"e:1");
             EXPECT_EQ(self(t).checked->getMode(), vf::FilterMode::Justify);
         }},
        // ---- FilterManager, on both kinds of manager ----
        {"isFiltered", &P::op_FilterManager_isFiltered, onManager,
         [s](T&) { return Values{s(u"t:1")}; },
         [](T&, Result const& r) {
             // The operation belongs to FilterManager but is invoked on the derived manager, where
             // the plain entry t:1 makes the answer true.
             expectFlag(r, true);
         }},
        {"addFilterSpecification (id, type, mode, reason)",
         &P::op_FilterManager_addFilterSpecification, onPlainManager,
         [s](T&) {
             return Values{s(u"p:1"), typeArg(vf::FilterType::Library),
                           modeValue(vf::FilterMode::Exclude), s(u"reason")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             // This manager started empty, so the last entry is also its first.
             vf::FilterSpecification added = entriesOf(self(t).plainManager).back();
             EXPECT_EQ(added->getType(), vf::FilterType::Library);
             EXPECT_EQ(added->getId(), u"p:1");
             EXPECT_EQ(added->getMode(), vf::FilterMode::Exclude);
             EXPECT_EQ(added->getMetadata()->getSummary(), u"reason");
         }},
        {"justify (id, type, reason)", &P::op_FilterManager_justify, onManager,
         [s](T&) {
             return Values{s(u"p:2"), typeArg(vf::FilterType::MaskType), s(u"reason")};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             vf::FilterSpecification added = entriesOf(self(t).manager).back();
             EXPECT_EQ(added->getType(), vf::FilterType::MaskType);
             EXPECT_EQ(added->getId(), u"p:2");
             // No mode is passed: the operation itself sets Justify.
             EXPECT_EQ(added->getMode(), vf::FilterMode::Justify);
         }},
        {"getFilterCount", &P::op_FilterManager_getFilterCount, onManager,
         [](T&) { return Values{}; },
         [](T&, Result const& r) {
             expectNumber(r, "UInteger16", 2);
         }},
        {"getFilterSpecification", &P::op_FilterManager_getFilterSpecification, onManager,
         [s](T&) {
             return Values{typeArg(vf::FilterType::String), s(u"t:1")};
         },
         [](T& t, Result const& r) {
             ASSERT_TRUE(r);
             // The type is the one the operation declares, the base class of specifications.
             EXPECT_EQ(typeOf(*r), "vantor.filter.FilterSpecification");
             EXPECT_EQ(r->getValue<vf::FilterSpecification>(), self(t).plain);
         }},
        {"hasFilterSpecification", &P::op_FilterManager_hasFilterSpecification, onManager,
         [s](T&) {
             return Values{typeArg(vf::FilterType::String), s(u"t:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"hasAnnotation", &P::op_FilterManager_hasAnnotation, onManager,
         [s](T&) { return Values{s(u"m:1")}; },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"saveToFile (filename, bToJSON)", &P::op_FilterManager_saveToFile, onManager,
         [](T& t) {
             // The flag true selects JSON, hence the opening brace in the check. The manager also
             // has to remember the name it saved under.
             return Values{stringValue(self(t).file("f.json")), booleanValue(true)};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(readFile(self(t).directory / "f.json").front(), '{');
             EXPECT_EQ(self(t).manager->getFileName(), self(t).file("f.json"));
         }},
        {"save (bToJSON)", &P::op_FilterManager_save, onManager,
         [](T& t) {
             // The operation takes no name, so the manager must have one before the call. The flag
             // false selects XML, which the first character "<" confirms.
             self(t).manager->setFileName(self(t).file("f.xml"));
             return Values{booleanValue(false)};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(readFile(self(t).directory / "f.xml").front(), '<');
         }},
        {"restoreFromFile", &P::op_FilterManager_restoreFromFile, onPlainManager,
         [](T& t) {
             oz::Model source = newModel();
             vf::VantorFilterManager other = vf::VantorFilterManager::create(source, nil());
             other->justifyCheck(u"from file", u"r");
             // Written while the values are built, so the file exists before the operation reads
             // it.
             other->saveToFile(self(t).file("r.xml"), false);
             return Values{stringValue(self(t).file("r.xml"))};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             // Both managers share the model, so the third top-level element can be counted
             // through either of them.
             EXPECT_EQ(self(t).manager->getModel()->getTopLevelElements().size(), 3u);
             // Unlike saveToFile, reading from a given file does not make its name the manager's
             // own.
             EXPECT_EQ(self(t).plainManager->getFileName(), u"");
         }},
        {"restore", &P::op_FilterManager_restore, onPlainManager,
         [](T& t) {
             oz::Model source = newModel();
             vf::VantorFilterManager other = vf::VantorFilterManager::create(source, nil());
             other->justifyCheck(u"from file", u"r");
             other->saveToFile(self(t).file("other.xml"), false);
             // The operation has no parameters and takes the file from the manager's name, which
             // therefore has to be set here.
             self(t).plainManager->setFileName(self(t).file("other.xml"));
             return Values{};
         },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(self(t).manager->getModel()->getTopLevelElements().size(), 3u);
         }},
        {"clear", &P::op_FilterManager_clear, onManager, [](T&) { return Values{}; },
         [](T& t, Result const& r) {
             expectNone(r);
             EXPECT_EQ(self(t).manager->getFilterCount(), 0);
         }},
        {"renameBVIDs", &P::op_FilterManager_renameBVIDs, onManager,
         [s](T&) { return Values{s(u"new")}; },
         [](T& t, Result const& r) {
             expectNone(r);
             // The part before the colon is replaced and the rest is kept: "m:1" becomes "new:1".
             EXPECT_EQ(self(t).checked->getId(), u"new:1");
         }},
        {"removeFilterSpecification (type, id)", &P::op_FilterManager_removeFilterSpecification,
         onManager,
         [s](T&) {
             return Values{typeArg(vf::FilterType::String), s(u"t:1")};
         },
         [](T& t, Result const& r) {
             expectFlag(r, true);
             // The entry is destroyed, not merely taken out of the list, and the fixture's handle
             // to it therefore tests false.
             EXPECT_FALSE(self(t).plain);
         }},
        {"removeAnnotation", &P::op_FilterManager_removeAnnotation, onManager,
         [s](T&) { return Values{s(u"x:0")}; },
         [](T&, Result const& r) {
             // No entry has the identifier x:0, so nothing is removed and the answer is false
             // instead of an error.
             expectFlag(r, false);
         }},
        // ---- FilterSpecification: a specification with checks answers with its own forms ----
        {"isFiltered", &P::op_FilterSpecification_isFiltered, onPlain,
         [s](T&) { return Values{s(u"t:1")}; },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"isType (type, id)", &P::op_FilterSpecification_isType, onChecked,
         [s](T&) {
             return Values{typeArg(vf::FilterType::Block), s(u"m:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"addCheck on a specification with checks", &P::op_FilterSpecification_addCheck, onChecked,
         [s](T&) { return Values{s(u"X")}; },
         [](T& t, Result const& r) {
             expectNone(r);
             // The operation is declared by the base class, but the call must end in the derived
             // member, which keeps the check behind C1.
             EXPECT_EQ(checksOf(self(t).checked), (std::vector<std::u16string>{u"C1", u"X"}));
         }},
        {"addCheck on a plain specification", &P::op_FilterSpecification_addCheck, onPlain,
         [s](T&) { return Values{s(u"X")}; },
         [](T&, Result const& r) {
             // A plain specification accepts the same call without an error and returns nothing.
             expectNone(r);
         }},
        {"isCheckType on a specification with checks", &P::op_FilterSpecification_isCheckType,
         onChecked,
         [s](T&) {
             return Values{typeArg(vf::FilterType::Block), s(u"m:1"), s(u"C1")};
         },
         [](T&, Result const& r) {
             expectNumber(r, "UInteger8", 1);
         }},
        {"isCheckType on a plain specification", &P::op_FilterSpecification_isCheckType, onPlain,
         [s](T&) {
             return Values{typeArg(vf::FilterType::String), s(u"t:1"), s(u"C1")};
         },
         [](T&, Result const& r) {
             // The type and the identifier do match this entry, yet a plain specification answers
             // 0, unlike the 1 of the specification with checks above.
             expectNumber(r, "UInteger8", 0);
         }},
        {"isCheckFiltered on a specification with checks",
         &P::op_FilterSpecification_isCheckFiltered, onChecked,
         [s](T&) {
             return Values{s(u"C1"), s(u"m:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, true);
         }},
        {"isCheckFiltered on a plain specification", &P::op_FilterSpecification_isCheckFiltered,
         onPlain,
         [s](T&) {
             // Even with its own identifier and a pattern in place of the check, a plain
             // specification filters no check.
             return Values{s(u".*"), s(u"t:1")};
         },
         [](T&, Result const& r) {
             expectFlag(r, false);
         }},
    };
}

TEST_F(InvokerCalls, EachOperationReachesItsMemberWithItsValuesInOrder) {
    // GoogleTest has already run SetUp once and will run TearDown after the body. Starting each
    // round with TearDown and SetUp therefore keeps the two in pairs.
    for (Call const& call : calls()) {
        SCOPED_TRACE(call.name);
        // A fresh fixture per call: each call may change the model.
        TearDown();
        SetUp();
        // The directory outlives the rounds. Emptying it keeps a file of an earlier call from
        // satisfying the check of a later one.
        std::filesystem::remove_all(directory.path());
        std::filesystem::create_directory(directory.path());
        ozm::Operation const& operation = package().*call.operation;
        // A statement of its own, because building the values may write files or change the
        // manager, and that has to be finished before the operation runs.
        Values const values = call.values(*this);
        Result const result = invoke(call.target(*this), operation, values);
        call.check(*this, result);
    }
}

// ---- refusals ----

TEST_F(Invokers, AWrongNumberOfValuesIsRefusedAndNothingIsWritten) {
    // The one value passed is a valid file name and only the flag is lacking, so the number of
    // values is the sole reason for the refusal.
    std::u16string const target = u16(directory / "never.xml");
    Raised const refused = raised(
        [&] { invoke(manager, package().op_FilterManager_saveToFile, {stringValue(target)}); });
    EXPECT_EQ(refused.component, "okf0:messages");
    EXPECT_EQ(refused.key, "InvalidValue");
    EXPECT_TRUE(directory.names().empty());
    // saveToFile would have stored the name in the manager. That it is still empty shows, together
    // with the empty directory, that the member was not entered.
    EXPECT_EQ(manager->getFileName(), u"");
}

TEST_F(Invokers, ADeadTargetOrATargetOfAnotherClassIsRefused) {
    vf::VantorFilterManager doomed = vf::VantorFilterManager::create(model, nil());
    doomed->destroy();
    // The values suit the operation in every row, so only the target can be the cause of the
    // refusal.
    struct {
        char const* name;
        oz::ModelElement target;
        ozm::Operation const& operation;
        Values values;
    } const cases[] = {
        {"destroyed manager",
         doomed,
         package().op_FilterManager_removeAnnotation,
         {stringValue(u"m:1")}},
        {"plain manager for a VantorFilterManager operation",
         plainManager,
         package().op_VantorFilterManager_justifyCheck,
         {stringValue(u"K"), stringValue(u"r")}},
        {"specification for a manager operation", checked, package().op_FilterManager_clear, {}},
        {"plain specification for a VantorFilterSpecification operation",
         plain,
         package().op_VantorFilterSpecification_addVantorFilter,
         {stringValue(u"e:1"), typeArg(vf::FilterType::Event), modeValue(vf::FilterMode::Exclude)}},
    };
    // Taken after the doomed manager was destroyed, so that its removal does not count as a
    // change.
    std::u16string const before = snapshot(model);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(raised([&] { invoke(c.target, c.operation, c.values); }).key, "InvalidValue");
    }
    EXPECT_EQ(snapshot(model), before);
}

TEST_F(Invokers, AValueOfTheWrongKindIsRefusedBeforeTheMemberRuns) {
    // Every row has exactly one wrong value among the four. A mode in place of the type is also an
    // enumeration value, so the invoker has to compare the declared type and not just accept a
    // number.
    std::pair<char const*, Values> const cases[] = {
        {"string for the type",
         {stringValue(u"m:9"), stringValue(u"1"), stringValue(u"r"), stringValue(u"C1")}},
        {"mode for the type",
         {stringValue(u"m:9"), modeValue(vf::FilterMode::Exclude), stringValue(u"r"),
          stringValue(u"C1")}},
        {"flag for the check",
         {stringValue(u"m:9"), typeArg(vf::FilterType::Block), stringValue(u"r"),
          booleanValue(true)}},
        {"list for the reason",
         {stringValue(u"m:9"), typeArg(vf::FilterType::Block), strings({u"r"}),
          stringValue(u"C1")}},
    };
    std::u16string const before = snapshot(model);
    for (auto const& [name, values] : cases) {
        SCOPED_TRACE(name);
        // A wrong kind of value has a key of its own, different from the InvalidValue raised for a
        // wrong count or target.
        EXPECT_EQ(raised([&] {
                      invoke(manager, package().op_VantorFilterManager_excludeCheck, values);
                  }).key,
                  "CannotCastIncompatibleTypes");
    }
    EXPECT_EQ(snapshot(model), before);
}

TEST_F(Invokers, TheMembersOwnErrorsPassThroughUnchanged) {
    // The number 8 comes in a value of the right type, so it passes the invoker and is refused by
    // the member. The component shows this: it is the filter's own and not the framework's.
    Raised const unknown = raised([&] {
        invoke(manager, package().op_VantorFilterManager_excludeCheck,
               {stringValue(u"m:9"), filterTypeValue(8), stringValue(u"r"), stringValue(u"C1")});
    });
    EXPECT_EQ(unknown.component, "vantor:filter");
    EXPECT_EQ(unknown.key, "UnknownFilterType");

    // Even an operation that only reads is refused on a proxy, and the error keeps its own key on
    // the way through the invoker.
    vf::FilterManager proxy = newProxy<vf::FilterManager>(model, boost::uuids::uuid{{3}});
    EXPECT_EQ(raised([&] { invoke(proxy, package().op_FilterManager_getFilterCount, {}); }).key,
              "CannotModifyProxy");
}

}  // namespace
