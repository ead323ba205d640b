// The marshalers of the framework's primitive types (host forms: ValueMarshaler.hpp).
#pragma once

#include <memory>

#include "okf/zero/ki/ValueMarshaler.hpp"

namespace okf::zero::ki::detail {

/// The marshaler of a primitive type, or null when the type's kind has none.
std::unique_ptr<ValueMarshaler> makePrimitiveMarshaler(meta::PrimitiveType const& type);

/// The characters of a character row (an empty character array included); false for anything
/// else.
bool readCharacterRow(kxArray const* host, std::u16string& text);

}  // namespace okf::zero::ki::detail
