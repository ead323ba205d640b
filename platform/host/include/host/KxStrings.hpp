// Text out of host arrays, as the block-diagram services read function outputs.
#pragma once

#include "kx/Kx.hpp"

#include <string>

/// True for a character array (null: false).
bool bvsvKxIsChar(kxArray const* array);

/// The text of `array` (UTF-16):
/// - a character array: row `index` (a 1-by-N array has row 0 only; an empty array gives "");
/// - a cell array: the text of cell `index`, which must be a character array;
/// - with `handleMode` non-zero, a numeric scalar that is a valid block handle: the block's path.
/// Anything else raises "bvsv:string" "NotText", an index out of range "IndexOutOfRange".
std::u16string bvsvGetUStringFromKxArray(kxArray const* array, int index, int handleMode);
