// UTF-8 / UTF-16 conversions of the io layer, tuned for the many short, mostly ASCII values of a
// model document. Inputs of the UTF-8 side are validated once per document (whole buffer), so the
// per-value decoder trusts its input; the UTF-16 side is checked per value because model strings
// may hold unpaired surrogates, which have no UTF-8 form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace okf::zero::io::detail {

/// Appends the UTF-16 form of `utf8` (well-formed UTF-8) to `out`.
void appendUtf16(std::u16string& out, std::string_view utf8);

/// Makes `out` the UTF-16 form of `utf8` (well-formed UTF-8), in the room it already has.
inline void assignUtf16(std::u16string& out, std::string_view utf8) {
    // Most values are ASCII: they are widened as they are tested, in one pass over the bytes,
    // and only a text that holds another byte is converted again by the general road.
    out.resize(utf8.size());
    char16_t* const o = out.data();
    unsigned char high = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto const c = static_cast<unsigned char>(utf8[i]);
        high |= c;
        o[i] = c;
    }
    if (high >= 0x80) {
        out.clear();
        appendUtf16(out, utf8);
    }
}

/// The UTF-16 form of `utf8` (well-formed UTF-8).
inline std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    assignUtf16(out, utf8);
    return out;
}

/// The UTF-8 form of `text`; an unpaired surrogate raises lithar's "InvalidEncoding".
std::string toUtf8(std::u16string_view text);

/// Raises lithar's "InvalidEncoding" for `text`, which holds an unpaired surrogate.
[[noreturn]] void raiseInvalidUtf16(std::u16string_view text);

/// Whether XML allows the character in a document, raw or by reference: tab, line feed, carriage
/// return, and U+0020 to U+10FFFF except the surrogates, U+FFFE and U+FFFF.
constexpr bool isXmlChar(std::uint32_t c) noexcept {
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    return c < 0xD800 || (c >= 0xE000 && c <= 0x10FFFF && c != 0xFFFE && c != 0xFFFF);
}

/// Offset of the first byte that is not well-formed UTF-8 or, with `xmlCharsOnly`, that starts a
/// character XML does not allow (isXmlChar); `size` when none.
std::size_t findInvalidByte(char const* data, std::size_t size, bool xmlCharsOnly) noexcept;

/// Cuts `text` to at most `maxBytes`, on a character boundary, for quoting in messages.
std::string_view quoteSlice(std::string_view text, std::size_t maxBytes = 60) noexcept;

}  // namespace okf::zero::io::detail
