// The scripting support's own messages, component "okf0ki:messages". Everything else it raises
// is the framework's ("okf0:messages") or the object system's.
#pragma once

#include <cstdint>

#include "lithar/core/Except.hpp"

namespace okf::zero::ki::messages {

inline constexpr char const* COMPONENT = "okf0ki:messages";

/// A structure nests elements deeper than `limit` levels.
lithar::core::except::MessageID StructureTooDeep(std::int64_t limit);
/// A collection object whose owning element is no longer alive.
lithar::core::except::MessageID CollectionOwnerDead();
/// An index outside 1 to `size` given to a collection object.
lithar::core::except::MessageID IndexOutOfRange(std::int64_t index, std::int64_t size);

}  // namespace okf::zero::ki::messages
