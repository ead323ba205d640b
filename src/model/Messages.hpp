// The library's own errors: message IDs of component "vantor:filter", each with an English text
// in the component's catalog (registered on first use, so that a message formats with its text
// wherever it is caught).
#pragma once

#include <cstdint>

#include "lithar/core/Except.hpp"

namespace vantor::filter::messages {

inline constexpr char const* COMPONENT = "vantor:filter";

/// A filter type whose number names no filter class, so no filtered item can be made for it.
lithar::core::except::MessageID UnknownFilterType(std::int64_t typeNumber);

/// Throws the exception of `message` (a lithar::core::except::IException).
[[noreturn]] void raise(lithar::core::except::MessageID const& message);

}  // namespace vantor::filter::messages
