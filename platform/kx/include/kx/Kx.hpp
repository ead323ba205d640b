// Host arrays: the values that cross between the host's scripting language and native code.
//
// A `kxArray` is an opaque value with a class code, dimensions (column-major, at least two) and
// elements: UTF-16 characters, logicals, numbers of one numeric class, structure fields (each a
// `kxArray`) or cell elements (each a `kxArray`). Arrays are made and read only through the
// functions below.
//
// Ownership, everywhere in this header:
// - every `kxCreate...` function, `kxDuplicateArray` and `matrix::create` return a new array owned
//   by the caller, who frees it with `kxDestroyArray` (which frees fields and cells with it);
// - `kxSetField` and `kxSetCell` take ownership of the value they store (and free the value that
//   was stored there), also when they refuse the call; a value must not be stored in two places,
//   and an array cannot be stored in itself (refused without taking ownership);
// - `kxGetField`, `kxGetCell`, `kxGetChars`, `kxGetLogicals`, `kxGetData` and `kxGetDimensions`
//   return pointers into the array, valid while the array lives and is not changed there.
// A null array is accepted by every query (it answers "nothing": unknown class, no elements).
// Misuse that the caller can avoid (an index out of range, an unknown field, a non-numeric class
// for a numeric matrix) raises a host error (kx/HostError.hpp) of component "kx:array".
//
// Not thread-safe per array; distinct arrays may be used on distinct threads.
#pragma once

#include "kx/HostError.hpp"

#include <cstddef>
#include <cstdint>

struct kxArray;

/// The class code of a host array. An object class has the bit `kxObjectClassBit` set over the
/// code of its base class (so a structure-based object class is 18).
enum kxClassID : std::int32_t {
    kxUnknownClass = 0,
    kxCellClass = 1,
    kxStructClass = 2,
    kxLogicalClass = 3,
    kxCharClass = 4,
    kxVoidClass = 5,
    kxDoubleClass = 6,
    kxSingleClass = 7,
    kxInt8Class = 8,
    kxUInt8Class = 9,
    kxInt16Class = 10,
    kxUInt16Class = 11,
    kxInt32Class = 12,
    kxUInt32Class = 13,
    kxInt64Class = 14,
    kxUInt64Class = 15,
};

/// The bit that marks an object class code.
constexpr std::int32_t kxObjectClassBit = 16;

/// Real or complex numeric data. Only real data is supported.
enum kxComplexity : std::int32_t { kxReal = 0, kxComplex = 1 };

/// One element of a logical array.
using kxLogical = bool;

// --- creation (the caller owns the result) -------------------------------------------------------

/// A 1-by-N character array holding `text` up to its terminating zero (null gives 1-by-0).
kxArray* kxCreateString_UTF16(char16_t const* text);
/// A 1-by-1 logical array.
kxArray* kxCreateLogicalScalar(bool value);
/// An m-by-n logical array, all false.
kxArray* kxCreateLogicalMatrix(std::size_t m, std::size_t n);
/// A 1-by-1 real double array.
kxArray* kxCreateDoubleScalar(double value);
/// An m-by-n real numeric array of a numeric class (codes 6 to 15), all zero. Another class or
/// complex data raises "kx:array" "NotNumericClass" / "ComplexNotSupported".
kxArray* kxCreateNumericMatrix(std::size_t m, std::size_t n, kxClassID classID,
                               kxComplexity complexity);
/// An m-by-n structure array with the given fields (distinct, non-empty names), all unset.
kxArray* kxCreateStructMatrix(std::size_t m, std::size_t n, int fieldCount,
                              char const* const* fieldNames);
/// An m-by-n cell array, all cells unset.
kxArray* kxCreateCellMatrix(std::size_t m, std::size_t n);
/// A deep copy (null gives null).
kxArray* kxDuplicateArray(kxArray const* array);
/// Frees the array with its fields and cells; null is accepted.
void kxDestroyArray(kxArray* array);

// --- queries -------------------------------------------------------------------------------------

kxClassID kxGetClassID(kxArray const* array);
/// The product of the dimensions.
std::size_t kxGetNumberOfElements(kxArray const* array);
/// The first dimension.
std::size_t kxGetM(kxArray const* array);
/// The product of the dimensions after the first (the column count of a matrix).
std::size_t kxGetN(kxArray const* array);
std::size_t kxGetNumberOfDimensions(kxArray const* array);
std::size_t const* kxGetDimensions(kxArray const* array);
/// Bytes per element of character, logical and numeric arrays; 0 for the others.
std::size_t kxGetElementSize(kxArray const* array);

bool kxIsChar(kxArray const* array);
bool kxIsLogical(kxArray const* array);
bool kxIsStruct(kxArray const* array);
bool kxIsCell(kxArray const* array);
/// A numeric class (codes 6 to 15).
bool kxIsNumeric(kxArray const* array);
bool kxIsDouble(kxArray const* array);
bool kxIsEmpty(kxArray const* array);
/// Exactly one element.
bool kxIsScalar(kxArray const* array);

/// The characters (UTF-16, column-major, not zero-terminated); null unless a character array.
char16_t* kxGetChars(kxArray* array);
char16_t const* kxGetChars(kxArray const* array);
/// The logicals; null unless a logical array.
kxLogical* kxGetLogicals(kxArray* array);
kxLogical const* kxGetLogicals(kxArray const* array);
/// The numeric data, `kxGetElementSize` bytes per element; null unless a numeric array.
void* kxGetData(kxArray* array);
void const* kxGetData(kxArray const* array);
/// The first element of a numeric, logical or character array as a double. An empty array or
/// another class raises "kx:array" "NotAScalarValue".
double kxGetScalar(kxArray const* array);

// --- structures ----------------------------------------------------------------------------------

/// Number of fields; 0 unless a structure.
int kxGetNumberOfFields(kxArray const* array);
/// Name of field `number` (0-based), or null when out of range.
char const* kxGetFieldNameByNumber(kxArray const* array, int number);
/// Number of the named field, or -1.
int kxGetFieldNumber(kxArray const* array, char const* name);
/// Adds a field (unset in every element) and returns its number; an existing name returns its
/// number unchanged.
int kxAddField(kxArray* array, char const* name);
/// The value of field `name` of element `index`, or null when unset, unknown or not a structure.
kxArray* kxGetField(kxArray* array, std::size_t index, char const* name);
kxArray const* kxGetField(kxArray const* array, std::size_t index, char const* name);
/// Stores `value` (owned from now on; null unsets) as field `name` of element `index`.
/// An unknown field raises "kx:array" "NoSuchField"; a bad index "IndexOutOfRange".
void kxSetField(kxArray* array, std::size_t index, char const* name, kxArray* value);

// --- cells ---------------------------------------------------------------------------------------

/// Cell `index`, or null when unset or not a cell array (an index out of range raises).
kxArray* kxGetCell(kxArray* array, std::size_t index);
kxArray const* kxGetCell(kxArray const* array, std::size_t index);
/// Stores `value` (owned from now on; null unsets) as cell `index`.
void kxSetCell(kxArray* array, std::size_t index, kxArray* value);
