// Identities given by scripts.
//
// A script names an element's identity as a 1x36 character row of canonical 8-4-4-4-12
// hexadecimal text, in either case. Anything else (another shape, another class, a character
// outside ASCII, a misplaced dash) is no identity. The nil uuid text is no identity either: the
// framework reads a nil identity as "make a fresh one", and a caller asking for a given identity
// must never silently get a fresh one.
#pragma once

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

struct kxArray;

namespace okf::zero::ki::detail {

/// The identity that `value` denotes, or none. Null is accepted (none).
boost::optional<boost::uuids::uuid> extractUuid(kxArray const* value);

}  // namespace okf::zero::ki::detail
