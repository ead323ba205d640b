// Conversions of host values that the property adapters and the front end's call checks share.
#pragma once

#include <cstdint>

struct kxArray;

namespace nexo::internal {

/// A logical or real numeric scalar (not NaN) as a bool, non-zero being true; anything else
/// raises "NotALogicalScalar" naming input `position` (1-based).
bool logicalScalar(kxArray const* value, std::int64_t position);

}  // namespace nexo::internal
