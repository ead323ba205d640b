/*
 * Exercises structure and cell arrays as containers that own the arrays stored in them: reading,
 * replacing, unsetting, adding fields, deep duplication and the errors for misuse. Top-level
 * arrays are held by ArrayPtr, while values are created raw and handed to kxSetField or kxSetCell,
 * which take them over. A pointer read back with kxGetField or kxGetCell still belongs to its
 * container and must not be destroyed by the caller. Misuse is checked by the key of the HostError
 * it raises.
 */
#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ArrayDeleter {
    void operator()(kxArray* array) const { kxDestroyArray(array); }
};
using ArrayPtr = std::unique_ptr<kxArray, ArrayDeleter>;

// Makes a char array that nobody owns yet; the callers pass it straight to kxSetField or
// kxSetCell, which becomes responsible for it even when it refuses the value.
kxArray* text(std::u16string const& value) {
    return matrix::create(value.data(), value.size());
}

// The class check only records a failure and goes on, so a null array is turned into "<null>" and
// the comparison fails with a readable text instead of reading through null.
std::u16string textOf(kxArray const* array) {
    EXPECT_TRUE(kxIsChar(array));
    return array ? std::u16string(kxGetChars(array), kxGetNumberOfElements(array))
                 : std::u16string(u"<null>");
}

// Gives the key of the HostError raised by f, or "<no error>", a text that cannot be mistaken for
// an expected key. Exceptions of other types are not caught.
template <class F>
std::string hostErrorKey(F&& f) {
    try {
        f();
    } catch (kx::HostError const& error) {
        return error.messageID().key();
    }
    return "<no error>";
}

TEST(StructArray, FieldsStartUnsetAndHoldWhatIsStored) {
    char const* names[] = {"model", "uuid"};
    ArrayPtr s(kxCreateStructMatrix(1, 2, 2, names));
    EXPECT_TRUE(kxIsStruct(s.get()));
    EXPECT_EQ(kxGetNumberOfElements(s.get()), 2u);
    EXPECT_EQ(kxGetNumberOfFields(s.get()), 2);
    EXPECT_STREQ(kxGetFieldNameByNumber(s.get(), 1), "uuid");
    EXPECT_EQ(kxGetFieldNameByNumber(s.get(), 2), nullptr);
    EXPECT_EQ(kxGetFieldNumber(s.get(), "model"), 0);
    // Field names are case-sensitive. A name that is not found gives -1, while a number past the
    // last field gives a null name above.
    EXPECT_EQ(kxGetFieldNumber(s.get(), "Model"), -1);
    EXPECT_EQ(kxGetField(s.get(), 0, "model"), nullptr);

    kxSetField(s.get(), 1, "uuid", text(u"u1"));
    kxSetField(s.get(), 1, "uuid", text(u"u2"));  // replaces (and frees) the first value
    EXPECT_EQ(textOf(kxGetField(s.get(), 1, "uuid")), u"u2");
    EXPECT_EQ(kxGetField(s.get(), 0, "uuid"), nullptr);
    // Reading an unknown field gives null, the same answer as for an unset one, whereas storing to
    // an unknown field raises NoSuchField. Use kxGetFieldNumber to tell the two apart.
    EXPECT_EQ(kxGetField(s.get(), 1, "nosuch"), nullptr);
}

// Fills a 2 by 2 structure with eight different texts, "a0" to "a3" and "b0" to "b3", so that a
// value landing in the wrong element or field after the third field is added would be noticed.
TEST(StructArray, AddingAFieldKeepsEveryStoredValueInPlace) {
    char const* names[] = {"a", "b"};
    ArrayPtr s(kxCreateStructMatrix(2, 2, 2, names));
    for (std::size_t i = 0; i < 4; ++i) {
        kxSetField(s.get(), i, "a", text(u"a" + std::u16string(1, char16_t(u'0' + i))));
        kxSetField(s.get(), i, "b", text(u"b" + std::u16string(1, char16_t(u'0' + i))));
    }
    // The result is the field's number: 2 for the new third field, and 0 for "a", which already
    // exists and must not be added twice.
    EXPECT_EQ(kxAddField(s.get(), "c"), 2);
    EXPECT_EQ(kxAddField(s.get(), "a"), 0);  // existing name: unchanged
    ASSERT_EQ(kxGetNumberOfFields(s.get()), 3);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textOf(kxGetField(s.get(), i, "a")),
                  u"a" + std::u16string(1, char16_t(u'0' + i)));
        EXPECT_EQ(textOf(kxGetField(s.get(), i, "b")),
                  u"b" + std::u16string(1, char16_t(u'0' + i)));
        EXPECT_EQ(kxGetField(s.get(), i, "c"), nullptr);
    }
}

TEST(StructArray, RefusesMisuse) {
    char const* names[] = {"a", "a"};
    EXPECT_EQ(hostErrorKey([&] { kxCreateStructMatrix(1, 1, 2, names); }), "DuplicateFieldName");
    char const* empty[] = {""};
    EXPECT_EQ(hostErrorKey([&] { kxCreateStructMatrix(1, 1, 1, empty); }), "InvalidFieldName");

    ArrayPtr s(kxCreateStructMatrix(1, 1, 1, names));
    // The refused value is owned by the call and freed (no leak under the sanitizers).
    EXPECT_EQ(hostErrorKey([&] { kxSetField(s.get(), 0, "b", text(u"x")); }), "NoSuchField");
    EXPECT_EQ(hostErrorKey([&] { kxSetField(s.get(), 1, "a", text(u"x")); }), "IndexOutOfRange");
    EXPECT_EQ(hostErrorKey([&] { kxGetField(s.get(), 5, "a"); }), "IndexOutOfRange");
    // Here the refused value must not be freed, because it is the structure itself and the
    // ArrayPtr still owns it. Accepting it would make the structure its own child, and destroying
    // it could not end properly.
    EXPECT_EQ(hostErrorKey([&] { kxSetField(s.get(), 0, "a", s.get()); }), "SelfReference");

    ArrayPtr notStruct(kxCreateDoubleScalar(1.0));
    // The kind of array is checked even when the value is null, so unsetting a field of a
    // non-structure is an error as well.
    EXPECT_EQ(hostErrorKey([&] { kxSetField(notStruct.get(), 0, "a", nullptr); }), "NotAStructure");
}

TEST(CellArray, HoldsOwnedElements) {
    ArrayPtr c(kxCreateCellMatrix(1, 3));
    EXPECT_TRUE(kxIsCell(c.get()));
    EXPECT_EQ(kxGetNumberOfElements(c.get()), 3u);
    EXPECT_EQ(kxGetCell(c.get(), 0), nullptr);
    kxSetCell(c.get(), 0, text(u"first"));
    kxSetCell(c.get(), 2, kxCreateLogicalScalar(true));
    EXPECT_EQ(textOf(kxGetCell(c.get(), 0)), u"first");
    EXPECT_TRUE(kxIsLogical(kxGetCell(c.get(), 2)));
    kxSetCell(c.get(), 2, nullptr);  // unsets (and frees)
    EXPECT_EQ(kxGetCell(c.get(), 2), nullptr);

    EXPECT_EQ(hostErrorKey([&] { kxSetCell(c.get(), 3, text(u"x")); }), "IndexOutOfRange");
    EXPECT_EQ(hostErrorKey([&] { kxSetCell(c.get(), 0, c.get()); }), "SelfReference");
    ArrayPtr notCell(kxCreateDoubleScalar(1.0));
    // Reading a cell from another kind of array gives null, while storing into it raises
    // NotACellArray.
    EXPECT_EQ(kxGetCell(notCell.get(), 0), nullptr);
    EXPECT_EQ(hostErrorKey([&] { kxSetCell(notCell.get(), 0, nullptr); }), "NotACellArray");
}

TEST(NestedArrays, DuplicateIsDeepAndDestroyFreesEverything) {
    char const* names[] = {"items"};
    ArrayPtr s(kxCreateStructMatrix(1, 1, 1, names));
    kxArray* cells = kxCreateCellMatrix(1, 2);
    kxSetCell(cells, 0, text(u"one"));
    kxSetCell(cells, 1, text(u"two"));
    // From here the structure owns the cells and, through them, the texts. The raw pointer is kept
    // only to compare addresses and must not be destroyed.
    kxSetField(s.get(), 0, "items", cells);

    ArrayPtr copy(kxDuplicateArray(s.get()));
    kxArray* copiedCells = kxGetField(copy.get(), 0, "items");
    ASSERT_NE(copiedCells, cells);
    // Changes the nested copy two levels down. The original still reading "one" shows that the
    // duplicate shares no inner array with it.
    kxSetCell(copiedCells, 0, text(u"changed"));
    EXPECT_EQ(textOf(kxGetCell(kxGetField(s.get(), 0, "items"), 0)), u"one");
    EXPECT_EQ(textOf(kxGetCell(copiedCells, 0)), u"changed");
    EXPECT_EQ(textOf(kxGetCell(copiedCells, 1)), u"two");
}

}  // namespace
