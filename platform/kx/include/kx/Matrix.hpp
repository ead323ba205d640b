// Array makers of the host's native-code helpers, used where a caller passes text or needs a
// placeholder input. Both return a new array owned by the caller (free it with `kxDestroyArray`).
#pragma once

#include "kx/Kx.hpp"

#include <cstddef>

namespace matrix {

/// A 1-by-`length` character array holding `chars[0 .. length)` (UTF-16, not zero-terminated).
/// Null `chars` is accepted with length 0 only.
kxArray* create(char16_t const* chars, std::size_t length);

namespace detail {
/// An empty 0-by-0 real double array: the stand-in for an input that could not be made.
kxArray* do_create_numeric();
}  // namespace detail

}  // namespace matrix
