#include "JsonScan.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include "Errors.hpp"

namespace okf::zero::io::detail {

namespace {

using boost::json::error_code;
using boost::json::string_view;

constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);
/// Objects with more keys than this are checked for duplicates by sorting, at their end.
constexpr std::size_t LINEAR_KEYS = 32;

class Scanner {
public:
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);

    Scanner(std::string_view text, std::vector<std::size_t>& offsets,
            boost::json::storage_ptr storage)
        : m_text(text), m_offsets(offsets), m_stack(storage) {
        m_stack.reset(std::move(storage));
    }

    /// The value built, once the whole text was read without error.
    boost::json::value release() { return m_stack.release(); }

    bool hasDuplicate = false;
    std::size_t duplicateOffset = UNKNOWN;
    std::string duplicateKey;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) {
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
        m_stack.push_object(n);
        return true;
    }
    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t n, error_code&) {
        m_stack.push_array(n);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        if (!m_keyBegun)
            begin(s);
        m_key.append(s.data(), s.size());
        m_stack.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code& ec) {
        m_stack.push_key(s);
        std::string_view key(s.data(), s.size());
        if (m_keyBegun) {
            // In pieces (escaped): kept whole where it stays put until the end of the scan.
            m_key.append(s.data(), s.size());
            key = m_escapedKeys.emplace_back(std::move(m_key));
            m_key.clear();
            m_keyBegun = false;
        } else {
            begin(s);
            m_keyBegun = false;
        }
        std::size_t& objectOffset = m_offsets[m_open.back()];
        if (objectOffset == UNKNOWN)
            objectOffset = m_keyOffset;
        std::size_t const start = m_keyStart.back();
        if (m_keys.size() - start < LINEAR_KEYS) {
            for (std::size_t i = start; i < m_keys.size(); ++i) {
                if (m_keys[i] == key) {
                    duplicate(key, m_keyOffset);
                    ec = boost::json::error::syntax;
                    return false;
                }
            }
        }
        m_keys.push_back(key);
        m_keyOffsets.push_back(m_keyOffset);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        m_stack.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        m_stack.push_string(s);
        return true;
    }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        m_stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        m_stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view, error_code&) {
        m_stack.push_double(d);
        return true;
    }
    bool on_bool(bool b, error_code&) {
        m_stack.push_bool(b);
        return true;
    }
    bool on_null(error_code&) {
        m_stack.push_null();
        return true;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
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
    std::vector<std::size_t> m_open;  ///< ordinals of the open objects
    /// Keys of the open objects, innermost last: views of the text, or of m_escapedKeys for a
    /// key that had to be unescaped.
    std::vector<std::string_view> m_keys;
    std::vector<std::size_t> m_keyOffsets;
    std::vector<std::size_t> m_keyStart;
    std::deque<std::string> m_escapedKeys;  ///< a deque: its strings never move
    std::string m_key;                      ///< the pieces of an escaped key so far
    bool m_keyBegun = false;
    std::size_t m_keyOffset = UNKNOWN;
    boost::json::value_stack m_stack;
};

}  // namespace

JsonScanResult scanJson(std::string_view text, unsigned maxNesting,
                        boost::json::storage_ptr storage, boost::json::value& document) {
    JsonScanResult result;
    boost::json::parse_options options;
    options.max_depth = maxNesting;
    boost::json::basic_parser<Scanner> parser(options, text, result.objectOffsets,
                                              std::move(storage));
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
    document = parser.handler().release();
    result.ok = true;
    return result;
}

}  // namespace okf::zero::io::detail
