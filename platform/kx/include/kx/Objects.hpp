// Host values that hold objects of the object system: object arrays and enumeration objects, and
// the 1-by-N string arrays of the host language.
//
// kx keeps only the storage. What an object is, its class chain and its native object belong to
// the object system (nexo), which implements `kx::IObject` and reads and writes these values
// through the functions below; kx never includes nexo. A class is kept as an opaque pointer to
// the object system's canonical class name (an interned name, see nexo/internal/Interned.hpp),
// which lives for the whole process.
//
// Class codes: an object value has the bit `kxObjectClassBit` (16) set over a base code:
// - object arrays (elements are objects): `kxObjectClass` (16, over no base class);
// - enumeration objects: 16 over the 32-bit integer class (28); their underlying array is int32;
// - a structure with the object bit (18) is a structure for every kx structure function.
// String arrays have the code `kxStringClass`, which is no object code.
//
// Ownership:
// - an object array holds one counted reference per set element: `kxSetObject` takes its own
//   (the caller keeps the one it has), replacing an element or destroying the array releases it,
//   `kxDuplicateArray` takes one more per element for the copy;
// - `kxGetObject` lends the element (valid while the array holds it); take a reference with
//   `addRef` to keep it longer;
// - an enumeration object owns a copy of its underlying array; `kxGetUnderlyingArray` lends it;
// - every creating function returns a new array owned by the caller (`kxDestroyArray`).
#pragma once

#include "kx/Kx.hpp"

#include <cstddef>
#include <cstdint>

namespace kx {

/// An object of the object system as an object array stores it: counted, nothing else.
/// The implementer (nexo) frees the object when its last reference is released. Neither
/// operation throws; both may be called from any thread that owns a reference.
class IObject {
public:
    virtual void addRef() noexcept = 0;
    virtual void release() noexcept = 0;

protected:
    IObject() = default;
    IObject(IObject const&) = delete;
    IObject& operator=(IObject const&) = delete;
    ~IObject() = default;
};

}  // namespace kx

/// Code of object arrays (the object bit over no base class).
constexpr kxClassID kxObjectClass = static_cast<kxClassID>(kxObjectClassBit);
/// Code of enumeration objects (the object bit over the 32-bit integer class).
constexpr kxClassID kxEnumerationClass = static_cast<kxClassID>(kxObjectClassBit | kxInt32Class);
/// Code of 1-by-N string arrays (not an object code).
constexpr kxClassID kxStringClass = static_cast<kxClassID>(32);

// --- object values -------------------------------------------------------------------------------

/// True when the class code has the object bit (object arrays, enumerations, code 18 structures).
bool kxIsObject(kxArray const* array);
/// The opaque class pointer of an object array or enumeration object; null for other values.
char const* kxGetObjectClass(kxArray const* array);
/// Sets the class of an object array or enumeration object. Another value raises "kx:array"
/// "NotAnObjectArray".
void kxSetObjectClass(kxArray* array, char const* className);

// --- object arrays -------------------------------------------------------------------------------

/// An m-by-n object array of class `className`, every element unset (null).
kxArray* kxCreateObjectMatrix(std::size_t m, std::size_t n, char const* className);
/// True for an object array (code `kxObjectClass`).
bool kxIsObjectArray(kxArray const* array);
/// Element `index` (lent), or null when unset or when the value is no object array. An index out
/// of range of an object array raises "kx:array" "IndexOutOfRange".
kx::IObject* kxGetObject(kxArray const* array, std::size_t index);
/// Stores `object` (null unsets) at `index`, taking a reference of its own and releasing the
/// element it replaces. Raises "NotAnObjectArray" or "IndexOutOfRange" without changing anything.
void kxSetObject(kxArray* array, std::size_t index, kx::IObject* object);

// --- enumeration objects -------------------------------------------------------------------------

/// An enumeration object of class `className` over a copy of `underlying`, which must be an int32
/// numeric array (anything else raises "kx:array" "EnumerationNotInt32").
kxArray* kxCreateEnumeration(char const* className, kxArray const* underlying);
bool kxIsEnumeration(kxArray const* array);
/// The int32 array under an enumeration object (lent), or null for any other value.
kxArray* kxGetUnderlyingArray(kxArray* array);
kxArray const* kxGetUnderlyingArray(kxArray const* array);

// --- string arrays -------------------------------------------------------------------------------

/// A 1-by-n string array, every string empty.
kxArray* kxCreateStringArray(std::size_t n);
bool kxIsStringArray(kxArray const* array);
/// String `index` (UTF-16, not zero-terminated, lent) with its length; null (length 0) when the
/// value is no string array. An index out of range raises "IndexOutOfRange".
char16_t const* kxGetStringElement(kxArray const* array, std::size_t index, std::size_t* length);
/// Replaces string `index` by a copy of `chars[0 .. length)`.
void kxSetStringElement(kxArray* array, std::size_t index, char16_t const* chars,
                        std::size_t length);
