// The serializers' buffered writer: bytes are collected in a fixed buffer and handed to the
// Output in large blocks, and text is escaped for its format while it is converted from UTF-16,
// in one pass.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "okf/zero/io/IO.hpp"

namespace okf::zero::io::detail {

enum class Escape {
    XML,  ///< & < > " as entities; tab, line feed and carriage return as character references
          ///< (so that every element stays on one line). XML has no form, raw or by reference,
          ///< for the other C0 controls, U+FFFE and U+FFFF: such a character is not written.
    JSON  ///< " \ and controls as JSON escapes; every character can be written
};

/// `text` (UTF-8) escaped for `escape`, as `TextWriter::escaped` writes it: for names that are
/// written many times and escaped once (metamodel names, which hold no control characters).
std::string escapedText(std::string_view text, Escape escape);

class TextWriter {
public:
    explicit TextWriter(Output& output);
    TextWriter(TextWriter const&) = delete;
    TextWriter& operator=(TextWriter const&) = delete;

    void put(char c) {
        if (m_pos == m_end)
            drain();
        *m_pos++ = c;
    }
    void put(std::string_view s) {
        if (static_cast<std::size_t>(m_end - m_pos) >= s.size()) {
            // One copy: a byte loop through the member pointer stores it back on every byte.
            std::memcpy(m_pos, s.data(), s.size());
            m_pos += s.size();
        } else {
            putLong(s);
        }
    }
    void indent(std::size_t depth);
    /// Room for `n` bytes (at most CAPACITY) at the returned position, for the caller to fill
    /// in place; `advance(n)` then takes them.
    char* claim(std::size_t n) {
        room(n);
        return m_pos;
    }
    void advance(std::size_t n) noexcept { m_pos += n; }
    static constexpr std::size_t CAPACITY = 1 << 16;
    /// Returned by `escaped` when the whole text was written.
    static constexpr std::size_t WRITTEN = std::size_t(-1);
    /// `text` (UTF-8) escaped for `escape`. Returns WRITTEN, or the offset of the first
    /// character that `escape` cannot carry; the text before it may have been written.
    std::size_t escaped(std::string_view text, Escape escape);
    /// `text` converted to UTF-8 and escaped, returning as the other form does (the offset in
    /// code units); an unpaired surrogate raises "InvalidEncoding".
    std::size_t escaped(std::u16string_view text, Escape escape);
    /// Hands everything buffered to the output.
    void flush();

private:
    void drain();
    void room(std::size_t n) {
        if (static_cast<std::size_t>(m_end - m_pos) < n)
            drain();
    }
    void putLong(std::string_view s);
    void putAscii(unsigned char c, char const* const* table);

    Output& m_output;
    std::unique_ptr<char[]> m_buffer;
    char* m_pos;
    char* m_end;
};

}  // namespace okf::zero::io::detail
