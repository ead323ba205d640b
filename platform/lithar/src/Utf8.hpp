// Internal: decoding of one UTF-8 sequence, and the bulk conversions that the public lt::i18n
// functions and the message formatting share.
//
// Well-formed sequences are those of the Unicode standard's table of well-formed UTF-8 byte
// sequences, so overlong forms, surrogate code points and values above U+10FFFF are rejected by
// the ranges of the second byte alone. An ill-formed sequence is reported with the length of its
// maximal well-formed prefix (at least one byte), which is what a lenient decoder replaces by one
// U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lt::i18n::detail {

struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;  ///< Bytes consumed: the whole sequence, or the ill-formed prefix.
    bool valid;
};

inline bool isContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

/// Decodes the sequence that starts at `p` (a non-ASCII lead byte is expected but not required).
inline Utf8Sequence decodeUtf8Sequence(unsigned char const* p, unsigned char const* end) noexcept {
    unsigned char const lead = p[0];
    std::size_t const available = static_cast<std::size_t>(end - p);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    if (lead < 0xC2) {  // a continuation byte, or the lead of an overlong two-byte form
        return {0, 1, false};
    }
    if (lead < 0xE0) {
        if (available < 2 || !isContinuation(p[1])) {
            return {0, 1, false};
        }
        return {(char32_t(lead & 0x1F) << 6) | char32_t(p[1] & 0x3F), 2, true};
    }
    if (lead < 0xF0) {
        unsigned char const low = lead == 0xE0 ? 0xA0 : 0x80;   // E0 80..9F would be overlong
        unsigned char const high = lead == 0xED ? 0x9F : 0xBF;  // ED A0..BF are surrogates
        if (available < 2 || p[1] < low || p[1] > high) {
            return {0, 1, false};
        }
        if (available < 3 || !isContinuation(p[2])) {
            return {0, 2, false};
        }
        return {
            (char32_t(lead & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F), 3,
            true};
    }
    if (lead < 0xF5) {
        unsigned char const low = lead == 0xF0 ? 0x90 : 0x80;   // F0 80..8F would be overlong
        unsigned char const high = lead == 0xF4 ? 0x8F : 0xBF;  // F4 90.. is above U+10FFFF
        if (available < 2 || p[1] < low || p[1] > high) {
            return {0, 1, false};
        }
        if (available < 3 || !isContinuation(p[2])) {
            return {0, 2, false};
        }
        if (available < 4 || !isContinuation(p[3])) {
            return {0, 3, false};
        }
        return {(char32_t(lead & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                    (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F),
                4, true};
    }
    return {0, 1, false};  // F5..FF start nothing
}

/// Length of the run of ASCII bytes at the start of [p, end), eight bytes at a time.
std::size_t asciiPrefix(unsigned char const* p, unsigned char const* end) noexcept;

/// UTF-8 to UTF-16. Strict: raises "InvalidEncoding" with the byte offset of the first
/// ill-formed sequence; otherwise each ill-formed sequence becomes U+FFFD.
std::u16string decodeUtf8(char const* data, std::size_t size, bool strict);

/// UTF-16 to UTF-8. Strict: raises "InvalidEncoding" with the code-unit offset of the first
/// unpaired surrogate; otherwise each unpaired surrogate becomes U+FFFD.
std::string encodeUtf8(char16_t const* data, std::size_t size, bool strict);

[[noreturn]] void throwInvalidEncoding(std::size_t offset);
[[noreturn]] void throwUnsupportedEncoding(std::string const& encoding);

}  // namespace lt::i18n::detail
