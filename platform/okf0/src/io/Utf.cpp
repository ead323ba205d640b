#include "Utf.hpp"

#include <cstdint>
#include <cstring>

#include "lt/I18n.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero::io::detail {

void appendUtf16(std::u16string& out, std::string_view utf8) {
    auto const* p = reinterpret_cast<unsigned char const*>(utf8.data());
    auto const* end = p + utf8.size();
    std::size_t const start = out.size();
    out.resize(start + utf8.size());  // never more units than bytes
    char16_t* o = out.data() + start;
    while (p != end) {
        unsigned c = *p;
        if (c < 0x80) {
            *o++ = static_cast<char16_t>(c);
            ++p;
        } else if (c < 0xE0 && end - p >= 2) {
            *o++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0 && end - p >= 3) {
            *o++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (end - p >= 4) {
            std::uint32_t cp =
                ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            p += 4;
        } else {
            // Truncated sequence: cannot happen on validated input; keep the data visible.
            *o++ = u'\uFFFD';
            ++p;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

void raiseInvalidUtf16(std::u16string_view text) {
    (void)lt::i18n::to_string(std::u16string(text));
    // The support library accepted what this layer refuses: still an error.
    reportException(messages::InvalidValue());
}

namespace {

/// Narrows the ASCII prefix of `text` into `out`; returns its length. Blocks of units are
/// tested as words and narrowed through a local array, which the compiler turns into vector
/// code: documents of this framework are long and almost all ASCII.
std::size_t narrowAscii(std::u16string_view text, char* out) noexcept {
    constexpr std::size_t BLOCK = 16;
    constexpr std::uint64_t NOT_ASCII = 0xFF80FF80FF80FF80ull;  // in any of a word's 4 units
    char16_t const* const in = text.data();
    std::size_t const n = text.size();
    std::size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK) {
        std::uint64_t words[BLOCK / 4];
        std::memcpy(words, in + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & NOT_ASCII) != 0)
            break;
        char narrow[BLOCK];
        for (std::size_t k = 0; k < BLOCK; ++k)
            narrow[k] = static_cast<char>(in[i + k]);
        std::memcpy(out + i, narrow, BLOCK);
    }
    for (; i < n && in[i] < 0x80; ++i)
        out[i] = static_cast<char>(in[i]);
    return i;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out(text.size(), '\0');
    std::size_t const ascii = narrowAscii(text, out.data());
    if (ascii == text.size())
        return out;
    // The rest in two tight passes, the length and then the bytes through a local pointer: a
    // push_back per byte costs several times the conversion itself on long texts (documents).
    std::size_t length = ascii;
    for (char16_t const unit : text.substr(ascii)) {
        if (unit < 0x80)
            length += 1;
        else if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF))
            length += 2;  // each half of a surrogate pair: four bytes for the pair
        else
            length += 3;
    }
    out.resize(length);
    char* o = out.data() + ascii;
    for (std::size_t i = ascii; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c > 0xDBFF || i + 1 == text.size() || text[i + 1] < 0xDC00 ||
                text[i + 1] > 0xDFFF) {
                raiseInvalidUtf16(text);
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::size_t findInvalidByte(char const* data, std::size_t size, bool xmlCharsOnly) noexcept {
    auto const* s = reinterpret_cast<unsigned char const*>(data);
    std::size_t i = 0;
    while (i < size) {
        unsigned c = s[i];
        if (c < 0x80) {
            if (xmlCharsOnly && !isXmlChar(c))
                return i;
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t min;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            min = 0x10000;
        } else {
            return i;
        }
        if (size - i < len)
            return i;
        std::uint32_t cp = c & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        if (xmlCharsOnly && !isXmlChar(cp))
            return i;
        i += len;
    }
    return size;
}

std::string_view quoteSlice(std::string_view text, std::size_t maxBytes) noexcept {
    if (text.size() <= maxBytes)
        return text;
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

}  // namespace okf::zero::io::detail
