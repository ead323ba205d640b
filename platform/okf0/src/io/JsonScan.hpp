// The one pass over a JSON document, made with Boost.JSON's parser and a handler that lays the
// document out flat (JsonDocument) while it checks the syntax, the nesting limit, that no object
// has a key twice and that only white space follows the value, and notes where each object
// starts, so that errors found later in the document can name a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace okf::zero::io::detail {

/// One value of a JSON document. The nodes are in document order, each container followed by
/// its contents, so that a container's entries are found by skipping from one to the next.
/// Texts are offsets into the scanned text, or into the document's unescaped texts where the
/// node says so: a node takes 20 bytes, less than the text it stands for.
struct JsonNode {
    enum class Kind : std::uint8_t { OBJECT, ARRAY, STRING, OTHER };  ///< OTHER: number, literal
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t length = 0;
    };

    Span key;      ///< the node's key when it is an entry of an object
    Span content;  ///< a string's text; a container's: `at` the index after it, `length` entries
    Kind kind = Kind::OTHER;
    bool keyUnescaped = false;   ///< `key` is in JsonDocument::unescaped
    bool textUnescaped = false;  ///< `content` of a string is in JsonDocument::unescaped

    bool isContainer() const noexcept { return kind == Kind::OBJECT || kind == Kind::ARRAY; }
};

/// A scanned document: its nodes and the texts that they view. The scanned text must outlive
/// it.
struct JsonDocument {
    /// Texts of at most this many bytes can be laid out.
    static constexpr std::size_t MAX_TEXT = UINT32_MAX;

    std::string_view source;      ///< the scanned text
    std::string unescaped;        ///< keys and strings that had to be unescaped, one after another
    std::vector<JsonNode> nodes;  ///< the document's value first

    std::string_view view(JsonNode::Span s, bool isUnescaped) const noexcept {
        return std::string_view((isUnescaped ? unescaped.data() : source.data()) + s.at, s.length);
    }
    std::string_view key(JsonNode const& n) const noexcept { return view(n.key, n.keyUnescaped); }
    /// The text of string `n`.
    std::string_view text(JsonNode const& n) const noexcept {
        return view(n.content, n.textUnescaped);
    }
    /// The node after container `i` and its contents.
    std::size_t end(std::size_t i) const noexcept { return nodes[i].content.at; }
    /// How many entries container `i` has.
    std::size_t size(std::size_t i) const noexcept { return nodes[i].content.length; }
    /// The node after node `i` and its contents.
    std::size_t next(std::size_t i) const noexcept {
        return nodes[i].isContainer() ? end(i) : i + 1;
    }
};

struct JsonScanResult {
    bool ok = false;
    std::size_t errorOffset = 0;
    std::string error;
    /// Byte offset of each object, in document order (pre-order); npos when not known.
    std::vector<std::size_t> objectOffsets;
};

/// Checks `text` and lays it out in `document` (complete only when the result is ok); a text
/// longer than JsonDocument::MAX_TEXT is refused.
JsonScanResult scanJson(std::string_view text, unsigned maxNesting, JsonDocument& document);

}  // namespace okf::zero::io::detail
