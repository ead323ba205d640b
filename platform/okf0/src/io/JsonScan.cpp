#include "JsonScan.hpp"

#include <algorithm>
#include <deque>
#include <limits>

#include <boost/json/basic_parser_impl.hpp>

#include "Errors.hpp"

namespace okf::zero::io::detail {

namespace {

using boost::json::error_code;
using boost::json::string_view;
using Kind = JsonNode::Kind;

constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);
/// Objects with more keys than this are checked for duplicates by sorting, at their end.
constexpr std::size_t LINEAR_KEYS = 32;
/// Documents of this framework hold a value per 27 bytes of text or more (the ASCII of a filter
/// file): room made for one per 24 bytes spares the nodes their copies while they grow.
constexpr std::size_t BYTES_PER_NODE = 24;

class Scanner {
public:
    // A node counts a container's entries in 32 bits; the parser refuses larger containers.
    static constexpr std::size_t max_object_size = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t max_array_size = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);

    Scanner(std::string_view text, std::vector<std::size_t>& offsets, JsonDocument& document)
        : m_text(text), m_offsets(offsets), m_document(document) {}

    // Read by `scanJson` once the parser has stopped; `duplicateOffset` may stay unknown even when
    // a duplicate was found.
    bool hasDuplicate = false;
    std::size_t duplicateOffset = UNKNOWN;
    std::string duplicateKey;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) {
        m_containers.push_back(add(Kind::OBJECT));
        m_open.push_back(m_offsets.size());
        m_offsets.push_back(UNKNOWN);
        m_keyStart.push_back(m_keys.size());
        return true;
    }
    bool on_object_end(std::size_t n, error_code& ec) {
        std::size_t const start = m_keyStart.back();
        bool const unique = m_keys.size() - start <= LINEAR_KEYS || checkSorted(start);
        m_keys.resize(start);
        m_keyOffsets.resize(start);
        m_keyStart.pop_back();
        m_open.pop_back();
        if (!unique) {
            ec = boost::json::error::syntax;
            return false;
        }
        close(n);
        return true;
    }
    bool on_array_begin(error_code&) {
        m_containers.push_back(add(Kind::ARRAY));
        return true;
    }
    bool on_array_end(std::size_t n, error_code&) {
        close(n);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        if (!m_keyBegun)
            begin(s);
        m_pieces.append(s.data(), s.size());
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code& ec) {
        bool const inPieces = m_keyBegun;
        if (!inPieces)
            begin(s);
        m_keyBegun = false;
        Text const key = keep(inPieces, s);
        std::string_view name = view(key);
        if (key.unescaped) {
            // The document's unescaped texts move as they grow: a copy of its own, for the
            // comparisons to come.
            name = m_escapedKeys.emplace_back(name);
        }
        std::size_t& objectOffset = m_offsets[m_open.back()];
        if (objectOffset == UNKNOWN)
            objectOffset = m_keyOffset;
        std::size_t const start = m_keyStart.back();
        if (m_keys.size() - start < LINEAR_KEYS) {
            for (std::size_t i = start; i < m_keys.size(); ++i) {
                if (m_keys[i] == name) {
                    duplicate(name, m_keyOffset);
                    ec = boost::json::error::syntax;
                    return false;
                }
            }
        }
        m_keys.push_back(name);
        m_keyOffsets.push_back(m_keyOffset);
        m_key = key;
        m_hasKey = true;
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        m_pieces.append(s.data(), s.size());
        m_stringInPieces = true;
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        Text const text = keep(m_stringInPieces, s);
        m_stringInPieces = false;
        JsonNode& node = m_document.nodes[add(Kind::STRING)];
        node.content = text.span;
        node.textUnescaped = text.unescaped;
        return true;
    }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t, string_view, error_code&) { return other(); }
    bool on_uint64(std::uint64_t, string_view, error_code&) { return other(); }
    bool on_double(double, string_view, error_code&) { return other(); }
    bool on_bool(bool, error_code&) { return other(); }
    bool on_null(error_code&) { return other(); }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
    /// A key or string as it is kept in the document.
    struct Text {
        JsonNode::Span span;
        bool unescaped = false;
    };

    std::string_view view(Text const& t) const noexcept {
        return m_document.view(t.span, t.unescaped);
    }
    bool inText(char const* p) const noexcept {
        // Compared as addresses: the parser hands over text in place or from its own buffer.
        auto const at = reinterpret_cast<std::uintptr_t>(p);
        auto const base = reinterpret_cast<std::uintptr_t>(m_text.data());
        return at >= base && at <= base + m_text.size();
    }
    /// Appends a node of `kind`, the entry of the key just read if any; returns its index.
    std::size_t add(Kind kind) {
        JsonNode& node = m_document.nodes.emplace_back();
        node.kind = kind;
        if (m_hasKey) {
            node.key = m_key.span;
            node.keyUnescaped = m_key.unescaped;
            m_hasKey = false;
        }
        return m_document.nodes.size() - 1;
    }
    bool other() {
        add(Kind::OTHER);
        return true;
    }
    void close(std::size_t n) {
        JsonNode& node = m_document.nodes[m_containers.back()];
        m_containers.pop_back();
        // Both fit: a node is at least a byte of a text of at most MAX_TEXT bytes.
        node.content.at = static_cast<std::uint32_t>(m_document.nodes.size());
        node.content.length = static_cast<std::uint32_t>(n);
    }
    /// The key or string that ends with `last`: where it is in the text when it is all there,
    /// else where it is kept once unescaped.
    Text keep(bool inPieces, string_view last) {
        if (!inPieces && inText(last.data()))
            return Text{span(static_cast<std::size_t>(last.data() - m_text.data()), last.size()),
                        false};
        m_pieces.append(last.data(), last.size());
        // Unescaped texts are never longer than their escaped form: all of them fit in as many
        // bytes as the text.
        std::string& kept = m_document.unescaped;
        Text const t{span(kept.size(), m_pieces.size()), true};
        kept += m_pieces;
        m_pieces.clear();
        return t;
    }
    static JsonNode::Span span(std::size_t at, std::size_t length) noexcept {
        return JsonNode::Span{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length)};
    }
    /// Notes where the key that starts with `s` is.
    void begin(string_view s) {
        m_keyBegun = true;
        // Unescaped key text is handed over in place: its position is known.
        char const* const base = m_text.data();
        m_keyOffset = s.data() > base && s.data() <= base + m_text.size()
                          ? static_cast<std::size_t>(s.data() - base) - 1
                          : UNKNOWN;
    }
    void duplicate(std::string_view key, std::size_t offset) {
        hasDuplicate = true;
        duplicateKey = std::string(key);
        duplicateOffset = offset;
    }
    bool checkSorted(std::size_t start) {
        std::vector<std::size_t> order(m_keys.size() - start);
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = start + i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return m_keys[a] < m_keys[b]; });
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (m_keys[order[i]] == m_keys[order[i - 1]]) {
                std::size_t const later = std::max(order[i], order[i - 1]);
                duplicate(m_keys[later], m_keyOffsets[later]);
                return false;
            }
        }
        return true;
    }

    std::string_view m_text;
    std::vector<std::size_t>& m_offsets;
    JsonDocument& m_document;
    std::vector<std::size_t> m_containers;  ///< nodes of the open containers
    std::vector<std::size_t> m_open;        ///< ordinals of the open objects
    /// Keys of the open objects, innermost last: views of the text or of m_escapedKeys.
    std::vector<std::string_view> m_keys;
    std::deque<std::string> m_escapedKeys;  ///< a deque: its strings stay put
    std::vector<std::size_t> m_keyOffsets;
    std::vector<std::size_t> m_keyStart;
    Text m_key;  ///< the key of the value to come, when m_hasKey
    bool m_hasKey = false;
    std::string m_pieces;  ///< the pieces of an escaped key or string so far
    bool m_keyBegun = false;
    bool m_stringInPieces = false;
    std::size_t m_keyOffset = UNKNOWN;
};

}  // namespace

JsonScanResult scanJson(std::string_view text, unsigned maxNesting, JsonDocument& document) {
    JsonScanResult result;
    if (text.size() > JsonDocument::MAX_TEXT) {
        result.error =
            "the text is longer than " + std::to_string(JsonDocument::MAX_TEXT) + " bytes";
        return result;
    }
    document.source = text;
    boost::json::parse_options options;
    options.max_depth = maxNesting;
    document.nodes.reserve(text.size() / BYTES_PER_NODE + 1);
    boost::json::basic_parser<Scanner> parser(options, text, result.objectOffsets, document);
    error_code ec;
    std::size_t const n = parser.write_some(false, text.data(), text.size(), ec);
    Scanner const& scanner = parser.handler();
    if (scanner.hasDuplicate) {
        result.errorOffset = scanner.duplicateOffset == UNKNOWN ? n : scanner.duplicateOffset;
        result.error = "key " + quoted(scanner.duplicateKey) + " appears twice in one object";
        return result;
    }
    if (ec) {
        result.errorOffset = n;
        result.error = "invalid JSON: " + ec.message();
        return result;
    }
    if (n < text.size()) {
        result.errorOffset = n;
        result.error = "text after the end of the JSON value";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace okf::zero::io::detail
