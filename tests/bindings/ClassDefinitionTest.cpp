// Every class of "vantor.filter" as the object system sees it once defined: superclass call,
// members in definition order, attribute words, type strings, input names, optional counts and
// settable properties, compared with the classes' tables.
#include <ostream>
#include <string>
#include <vector>

#include "BindingsTestSupport.hpp"

namespace vantor::filter::testing {
namespace {

using fe::MemberKind;

// The type strings are compared character for character with what the front end reports, so
// spelling and spacing count.
constexpr char const* S = "NexoFactoryString scalar";
constexpr char const* V = "NexoFactoryString vector";
constexpr char const* LOGICAL = "logical scalar";
constexpr char const* TYPE = "vantor.filter.FilterType";
constexpr char const* MODE = "vantor.filter.FilterMode";
constexpr char const* MODEL = "okf.zero.Model";
constexpr char const* META_CLASS = "okf.zero.meta.Class";
constexpr char const* VFM = "vantor.filter.VantorFilterManager";
constexpr char const* VFS = "vantor.filter.VantorFilterSpecification";
constexpr char const* FM = "vantor.filter.FilterManager";
constexpr char const* FS = "vantor.filter.FilterSpecification";

// One expected member, as a row of the tables below. The test reads `attributes`, the inputs and
// `optionalCount` for methods only, and `settable` for properties only; the helpers fill the
// fields that do not apply with neutral values.
struct Member {
    MemberKind kind;
    std::string name;
    std::uint32_t attributes;
    std::string inputNames;
    std::vector<std::string> inputTypes;
    std::string outputType;
    // How many of the inputs may be left out: a constructor has 2, for `opt_init` and `opt_uuid`
    // out of its three inputs.
    int optionalCount;
    bool settable;
};

// A constructor is described as a method that bears the class's short name and returns the class:
// "Metadata" gives the output type "vantor.filter.Metadata". Of the helpers here, this one alone
// expects input names.
Member constructor(std::string const& shortName) {
    return {MemberKind::METHOD,
            shortName,
            0,
            "model opt_init opt_uuid",
            {MODEL, "any", "any"},
            "vantor.filter." + shortName,
            2,
            false};
}
// Built by hand and not through `method`, which would put a receiver in front: this member takes
// no inputs at all.
Member staticMetaClass() {
    return {MemberKind::METHOD, "StaticMetaClass", 0x208, "", {}, META_CLASS, 0, false};
}
// Pass false for `settable` where scripts may only read the property, as with `checks`, `filters`,
// `type` and `id`.
Member property(std::string const& name, std::string const& type, bool settable = true) {
    return {MemberKind::PROPERTY, name, 0, "", {}, type, 0, settable};
}
// Takes the receiver's class apart from the other inputs, so that a table row lists only what a
// caller passes after the object. `optional` counts inputs that may be omitted, as the last one of
// `getFilterResults`.
Member method(std::string const& name, std::uint32_t attributes, std::string const& receiver,
              std::vector<std::string> inputs, std::string const& output, int optional = 0) {
    // The receiver counts as the first input type: `excludeCheck` with {S, TYPE, S, S} is expected
    // to report five types, starting with VFM. `inputs` is a copy, so the insertion stays local.
    inputs.insert(inputs.begin(), receiver);
    // The empty text is compared too: a method that reported input names would fail the test.
    return {MemberKind::METHOD, name, attributes, "", inputs, output, optional, false};
}

struct ExpectedClass {
    std::string fullName;
    std::string superclass;
    std::vector<Member> members;
};

// The expected tables, one entry per class. Members are compared by position, so a new member
// belongs at the place where the class defines it, not at the end. An entry holds what the class
// itself defines: `save` stands under FilterManager and not again under VantorFilterManager, while
// `addCheck` stands under both specification classes. Only plain data is built here, so the tables
// can be made before any SetUp has loaded the module.
std::vector<ExpectedClass> expectedClasses() {
    return {
        {"vantor.filter.FilterResult",
         "okf.zero.ModelElement",
         {constructor("FilterResult"), property("status", LOGICAL), property("data", S),
          property("specification", "vantor.filter.FilterSpecification"), staticMetaClass()}},
        {"vantor.filter.Metadata",
         "okf.zero.ModelElement",
         {constructor("Metadata"), property("summary", S), property("user", S),
          property("description", S), property("timeStamp", "char"), staticMetaClass()}},
        {"vantor.filter.VantorFilterManager",
         "vantor.filter.FilterManager",
         {constructor("VantorFilterManager"), property("modelName", S), staticMetaClass(),
          method("isCheckFiltered", 4, VFM, {S, S}, LOGICAL),
          method("isCheckJustified", 4, VFM, {S, S}, LOGICAL),
          method("getFilterResults", 4, VFM, {S, V, MODE}, "vantor.filter.FilterResult", 1),
          method("excludeCheck", 4, VFM, {S, TYPE, S, S}, "void"),
          method("justifyViolation", 4, VFM, {S, S, S}, "void"),
          method("justifyCheck", 4, VFM, {S, S}, "void"),
          method("addVantorFilterSpecificationArray", 4, VFM, {S, TYPE, MODE, S, V}, "void"),
          method("restoreFromJSONString", 4, VFM, {S}, "void"),
          method("saveAsJSONString", 4, VFM, {}, S),
          method("hasVantorFilterSpecification", 4, VFM, {TYPE, S, S}, "uint8 scalar"),
          method("getVantorFilterSpecification", 4, VFM, {TYPE, S, S},
                 "vantor.filter.VantorFilterSpecification")}},
        {"vantor.filter.VantorFilterSpecification",
         "vantor.filter.FilterSpecification",
         {constructor("VantorFilterSpecification"),
          property("checks", "okf.zero.PrimitiveSet", false), staticMetaClass(),
          method("addVantorFilter", 4, VFS, {S, TYPE, MODE}, "void"),
          method("addCheck", 0, VFS, {S}, "void"),
          method("isCheckType", 0, VFS, {TYPE, S, S}, "uint8 scalar"),
          method("isCheckFiltered", 0, VFS, {S, S}, LOGICAL)}},
        {"vantor.filter.FilterManager",
         "okf.zero.ModelElement",
         {constructor("FilterManager"),
          property("fileName", S),
          property("filters", "okf.zero.Set", false),
          method("createIntoFilters", 0, FM, {"any", "char"}, FS, 2),
          staticMetaClass(),
          method("isFiltered", 4, FM, {S}, LOGICAL),
          method("addFilterSpecification", 4, FM, {S, TYPE, MODE, S}, "void"),
          method("justify", 4, FM, {S, TYPE, S}, "void"),
          method("getFilterCount", 0, FM, {}, "uint16 scalar"),
          method("getFilterSpecification", 0, FM, {TYPE, S}, FS),
          method("hasFilterSpecification", 4, FM, {TYPE, S}, LOGICAL),
          method("hasAnnotation", 4, FM, {S}, LOGICAL),
          method("save", 4, FM, {LOGICAL}, "void", 1),
          method("saveToFile", 4, FM, {S, LOGICAL}, "void", 1),
          method("restore", 0, FM, {}, "void"),
          method("restoreFromFile", 0, FM, {S}, "void"),
          method("clear", 0, FM, {}, "void"),
          method("renameBVIDs", 0, FM, {S}, "void"),
          method("removeFilterSpecification", 0, FM, {TYPE, S}, LOGICAL),
          method("removeAnnotation", 0, FM, {S}, LOGICAL)}},
        {"vantor.filter.FilterSpecification",
         "okf.zero.ModelElement",
         {constructor("FilterSpecification"), property("filteredItem", "vantor.filter.IFilter"),
          property("metadata", "vantor.filter.Metadata"), property("mode", MODE),
          property("type", TYPE, false), property("id", S, false),
          method("createIntoFilteredItem", 0, FS, {"any", "char"}, "vantor.filter.IFilter", 2),
          method("createIntoMetadata", 0, FS, {"any", "char"}, "vantor.filter.Metadata", 2),
          staticMetaClass(), method("isFiltered", 4, FS, {S}, LOGICAL),
          method("isType", 0, FS, {TYPE, S}, LOGICAL), method("addCheck", 0, FS, {S}, "void"),
          method("isCheckType", 0, FS, {TYPE, S, S}, "uint8 scalar"),
          method("isCheckFiltered", 0, FS, {S, S}, LOGICAL)}},
    };
}

// GoogleTest finds this overload through the namespace of ExpectedClass and prints the class name
// for a parameter; without it, the output would show the raw bytes of the structure.
void PrintTo(ExpectedClass const& expected, std::ostream* out) {
    *out << expected.fullName;
}

// BindingsTest supplies the loaded module and the leftover counts, and the interface adds
// GetParam, so describing a class is also checked to leave no object or element behind.
class ClassDefinitionTest : public BindingsTest,
                            public ::testing::WithParamInterface<ExpectedClass> {};

TEST_P(ClassDefinitionTest, MatchesTheClassTable) {
    ExpectedClass const& expected = GetParam();
    fe::ClassDescription const actual = fe::describeClass(expected.fullName);
    EXPECT_EQ(actual.package, "vantor.filter");
    EXPECT_EQ(actual.addClassFlag, 2);
    EXPECT_FALSE(actual.isAbstract);
    // Fatal on purpose: the lines below read element 0, which an empty list does not have.
    ASSERT_EQ(actual.superclasses.size(), 1u);
    EXPECT_EQ(actual.superclasses[0].name, expected.superclass);
    EXPECT_EQ(actual.superclasses[0].first, 1);
    EXPECT_EQ(actual.superclasses[0].second, 0);
    EXPECT_EQ(actual.superclasses[0].third, 1);

    // The loop indexes both lists by the expected size, so a different count must end the test
    // here; otherwise a shorter actual list would be read past its end.
    ASSERT_EQ(actual.members.size(), expected.members.size());
    for (std::size_t i = 0; i < expected.members.size(); ++i) {
        Member const& want = expected.members[i];
        fe::MemberDescription const& got = actual.members[i];
        // Adds the member's name to each failure in this pass, as the compared values alone would
        // not tell which member differs.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.outputType, want.outputType);
        // The branch follows the expected kind; a member of the wrong kind has already been
        // reported above, and the test goes on to show its other differences.
        if (want.kind == MemberKind::METHOD) {
            EXPECT_EQ(got.attributes, want.attributes);
            EXPECT_EQ(got.inputNames, want.inputNames);
            EXPECT_EQ(got.inputTypes, want.inputTypes);
            EXPECT_EQ(got.optionalCount, want.optionalCount);
        } else {
            EXPECT_EQ(got.settable, want.settable);
        }
        // The framework's default definition would add "destroy"; none of ours has it.
        EXPECT_NE(got.name, "destroy");
    }
}

// Makes one test per table entry, so that a mismatch in one class does not hide the others.
INSTANTIATE_TEST_SUITE_P(EveryClass, ClassDefinitionTest, ::testing::ValuesIn(expectedClasses()),
                         [](auto const& info) {
                             std::string const& name = info.param.fullName;
                             // Test names may not contain dots, so only the part after the last
                             // one is kept: in "vantor.filter.Metadata" the last dot is at 13, and
                             // the text from 14 on is "Metadata". These short names must stay
                             // unique among the entries.
                             return name.substr(name.rfind('.') + 1);
                         });

using ClassMembersTest = BindingsTest;

// Checks by a real call what the table test checks by description: the name is not found, on the
// class itself or through its superclasses.
TEST_F(ClassMembersTest, NoClassAnswersToDestroy) {
    Value manager = make("vantor.filter.VantorFilterManager");
    expectMessage([&] { fe::callMethod("destroy", {manager.get()}, 0); }, "nexo:object",
                  "NoSuchMethod");
    // The refused call must also have had no effect: the object still has its native element
    // behind it.
    EXPECT_TRUE(nativeOf<okf::zero::ModelElement>(manager));
}

}  // namespace
}  // namespace vantor::filter::testing
