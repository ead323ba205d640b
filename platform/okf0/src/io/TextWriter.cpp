#include "TextWriter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "Utf.hpp"

namespace okf::zero::io::detail {

namespace {

/// Escape texts of the ASCII characters, per format; null: the character stands for itself;
/// NOT_WRITABLE: the format cannot carry it.
constexpr char NOT_WRITABLE[] = "";

struct EscapeTables {
    char const* xml[128] = {};
    char const* json[128] = {};
    char storage[2][32][8] = {};

    EscapeTables() {
        for (int c = 0; c < 32; ++c) {
            std::snprintf(storage[0][c], sizeof storage[0][c], "&#%d;", c);
            std::snprintf(storage[1][c], sizeof storage[1][c], "\\u%04x", c);
            bool const lineCharacter = c == '\t' || c == '\n' || c == '\r';
            xml[c] = lineCharacter ? storage[0][c] : NOT_WRITABLE;
            json[c] = storage[1][c];
        }
        xml[static_cast<unsigned char>('&')] = "&amp;";
        xml[static_cast<unsigned char>('<')] = "&lt;";
        xml[static_cast<unsigned char>('>')] = "&gt;";
        xml[static_cast<unsigned char>('"')] = "&quot;";
        json[static_cast<unsigned char>('"')] = "\\\"";
        json[static_cast<unsigned char>('\\')] = "\\\\";
        json[static_cast<unsigned char>('\n')] = "\\n";
        json[static_cast<unsigned char>('\r')] = "\\r";
        json[static_cast<unsigned char>('\t')] = "\\t";
        json[static_cast<unsigned char>('\b')] = "\\b";
        json[static_cast<unsigned char>('\f')] = "\\f";
    }
};

EscapeTables const& tables() {
    static EscapeTables const t;
    return t;
}

/// Whether the UTF-8 text at `at` starts U+FFFE or U+FFFF (EF BF BE, EF BF BF).
bool startsNonCharacter(std::string_view text, std::size_t at) noexcept {
    return text.size() - at >= 3 && text[at] == '\xEF' && text[at + 1] == '\xBF' &&
           (text[at + 2] == '\xBE' || text[at + 2] == '\xBF');
}

char const* const* tableFor(Escape escape) {
    return escape == Escape::XML ? tables().xml : tables().json;
}

/// Copies the `n` units of `text` to `out`, narrowed to bytes, and tells whether every unit is
/// ASCII that stands for itself in `escape`'s format; when one is not, the bytes written are not
/// the text and the caller does not take them. Checked and copied in one pass of comparisons
/// only (no table), which the compiler runs over many units at a time.
template <class Unit>
bool copyPlain(Unit const* text, std::size_t n, char* out, Escape escape) noexcept {
    using U = std::make_unsigned_t<Unit>;
    U special = 0;
    if (escape == Escape::XML) {
        for (std::size_t i = 0; i < n; ++i) {
            U const c = static_cast<U>(text[i]);
            out[i] = static_cast<char>(c);
            special |= static_cast<U>(static_cast<U>(c - 0x20u) > 0x5Fu) |
                       static_cast<U>(c == '&') | static_cast<U>(c == '<') |
                       static_cast<U>(c == '>') | static_cast<U>(c == '"');
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            U const c = static_cast<U>(text[i]);
            out[i] = static_cast<char>(c);
            special |= static_cast<U>(static_cast<U>(c - 0x20u) > 0x5Fu) |
                       static_cast<U>(c == '"') | static_cast<U>(c == '\\');
        }
    }
    return special == 0;
}

}  // namespace

std::string escapedText(std::string_view text, Escape escape) {
    char const* const* table = tableFor(escape);
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up belong to multi-byte characters and lie beyond the 128 table entries,
        // so they are copied unchanged.
        if (c < 0x80 && table[c])
            out += table[c];
        else
            out += ch;
    }
    return out;
}

TextWriter::TextWriter(Output& output)
    : m_output(output),
      m_buffer(std::make_unique<char[]>(CAPACITY)),
      m_pos(m_buffer.get()),
      m_end(m_buffer.get() + CAPACITY) {
}

void TextWriter::drain() {
    std::size_t const n = static_cast<std::size_t>(m_pos - m_buffer.get());
    // The position is reset before the write, so if the output throws, a later drain does not send
    // the same bytes again.
    m_pos = m_buffer.get();
    if (n != 0)
        m_output.write(m_buffer.get(), n);
}

void TextWriter::flush() {
    drain();
}

void TextWriter::putLong(std::string_view s) {
    while (!s.empty()) {
        // Drains only when the buffer is full, so each pass copies at least one byte. From an
        // empty buffer, 100000 bytes are stored as 65536, then a drain, then 34464.
        room(1);
        std::size_t n = std::min(s.size(), static_cast<std::size_t>(m_end - m_pos));
        std::memcpy(m_pos, s.data(), n);
        m_pos += n;
        s.remove_prefix(n);
    }
}

void TextWriter::indent(std::size_t depth) {
    std::size_t const n = 2 * depth;  // depth is bounded by the walk: far below CAPACITY
    room(n);
    std::memset(m_pos, ' ', n);
    m_pos += n;
}

void TextWriter::putAscii(unsigned char c, char const* const* table) {
    if (char const* e = table[c]) {
        while (*e)
            *m_pos++ = *e++;
    } else {
        *m_pos++ = static_cast<char>(c);
    }
}

std::size_t TextWriter::escaped(std::string_view text, Escape escape) {
    // Most texts (names, identifiers, numbers) need no escape at all: copied while checked.
    if (text.size() <= CAPACITY) {
        room(text.size());
        if (copyPlain(text.data(), text.size(), m_pos, escape)) {
            m_pos += text.size();
            return WRITTEN;
        }
    }
    char const* const* table = tableFor(escape);
    bool const xml = escape == Escape::XML;
    std::size_t i = 0;
    while (i < text.size()) {
        // The run of bytes that stand for themselves goes in one copy.
        std::size_t run = i;
        while (run < text.size()) {
            auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x80 ? table[c] != nullptr : xml && c == 0xEF && startsNonCharacter(text, run))
                break;
            ++run;
        }
        put(text.substr(i, run - i));
        if (run == text.size())
            break;
        auto const c = static_cast<unsigned char>(text[run]);
        if (c >= 0x80 || table[c] == NOT_WRITABLE)
            return run;
        room(8);
        putAscii(c, table);
        i = run + 1;
    }
    return WRITTEN;
}

std::size_t TextWriter::escaped(std::u16string_view text, Escape escape) {
    std::size_t const n = text.size();
    // The common text, plain ASCII with nothing to escape, is narrowed while checked.
    if (n <= CAPACITY) {
        room(n);
        if (copyPlain(text.data(), n, m_pos, escape)) {
            m_pos += n;
            return WRITTEN;
        }
    }
    char const* const* table = tableFor(escape);
    for (std::size_t i = 0; i < n; ++i) {
        room(8);
        std::uint32_t c = text[i];
        if (c < 0x80) {
            if (table[c]) {
                if (table[c] == NOT_WRITABLE)
                    return i;
                putAscii(static_cast<unsigned char>(c), table);
                continue;
            }
            // A run of plain ASCII, as far as the buffer has room.
            std::size_t const limit = std::min(n, i + static_cast<std::size_t>(m_end - m_pos));
            // Through a local pointer: stores through m_pos would reload it on every character.
            char* out = m_pos;
            *out++ = static_cast<char>(c);
            while (i + 1 < limit) {
                char16_t const next = text[i + 1];
                if (next >= 0x80 || table[next])
                    break;
                *out++ = static_cast<char>(next);
                ++i;
            }
            m_pos = out;
            continue;
        }
        if (c < 0x800) {
            *m_pos++ = static_cast<char>(0xC0 | (c >> 6));
            *m_pos++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xFFFE && escape == Escape::XML)
            return i;
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c > 0xDBFF || i + 1 == n || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                raiseInvalidUtf16(text);
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
            *m_pos++ = static_cast<char>(0xF0 | (c >> 18));
            *m_pos++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        } else {
            *m_pos++ = static_cast<char>(0xE0 | (c >> 12));
        }
        *m_pos++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *m_pos++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return WRITTEN;
}

}  // namespace okf::zero::io::detail
