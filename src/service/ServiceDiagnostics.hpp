// How the filter service raises its own errors: a host diagnostic made from the message ID
// (bvsvCreateDiagnostic with an empty second argument), thrown with
// bvsvThrowIExceptionFromDiagnostic.
#pragma once

#include "lithar/core/Except.hpp"

namespace vantor::filter::detail {

[[noreturn]] void throwServiceDiagnostic(lithar::core::except::MessageID const& message);

}  // namespace vantor::filter::detail
