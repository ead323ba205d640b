// Conversions between the ways the host names a block, for readers of stored filters.
//
// A block path ("<model>/Controller/Gain") becomes the block's numeric handle, and a handle
// the block's BVID ("<model>:<sid>"). Both look the block up in the block diagrams loaded in
// the host (host/blocks.hpp); nothing is kept here.
#pragma once

#include <string>

namespace vantor::filter {

class FilterHelper {
public:
    FilterHelper() = delete;

    /// The handle of the block at `blockPath` (a full path, compared exactly) in the loaded
    /// diagrams; for a path that names no loaded block, a value that `bvgc::bvuValidateHandle`
    /// rejects.
    static double stringToHandle(std::u16string const& blockPath);

    /// The BVID (UTF-8) of the block of a valid handle. A handle that names no loaded block
    /// raises "host:blockdiagram" "InvalidHandle".
    static std::string handleToBVID(double handle);
};

}  // namespace vantor::filter
