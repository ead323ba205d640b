// Test-only: host values of arbitrary class codes, as a host may hand them over.
//
// Used by tests (through nexo/testing/Testing.hpp) to make, for instance, a structure carrying
// the object bit (code 18), or a value of a code that no kx function makes.
#pragma once

#include "kx/Kx.hpp"

#include <cstdint>

namespace kx::testing {

/// Relabels `array` with `classCode` without touching its storage, and returns it.
kxArray* setClassCode(kxArray* array, std::int32_t classCode) noexcept;

}  // namespace kx::testing
