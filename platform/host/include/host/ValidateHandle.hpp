// Validating a block handle.
#pragma once

namespace bvgc {

/// True for the handle of a block of a loaded diagram.
bool bvuValidateHandle(double handle);

}  // namespace bvgc
