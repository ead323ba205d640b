// String conversions of scripting inputs and the object system's argument errors.
//
// Accepted forms: a string scalar is a character array (any shape, read column-major; an empty
// one is ""), or element 0 of a 1-by-1 string array; a string vector is a string array (1-by-N,
// see kx/Objects.hpp). Anything else is a cell array of character arrays, converted by the
// caller with `errorMustBeCellArray` / `errorMustBeString` for what does not fit. All inputs are
// lent; the results are copies.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct kxArray;

namespace nexo::factory {

/// The text of a string scalar; anything else raises "nexo:object" "NotAString".
std::u16string extractString(kxArray const* value);
/// True for a string array (a string vector).
bool isStringVector(kxArray const* value);
/// The strings of a string array, in order; anything else raises "NotAString".
std::vector<std::u16string> extractFromStringVector(kxArray const* value);

/// Raise "nexo:object" "MustBeCellArray"; "MustBeString" naming the cell (0-based `index`, given
/// 1-based in the message). They never return.
[[noreturn]] void errorMustBeCellArray();
[[noreturn]] void errorMustBeString(std::size_t index);

namespace detail {
/// Makes the string data types ("NexoFactoryString scalar" and "... vector") known to signatures
/// and property types. Idempotent; call it before making string-typed signatures.
void initStringDataTypes();
/// True once `initStringDataTypes` has run in this process.
bool stringDataTypesReady() noexcept;
}  // namespace detail

}  // namespace nexo::factory
