// Signatures, type strings, the string conversions and interned names.
#include "nexo/factory/impl/Invoker.hpp"

#include "NexoFixture.hpp"
#include "kx/Objects.hpp"
#include "lithar/core/Msgcat.hpp"
#include "nexo/Errors.hpp"
#include "nexo/factory/Strings.hpp"
#include "nexo/internal/Interned.hpp"

#include <thread>

namespace nexotest {
namespace {

using nexo::factory::Signature;
using nexo::factory::TypeKind;
using nexo::factory::impl::Invoker;
using nexo::frontend::Value;

// Most tests below use type strings or string conversions, so the string data types are set up
// first. SetUp runs once per test, which means initStringDataTypes is called repeatedly in one
// process and must tolerate that.
class Signatures : public NexoTest {
protected:
    void SetUp() override { nexo::factory::detail::initStringDataTypes(); }
};

TEST_F(Signatures, ClassifyEveryTypeString) {
    struct Case {
        char const* type;
        TypeKind kind;
    };
    // Type strings that aren't built-in words but read as dotted names come back as CLASS_NAME.
    // Both vantor.filter entries get that same kind, so the kind alone doesn't tell one sort of
    // class from another.
    Case const cases[] = {{"NexoFactoryString scalar", TypeKind::STRING_SCALAR},
                          {"NexoFactoryString vector", TypeKind::STRING_VECTOR},
                          {"logical scalar", TypeKind::LOGICAL_SCALAR},
                          {"uint8 scalar", TypeKind::UINT8_SCALAR},
                          {"uint16 scalar", TypeKind::UINT16_SCALAR},
                          {"void", TypeKind::VOID},
                          {"any", TypeKind::ANY},
                          {"char", TypeKind::CHAR},
                          {"vantor.filter.FilterManager", TypeKind::CLASS_NAME},
                          {"vantor.filter.FilterType", TypeKind::CLASS_NAME}};
    for (Case const& c : cases) {
        EXPECT_EQ(Invoker::classify(c.type), c.kind) << c.type;
    }
    // Matching is exact: the second space in "logical  scalar" is enough to refuse it. Text that
    // contains a space doesn't fall back to CLASS_NAME either, as "double scalar" shows, and the
    // empty string is an error, not an unnamed class.
    for (char const* wrong : {"", "double scalar", "logical  scalar"}) {
        EXPECT_EQ(errorKey([&] { Invoker::classify(wrong); }), "nexo:object:UnknownTypeString")
            << wrong;
    }
}

TEST_F(Signatures, AreMadeWholeOrNotAtAll) {
    Signature signature;
    Invoker::createSignature("model opt_init opt_uuid", "a.B", {"okf.zero.Model", "any", "any"},
                             signature);
    // The optional count is checked against the inputs already in the signature, so it can be set
    // only after createSignature. Three inputs with two optional leave a minimum of 3 - 2 = 1.
    signature.setOptionalCount(2);
    EXPECT_EQ(signature.getInputNames(), "model opt_init opt_uuid");
    EXPECT_EQ(signature.getInputCount(), 3);
    EXPECT_EQ(signature.getMinimumInputs(), 1);
    EXPECT_EQ(signature.getOutputKind(), TypeKind::CLASS_NAME);

    // A single null pointer: no inputs at all.
    Invoker::createSignature(nullptr, "a.B", {nullptr}, signature);
    // The same object is filled a second time. Names, types and the optional count of 2 from the
    // first call must all be replaced; a leftover 2 beside zero inputs would break the rule that
    // optional inputs never outnumber the inputs.
    EXPECT_EQ(signature.getInputCount(), 0);
    EXPECT_EQ(signature.getOptionalCount(), 0);
    EXPECT_EQ(signature.getInputNames(), "");

    // This is the known state which every failing case below has to leave untouched. The cases
    // share the one object, so damage done by one would show in the later ones too.
    Invoker::createSignature("", "void", {"a.B", "char"}, signature);
    struct Case {
        char const* what;
        void (*body)(Signature&);
        char const* key;
    };
    // "void" is accepted as an output but refused as an input, and a null output is refused
    // although a single null input means "none". The optional counts are tried against the two
    // inputs set above, so 3 is one too many.
    Case const cases[] = {
        {"seven inputs",
         [](Signature& s) {
             Invoker::createSignature("", "void", {"any", "any", "any", "any", "any", "any", "any"},
                                      s);
         },
         "nexo:object:TooManyInputTypes"},
        {"void input", [](Signature& s) { Invoker::createSignature("", "void", {"void"}, s); },
         "nexo:object:UnknownTypeString"},
        {"no output", [](Signature& s) { Invoker::createSignature("", nullptr, {nullptr}, s); },
         "nexo:object:UnknownTypeString"},
        {"bad input", [](Signature& s) { Invoker::createSignature("", "void", {"a b"}, s); },
         "nexo:object:UnknownTypeString"},
        {"optional over inputs", [](Signature& s) { s.setOptionalCount(3); },
         "nexo:object:WrongNumberOfInputs"},
        {"negative optional", [](Signature& s) { s.setOptionalCount(-1); },
         "nexo:object:WrongNumberOfInputs"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(errorKey([&] { c.body(signature); }), c.key) << c.what;
        // Comparing the types after each error shows that a refused call changes nothing, even
        // when it fails after some of its inputs were acceptable.
        EXPECT_EQ(signature.getInputTypes(), (std::vector<std::string>{"a.B", "char"})) << c.what;
    }
}

TEST_F(Signatures, StringInputsInEveryAcceptedForm) {
    Value chars = Value::string(u"h\u00e9");
    // A cell matrix is refused even with exactly one element, whereas a string array with one
    // element is accepted.
    Value matrix(kxCreateCellMatrix(1, 1));
    Value one = Value::strings({u"only"});
    Value two = Value::strings({u"a", u""});
    Value empty = Value::string(u"");
    EXPECT_EQ(nexo::factory::extractString(chars.get()), u"h\u00e9");
    EXPECT_EQ(nexo::factory::extractString(one.get()), u"only");
    EXPECT_EQ(nexo::factory::extractString(empty.get()), u"");
    // The cast gives the null entry the type kxArray*, since all elements of the braced list must
    // have one type for the loop to compile. The two-element array is refused; its first string
    // isn't silently taken.
    for (kxArray* wrong : {matrix.get(), two.get(), static_cast<kxArray*>(nullptr)}) {
        EXPECT_EQ(errorKey([&] { nexo::factory::extractString(wrong); }), "nexo:object:NotAString");
    }
    EXPECT_TRUE(nexo::factory::isStringVector(two.get()));
    EXPECT_FALSE(nexo::factory::isStringVector(chars.get()));
    // The empty second entry is kept, so positions and length survive the conversion.
    EXPECT_EQ(nexo::factory::extractFromStringVector(two.get()),
              (std::vector<std::u16string>{u"a", u""}));
    EXPECT_EQ(errorKey([] { nexo::factory::errorMustBeCellArray(); }),
              "nexo:object:MustBeCellArray");
    try {
        nexo::factory::errorMustBeString(2);
    } catch (kx::HostError const& error) {
        EXPECT_EQ(error.messageID().key(), "MustBeString");
        // ASSERT leaves the test here if the count is wrong, before element 0 is read from what
        // might be an empty list.
        ASSERT_EQ(error.messageID().arguments().size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(error.messageID().arguments()[0]), 3);  // 1-based
        EXPECT_NE(std::string(error.what()).find("Cell 3"), std::string::npos);
    }
}

TEST(Interned, OneCanonicalNamePerTextAndNullForNothing) {
    using nexo::internal::makeInterned;
    // Built at run time, this text lies at another address than the literal, so equal identifiers
    // can't come from the compiler sharing one literal.
    std::string const built = std::string("a.") + "B";
    EXPECT_EQ(makeInterned("a.B"), makeInterned(built));
    EXPECT_EQ(makeInterned("a.B").get(), makeInterned(built).get());
    EXPECT_NE(makeInterned("a.B"), makeInterned("a.C"));
    EXPECT_TRUE(makeInterned("").isNull());
    EXPECT_TRUE(makeInterned(static_cast<char const*>(nullptr)).isNull());
    EXPECT_EQ(makeInterned(""), nexo::internal::Interned());
    // A null name still gives a readable empty C string, so callers can print it without a check.
    EXPECT_STREQ(nexo::internal::Interned().c_str(), "");
    // Interning from several threads yields the same identifier.
    nexo::internal::Interned seen[4];
    std::thread threads[4];
    for (int i = 0; i < 4; ++i) {
        // Each thread writes its own slot, so the array needs no lock. The index is captured by
        // value because the loop goes on changing it while the threads run.
        threads[i] = std::thread([&seen, i] { seen[i] = makeInterned("threaded.Name"); });
    }
    // Joining makes the writes visible before the slots are read, and a std::thread destroyed
    // while still joinable would end the process.
    for (auto& thread : threads) {
        thread.join();
    }
    for (auto const& id : seen) {
        EXPECT_EQ(id, makeInterned("threaded.Name"));
    }
}

}  // namespace
}  // namespace nexotest

namespace nexotest {
namespace {

TEST(ErrorCatalog, EveryKeyHasAnEnglishText) {
    namespace e = nexo::errors;
    // The list is kept by hand: a key added to nexo::errors is checked here only once it is
    // entered.
    for (char const* key :
         {e::WRONG_NUMBER_OF_INPUTS, e::TOO_MANY_OUTPUTS,       e::NOT_A_STRING,
          e::MUST_BE_CELL_ARRAY,     e::MUST_BE_STRING,         e::NOT_A_LOGICAL_SCALAR,
          e::NOT_A_NUMERIC_SCALAR,   e::NO_SUCH_CLASS,          e::NO_SUCH_METHOD,
          e::NO_SUCH_PROPERTY,       e::READ_ONLY_PROPERTY,     e::NO_OBJECT_BEHIND_RECEIVER,
          e::NAME_ALREADY_DEFINED,   e::NO_SUCH_PACKAGE,        e::UNKNOWN_TYPE_STRING,
          e::TOO_MANY_INPUT_TYPES,   e::STRING_TYPES_NOT_READY, e::NOT_AN_ENUMERATION,
          e::NO_SUCH_LITERAL,        e::NOT_AN_OBJECT,          e::ALREADY_BOUND,
          e::ABSTRACT_CLASS,         e::NOT_CONSTRUCTED,        e::MODULE_LOAD_FAILED,
          e::NO_MODULE_ENTRY}) {
        EXPECT_NE(lithar::core::msgcat::findText(e::COMPONENT, key), nullptr) << key;
    }
    EXPECT_EQ(errorKey([] { nexo::errors::raise(nexo::errors::NO_SUCH_CLASS, "a.B"); }),
              "nexo:object:NoSuchClass");
}

}  // namespace
}  // namespace nexotest
