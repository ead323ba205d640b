// The host's object-array functions (`nx...`) and `kxIsClass`.
//
// They need class names and superclass chains, so they live in the object system; kx keeps the
// storage (kx/Objects.hpp). Ownership, everywhere here:
// - creating functions return a new host value owned by the caller (`kxDestroyArray`);
// - `nxGetArrayElement` gives a reference the caller releases (`release()`);
// - `nxSetArrayElement` takes a reference of its own (the caller keeps its reference);
// - `nxCreateBuiltinBasedArrayFromUnderlyingArray` copies the array it is given;
// - `nxGetUnderlyingArray` lends (valid while the enumeration value lives).
#pragma once

#include "nexo/internal/Interned.hpp"

#include "kx/Objects.hpp"

#include <cstddef>

namespace nexo {
class NXOObject;
}

/// The object system's "host mode" flag (false unless a host, or a test, sets it).
bool nxGetNexoUsingUSM();

/// True for a value of the object system (object arrays, enumeration values: the object bit).
bool nxIsNEXO(kxArray const* value);

/// Element `index` of an object array, with a reference for the caller; null when the value is no
/// object array or the element is unset. An index out of range raises "kx:array"
/// "IndexOutOfRange".
nexo::NXOObject* nxGetArrayElement(kxArray const* array, std::size_t index);
/// Stores `object` (null unsets) at `index` of an object array, taking its own reference.
void nxSetArrayElement(kxArray* array, std::size_t index, nexo::NXOObject* object);

/// A 0-by-0 object array of class `className` (getClass must find it: else "nexo:object"
/// "NoSuchClass").
kxArray* nxCreateNEXOEmpty(nexo::internal::Interned className);
/// An m-by-n object array of class `className`, its elements unset.
kxArray* nxCreateNEXOMatrix(std::size_t m, std::size_t n, nexo::internal::Interned className);
/// Gives a filled object array the most specific class that all its set elements conform to
/// (the nearest common superclass of their classes); with no common class, or no set element,
/// the class stays as it is ("korvane.mixin.Heterogeneous" for arrays made with that class).
void nxSetClassOfHeterogeneousArray(kxArray* array);

/// An enumeration value of class `classId` (an enumeration class that getClass finds, else
/// "NoSuchClass" / "NotAnEnumeration") over a copy of `array`, which must be int32 ("kx:array"
/// "EnumerationNotInt32").
kxArray* nxCreateBuiltinBasedArrayFromUnderlyingArray(nexo::internal::Interned classId,
                                                      kxArray const* array);
/// The int32 array under an enumeration value (lent), or null for any other value.
kxArray* nxGetUnderlyingArray(kxArray* value);
kxArray const* nxGetUnderlyingArray(kxArray const* value);

/// True when `value` is an object value whose class is `className` or derives from it (for an
/// object array: the array's class). Unknown names and non-object values give false.
bool kxIsClass(kxArray const* value, char const* className);
