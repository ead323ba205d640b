// Object arrays, enumeration values and string arrays: the storage kx keeps for the object
// system, and who holds which reference.
#include "kx/Objects.hpp"

#include "kx/Memory.hpp"
#include "kx/testing/ClassCode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A counted object as the object system would store one; it counts its references only.
class Counted final : public kx::IObject {
public:
    void addRef() noexcept override { ++references; }
    // The short circuit makes freed sticky: once the count has reached zero the flag stays set and
    // later releases no longer change the count.
    void release() noexcept override { freed = freed || --references == 0; }
    long references = 1;  // the test's own
    bool freed = false;   // a real object would have been freed
};

char const* const CLASS_A = "test.A";
char const* const CLASS_B = "test.B";

// Owns one array for the length of a scope. A test that destroys the array itself must set value
// to null afterwards, or the destructor would destroy it a second time; the destructor then passes
// null to kxDestroyArray.
struct Array {
    kxArray* value;
    ~Array() { kxDestroyArray(value); }
};

// Runs body and gives the key of the HostError it raised, or an empty string when it raised
// nothing; other exceptions pass through to the test. The body is a plain function pointer, so a
// lambda given here cannot capture and gets the array as its parameter.
std::string keyOf(void (*body)(kxArray*), kxArray* array) {
    try {
        body(array);
    } catch (kx::HostError const& error) {
        return error.messageID().key();
    }
    return "";
}

TEST(ObjectArrays, HoldOneReferencePerElementThroughDuplicateAndDestroy) {
    Counted a;
    Counted b;
    Array array{kxCreateObjectMatrix(1, 3, CLASS_A)};
    EXPECT_EQ(kxGetClassID(array.value), kxObjectClass);
    EXPECT_TRUE(kxIsObject(array.value));
    // Both sides are pointers, so this compares addresses: the array reports the same class
    // pointer it was created with.
    EXPECT_EQ(kxGetObjectClass(array.value), CLASS_A);
    EXPECT_EQ(kxGetObject(array.value, 2), nullptr);

    kxSetObject(array.value, 0, &a);
    kxSetObject(array.value, 1, &a);
    kxSetObject(array.value, 2, &b);
    // One reference is the test's own and each element adds one, so a has 1 + 2 = 3 although the
    // same object sits in two elements, and b has 1 + 1 = 2.
    EXPECT_EQ(a.references, 3);
    EXPECT_EQ(b.references, 2);

    kxArray* copy = kxDuplicateArray(array.value);
    // The duplicate shares the objects instead of cloning them and takes its own reference per
    // element: a goes from 3 to 5, and element 2 is still the address of b.
    EXPECT_EQ(a.references, 5);
    EXPECT_EQ(kxGetObjectClass(copy), CLASS_A);
    EXPECT_EQ(kxGetObject(copy, 2), &b);

    // Destroying the original while the duplicate lives leaves the duplicate's references.
    kxDestroyArray(array.value);
    // Keeps the guard from destroying the array again at the end of the test.
    array.value = nullptr;
    EXPECT_EQ(a.references, 3);
    EXPECT_EQ(b.references, 2);
    kxDestroyArray(copy);
    // With both arrays gone only the test's own references are left, so neither array released too
    // many or too few.
    EXPECT_EQ(a.references, 1);
    EXPECT_EQ(b.references, 1);
}

TEST(ObjectArrays, StoringAnElementOverItselfOrUnsettingKeepsTheCountRight) {
    Counted a;
    Array array{kxCreateObjectMatrix(2, 1, CLASS_A)};
    kxSetObject(array.value, 0, &a);
    // The element read from the array, stored back where it is: its only reference in the
    // array must not be dropped before the new one is taken.
    a.references = 1;  // pretend the array's reference is the last one
    kxSetObject(array.value, 0, kxGetObject(array.value, 0));
    EXPECT_EQ(a.references, 1);
    // The count alone cannot tell the two orders apart: releasing first would go 1, 0, 1 and also
    // end at 1. Only the flag shows that the count touched zero on the way, the moment a real
    // object would be gone.
    EXPECT_FALSE(a.freed);
    kxSetObject(array.value, 1, kxGetObject(array.value, 0));
    EXPECT_EQ(a.references, 2);
    // Storing null releases what the element held, so the two calls take the count from 2 to 1 and
    // then to 0.
    kxSetObject(array.value, 0, nullptr);
    kxSetObject(array.value, 1, nullptr);
    EXPECT_EQ(a.references, 0);
    a.references = 1;
}

TEST(ObjectArrays, RefuseMisuseWithoutChangingAnything) {
    Counted a;
    Array array{kxCreateObjectMatrix(1, 1, CLASS_A)};
    Array cells{kxCreateCellMatrix(1, 1)};
    EXPECT_THROW(kxSetObject(array.value, 1, &a), kx::HostError);
    EXPECT_THROW(kxSetObject(cells.value, 0, &a), kx::HostError);
    // Neither the index past the end nor the cell array made the call keep a reference, so the
    // count is still the test's own 1.
    EXPECT_EQ(a.references, 1);
    EXPECT_EQ(kxGetObject(cells.value, 0), nullptr);  // not an object array: nothing
    // Reading is lenient about the kind of array but not about the index: a cell array gives null
    // above, while an index past the end of a real object array raises.
    EXPECT_THROW(kxGetObject(array.value, 5), kx::HostError);
    EXPECT_EQ(keyOf([](kxArray* x) { kxSetObjectClass(x, CLASS_B); }, cells.value),
              "NotAnObjectArray");
    kxSetObjectClass(array.value, CLASS_B);
    EXPECT_EQ(kxGetObjectClass(array.value), CLASS_B);
    EXPECT_FALSE(kxIsStruct(array.value));
    EXPECT_FALSE(kxIsCell(array.value));
}

// An enumeration value keeps its own int32 array. Changing the source afterwards from 7 to 8 must
// not show through, and duplicating the value duplicates the underlying array too.
TEST(Enumerations, CopyAnInt32UnderlyingArrayAndRefuseOthers) {
    Array underlying{kxCreateNumericMatrix(1, 1, kxInt32Class, kxReal)};
    *static_cast<std::int32_t*>(kxGetData(underlying.value)) = 7;
    Array value{kxCreateEnumeration(CLASS_A, underlying.value)};
    *static_cast<std::int32_t*>(kxGetData(underlying.value)) = 8;  // a copy was taken
    EXPECT_EQ(kxGetClassID(value.value), kxEnumerationClass);
    EXPECT_TRUE(kxIsObject(value.value));
    EXPECT_EQ(kxGetObjectClass(value.value), CLASS_A);
    EXPECT_EQ(kxGetNumberOfElements(value.value), 1u);
    kxArray const* under = kxGetUnderlyingArray(static_cast<kxArray const*>(value.value));
    EXPECT_EQ(*static_cast<std::int32_t const*>(kxGetData(under)), 7);
    // An array that is not an enumeration has no underlying array and gives null instead of an
    // error.
    EXPECT_EQ(kxGetUnderlyingArray(underlying.value), nullptr);

    Array copy{kxDuplicateArray(value.value)};
    EXPECT_NE(kxGetUnderlyingArray(copy.value), kxGetUnderlyingArray(value.value));
    EXPECT_EQ(*static_cast<std::int32_t const*>(kxGetData(kxGetUnderlyingArray(copy.value))), 7);

    // kxUInt32Class has elements of the same size as int32, so the check has to look at the class
    // and not at the element size.
    for (kxClassID other : {kxDoubleClass, kxUInt32Class, kxInt8Class}) {
        Array wrong{kxCreateNumericMatrix(1, 1, other, kxReal)};
        EXPECT_THROW(kxCreateEnumeration(CLASS_A, wrong.value), kx::HostError) << other;
    }
    EXPECT_THROW(kxCreateEnumeration(CLASS_A, nullptr), kx::HostError);
}

TEST(StringArrays, HoldOneTextPerElement) {
    Array strings{kxCreateStringArray(2)};
    EXPECT_TRUE(kxIsStringArray(strings.value));
    EXPECT_FALSE(kxIsObject(strings.value));
    EXPECT_EQ(kxGetN(strings.value), 2u);
    std::u16string const text = u"h\u00e9llo";
    kxSetStringElement(strings.value, 1, text.data(), text.size());
    Array copy{kxDuplicateArray(strings.value)};
    // The text is five UTF-16 units long. Starting from 99 makes a call that fails to write the
    // length show up as a wrong string.
    std::size_t length = 99;
    char16_t const* chars = kxGetStringElement(copy.value, 1, &length);
    EXPECT_EQ(std::u16string(chars, length), text);
    // Element 0 was never set; it reads as length 0 and raises no error, unlike index 2 below,
    // which lies past the end.
    kxGetStringElement(copy.value, 0, &length);
    EXPECT_EQ(length, 0u);
    EXPECT_THROW(kxGetStringElement(copy.value, 2, &length), kx::HostError);
    // A char array holds characters, not one text per element, so asking it for a string element
    // gives null and length 0 instead of raising.
    Array chars2{kxCreateString_UTF16(u"x")};
    EXPECT_EQ(kxGetStringElement(chars2.value, 0, &length), nullptr);
    EXPECT_EQ(length, 0u);
}

// Runs the same field operations over a plain structure and one whose class code also carries the
// object bit. Code that compares the class code with kxStructClass alone would turn the second one
// away.
TEST(Structures, TheObjectBitOverTheStructureCodeIsStillAStructure) {
    char const* names[] = {"a"};
    Array plain{kxCreateStructMatrix(1, 1, 1, names)};
    Array flagged{kx::testing::setClassCode(kxCreateStructMatrix(1, 1, 1, names),
                                            kxObjectClassBit | kxStructClass)};
    EXPECT_EQ(kxGetClassID(flagged.value), 18);
    for (kxArray* value : {plain.value, flagged.value}) {
        EXPECT_TRUE(kxIsStruct(value));
        kxSetField(value, 0, "a", kxCreateDoubleScalar(2));
        EXPECT_EQ(kxGetScalar(kxGetField(value, 0, "a")), 2.0);
        // kxAddField gives the zero-based number of the new field: "a" is 0, so "b" becomes 1.
        EXPECT_EQ(kxAddField(value, "b"), 1);
    }
    // kxIsObject follows the class code here, so a true answer does not promise that
    // kxGetObjectClass gives a class.
    EXPECT_TRUE(kxIsObject(flagged.value));
    EXPECT_EQ(kxGetObjectClass(flagged.value), nullptr);  // no class of the object system
}

TEST(Memory, YlFreeReleasesCallocMemoryAndAcceptsNull) {
    // The block comes from the C heap, so ylFree must be able to release memory that was not
    // allocated through kx.
    ylFree(std::calloc(1, 16));
    ylFree(nullptr);
}

}  // namespace
