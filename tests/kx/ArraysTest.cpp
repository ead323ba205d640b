#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct ArrayDeleter {
    void operator()(kxArray* array) const { kxDestroyArray(array); }
};
using ArrayPtr = std::unique_ptr<kxArray, ArrayDeleter>;

template <class F>
std::string hostErrorKey(F&& f) {
    try {
        f();
    } catch (kx::HostError const& error) {
        EXPECT_EQ(error.messageID().component(), "kx:array");
        return error.messageID().key();
    }
    return "<no error>";
}

struct NumericCase {
    kxClassID classID;
    std::size_t elementSize;
};

class NumericMatrix : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericMatrix, HasShapeClassAndZeroData) {
    NumericCase const c = GetParam();
    ArrayPtr a(kxCreateNumericMatrix(2, 3, c.classID, kxReal));
    EXPECT_EQ(kxGetClassID(a.get()), c.classID);
    EXPECT_EQ(kxGetM(a.get()), 2u);
    EXPECT_EQ(kxGetN(a.get()), 3u);
    EXPECT_EQ(kxGetNumberOfElements(a.get()), 6u);
    EXPECT_EQ(kxGetElementSize(a.get()), c.elementSize);
    EXPECT_TRUE(kxIsNumeric(a.get()));
    EXPECT_FALSE(kxIsChar(a.get()) || kxIsLogical(a.get()) || kxIsStruct(a.get()) ||
                 kxIsCell(a.get()));
    EXPECT_EQ(kxGetChars(a.get()), nullptr);
    EXPECT_EQ(kxGetLogicals(a.get()), nullptr);

    auto const* bytes = static_cast<unsigned char const*>(kxGetData(a.get()));
    ASSERT_NE(bytes, nullptr);
    for (std::size_t i = 0; i < 6 * c.elementSize; ++i) {
        ASSERT_EQ(bytes[i], 0u) << "byte " << i;
    }
    EXPECT_EQ(kxGetScalar(a.get()), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryNumericClass, NumericMatrix,
    ::testing::Values(NumericCase{kxDoubleClass, 8}, NumericCase{kxSingleClass, 4},
                      NumericCase{kxInt8Class, 1}, NumericCase{kxUInt8Class, 1},
                      NumericCase{kxInt16Class, 2}, NumericCase{kxUInt16Class, 2},
                      NumericCase{kxInt32Class, 4}, NumericCase{kxUInt32Class, 4},
                      NumericCase{kxInt64Class, 8}, NumericCase{kxUInt64Class, 8}));

TEST(NumericMatrix, ClassCodesAreTheHostOnes) {
    // Callers pass these as plain numbers (the 32-bit integer class is 12).
    EXPECT_EQ(kxCellClass, 1);
    EXPECT_EQ(kxStructClass, 2);
    EXPECT_EQ(kxLogicalClass, 3);
    EXPECT_EQ(kxCharClass, 4);
    EXPECT_EQ(kxDoubleClass, 6);
    EXPECT_EQ(kxInt32Class, 12);
    EXPECT_EQ(kxUInt64Class, 15);
    EXPECT_EQ(kxObjectClassBit, 16);
}

TEST(NumericMatrix, RefusesOtherClassesAndComplexData) {
    for (int code : {0, 1, 2, 3, 4, 5, 16, 18}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(hostErrorKey(
                      [&] { kxCreateNumericMatrix(1, 1, static_cast<kxClassID>(code), kxReal); }),
                  "NotNumericClass");
    }
    EXPECT_EQ(hostErrorKey([] { kxCreateNumericMatrix(1, 1, kxDoubleClass, kxComplex); }),
              "ComplexNotSupported");
}

TEST(NumericMatrix, RefusesSizesThatOverflow) {
    std::size_t const huge = std::size_t{1} << (sizeof(std::size_t) * 8 - 2);
    EXPECT_EQ(hostErrorKey([&] { kxCreateNumericMatrix(huge, 8, kxDoubleClass, kxReal); }),
              "TooLarge");
}

TEST(Int32Scalar, StoresItsValueAsTheOnlyElement) {
    ArrayPtr a(kxCreateNumericMatrix(1, 1, kxInt32Class, kxReal));
    std::int32_t const value = -7;
    std::memcpy(kxGetData(a.get()), &value, sizeof value);
    EXPECT_TRUE(kxIsScalar(a.get()));
    EXPECT_EQ(kxGetScalar(a.get()), -7.0);
}

TEST(CharArray, HoldsUtf16TextOfTheGivenLength) {
    std::u16string const text = u"demo/\u00e9\U0001F600";  // a surrogate pair too
    ArrayPtr a(matrix::create(text.data(), text.size()));
    EXPECT_TRUE(kxIsChar(a.get()));
    EXPECT_EQ(kxGetClassID(a.get()), kxCharClass);
    EXPECT_EQ(kxGetM(a.get()), 1u);
    EXPECT_EQ(kxGetN(a.get()), text.size());
    EXPECT_EQ(std::u16string(kxGetChars(a.get()), kxGetNumberOfElements(a.get())), text);
    EXPECT_EQ(kxGetData(a.get()), nullptr);
}

TEST(CharArray, EmptyAndNullTexts) {
    ArrayPtr empty(matrix::create(nullptr, 0));
    EXPECT_TRUE(kxIsChar(empty.get()));
    EXPECT_TRUE(kxIsEmpty(empty.get()));
    EXPECT_EQ(hostErrorKey([] { matrix::create(nullptr, 3); }), "NullArray");

    ArrayPtr fromNull(kxCreateString_UTF16(nullptr));
    EXPECT_TRUE(kxIsChar(fromNull.get()));
    EXPECT_EQ(kxGetNumberOfElements(fromNull.get()), 0u);
}

TEST(CharArray, ZeroTerminatedTextStopsAtTheTerminator) {
    char16_t const text[] = u"ab\0cd";
    ArrayPtr a(kxCreateString_UTF16(text));
    EXPECT_EQ(std::u16string(kxGetChars(a.get()), kxGetN(a.get())), u"ab");
}

TEST(PlaceholderInput, IsAnEmptyRealDoubleMatrix) {
    ArrayPtr a(matrix::detail::do_create_numeric());
    EXPECT_EQ(kxGetClassID(a.get()), kxDoubleClass);
    EXPECT_EQ(kxGetM(a.get()), 0u);
    EXPECT_EQ(kxGetN(a.get()), 0u);
    EXPECT_TRUE(kxIsEmpty(a.get()));
    EXPECT_FALSE(kxIsScalar(a.get()));
    EXPECT_EQ(hostErrorKey([&] { kxGetScalar(a.get()); }), "NotAScalarValue");
}

TEST(LogicalScalar, HoldsItsValue) {
    for (bool value : {false, true}) {
        ArrayPtr a(kxCreateLogicalScalar(value));
        EXPECT_TRUE(kxIsLogical(a.get()));
        EXPECT_TRUE(kxIsScalar(a.get()));
        ASSERT_NE(kxGetLogicals(a.get()), nullptr);
        EXPECT_EQ(kxGetLogicals(a.get())[0], value);
        EXPECT_EQ(kxGetScalar(a.get()), value ? 1.0 : 0.0);
        EXPECT_FALSE(kxIsNumeric(a.get()));
    }
}

TEST(NullArray, AnswersNothingAndDestroysQuietly) {
    kxArray const* none = nullptr;
    EXPECT_EQ(kxGetClassID(none), kxUnknownClass);
    EXPECT_EQ(kxGetNumberOfElements(none), 0u);
    EXPECT_EQ(kxGetM(none), 0u);
    EXPECT_EQ(kxGetN(none), 0u);
    EXPECT_FALSE(kxIsChar(none) || kxIsLogical(none) || kxIsStruct(none) || kxIsCell(none) ||
                 kxIsNumeric(none) || kxIsScalar(none));
    EXPECT_TRUE(kxIsEmpty(none));
    EXPECT_EQ(kxGetChars(none), nullptr);
    EXPECT_EQ(kxDuplicateArray(none), nullptr);
    kxDestroyArray(nullptr);
}

TEST(Duplicate, CopiesDataIndependently) {
    std::u16string const text = u"abc";
    ArrayPtr original(matrix::create(text.data(), text.size()));
    ArrayPtr copy(kxDuplicateArray(original.get()));
    kxGetChars(copy.get())[0] = u'x';
    EXPECT_EQ(std::u16string(kxGetChars(original.get()), 3), u"abc");
    EXPECT_EQ(std::u16string(kxGetChars(copy.get()), 3), u"xbc");
}

}  // namespace
