// The one pass over a JSON document, made with Boost.JSON's parser and a handler that builds the
// value tree while it checks the syntax, the nesting limit, that no object has a key twice (the
// value tree would keep only the last) and that only white space follows the value, and notes
// where each object starts, so that errors found later in the value tree can name a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

namespace okf::zero::io::detail {

struct JsonScanResult {
    bool ok = false;
    std::size_t errorOffset = 0;
    std::string error;
    /// Byte offset of each object, in document order (pre-order); npos when not known.
    std::vector<std::size_t> objectOffsets;
};

/// Checks `text` and, when it is fine, sets `document` to its value tree, whose memory comes
/// from `storage` (which must outlive `document`).
JsonScanResult scanJson(std::string_view text, unsigned maxNesting,
                        boost::json::storage_ptr storage, boost::json::value& document);

}  // namespace okf::zero::io::detail
