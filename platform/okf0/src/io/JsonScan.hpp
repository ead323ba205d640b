// The one pass over a JSON document, made with Boost.JSON's parser and a handler that lays the
// document out flat (JsonDocument) while it checks the syntax, the nesting limit, that no object
// has a key twice and that only white space follows the value, and notes where each object
// starts, so that errors found later in the document can name a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace okf::zero::io::detail {

/// One value of a JSON document. The nodes are in document order, each container followed by
/// its contents, so that a container's entries are found by skipping from one to the next.
struct JsonNode {
    enum class Kind : std::uint8_t { OBJECT, ARRAY, STRING, OTHER };  ///< OTHER: number, literal

    std::string_view key;    ///< the node's key when it is an entry of an object
    std::string_view text;   ///< a string's text
    std::size_t end = 0;     ///< a container's: the index after its contents
    std::uint32_t size = 0;  ///< a container's: how many entries it has
    Kind kind = Kind::OTHER;

    bool isContainer() const noexcept { return kind == Kind::OBJECT || kind == Kind::ARRAY; }
};

/// A scanned document. Its nodes view the scanned text where a key or string appears in it as
/// it is, and `unescaped` where it had to be unescaped: both must outlive the nodes.
struct JsonDocument {
    std::vector<JsonNode> nodes;  ///< the document's value first
    std::deque<std::string> unescaped;

    /// The node after node `i` and its contents.
    std::size_t next(std::size_t i) const noexcept {
        return nodes[i].isContainer() ? nodes[i].end : i + 1;
    }
};

struct JsonScanResult {
    bool ok = false;
    std::size_t errorOffset = 0;
    std::string error;
    /// Byte offset of each object, in document order (pre-order); npos when not known.
    std::vector<std::size_t> objectOffsets;
};

/// Checks `text` and lays it out in `document` (complete only when the result is ok).
JsonScanResult scanJson(std::string_view text, unsigned maxNesting, JsonDocument& document);

}  // namespace okf::zero::io::detail
