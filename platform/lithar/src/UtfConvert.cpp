// UTF-8 <-> UTF-16 conversion. These run on every string of a restored file, so each converts
// in place into a buffer sized once for the worst case: no allocation per character, and runs
// of ASCII (the usual content of model files) are copied without decoding.
#include "lt/I18n.hpp"

#include <cstring>

#include "Utf8.hpp"

namespace lt::i18n {

namespace detail {

namespace {

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;
constexpr char16_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(char16_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::size_t asciiPrefix(unsigned char const* p, unsigned char const* end) noexcept {
    unsigned char const* const begin = p;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if ((word & HIGH_BITS) != 0) {
            break;
        }
        p += 8;
    }
    while (p != end && *p < 0x80) {
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
}

std::u16string decodeUtf8(char const* data, std::size_t size, bool strict) {
    auto const* const begin = reinterpret_cast<unsigned char const*>(data);
    auto const* const end = begin + size;
    auto const* p = begin;

    // Never more UTF-16 units than UTF-8 bytes.
    std::u16string result(size, u'\0');
    char16_t* out = result.data();
    while (p != end) {
        std::size_t const ascii = asciiPrefix(p, end);
        for (std::size_t i = 0; i < ascii; ++i) {
            out[i] = p[i];
        }
        out += ascii;
        p += ascii;
        if (p == end) {
            break;
        }
        Utf8Sequence const sequence = decodeUtf8Sequence(p, end);
        if (!sequence.valid) {
            if (strict) {
                throwInvalidEncoding(static_cast<std::size_t>(p - begin));
            }
            *out++ = REPLACEMENT;
        } else if (sequence.codePoint < 0x10000) {
            *out++ = static_cast<char16_t>(sequence.codePoint);
        } else {
            char32_t const offset = sequence.codePoint - 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (offset >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
        p += sequence.length;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

std::string encodeUtf8(char16_t const* data, std::size_t size, bool strict) {
    // First pass: validate and measure, so that the result is allocated once at its exact size.
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        char16_t const unit = data[i];
        if (unit < 0x80) {
            length += 1;
        } else if (unit < 0x800) {
            length += 2;
        } else if (isHighSurrogate(unit) && i + 1 < size && isLowSurrogate(data[i + 1])) {
            length += 4;
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            if (strict) {
                throwInvalidEncoding(i);
            }
            length += 3;  // U+FFFD
        } else {
            length += 3;
        }
    }

    std::string result(length, '\0');
    char* out = result.data();
    if (length == size) {  // all ASCII
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = static_cast<char>(data[i]);
        }
        return result;
    }
    for (std::size_t i = 0; i < size; ++i) {
        char32_t code = data[i];
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            continue;
        }
        if (isHighSurrogate(data[i]) && i + 1 < size && isLowSurrogate(data[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (char32_t(data[i + 1]) - 0xDC00);
            ++i;
        } else if (isHighSurrogate(data[i]) || isLowSurrogate(data[i])) {
            code = REPLACEMENT;
        }
        if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return result;
}

}  // namespace detail

std::string to_string(std::u16string const& text) {
    return detail::encodeUtf8(text.data(), text.size(), true);
}

std::u16string to_ustring(std::string const& text) {
    return detail::decodeUtf8(text.data(), text.size(), true);
}

bool is_valid_utf8(char const* data, std::size_t size) noexcept {
    auto const* p = reinterpret_cast<unsigned char const*>(data);
    auto const* const end = p + size;
    while (p != end) {
        p += detail::asciiPrefix(p, end);
        if (p == end) {
            break;
        }
        detail::Utf8Sequence const sequence = detail::decodeUtf8Sequence(p, end);
        if (!sequence.valid) {
            return false;
        }
        p += sequence.length;
    }
    return true;
}

}  // namespace lt::i18n
