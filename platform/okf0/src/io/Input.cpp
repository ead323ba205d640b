#include "Input.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.hpp"
#include "Utf.hpp"
#include "lt/I18n.hpp"

namespace okf::zero::io::detail {

namespace {

/// Closes a descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

/// True when `text` holds a C0 control other than tab, line feed and carriage return.
bool hasForbiddenControl(std::string_view text) noexcept {
    char const* p = text.data();
    char const* const end = p + text.size();
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    constexpr std::uint64_t HIGH = 0x8080808080808080ull;
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // Some byte below 0x20 (the usual zero-byte test shifted by 0x20): look closer.
        if (((w - 0x20 * ONES) & ~w & HIGH) != 0) {
            for (int i = 0; i < 8; ++i) {
                auto c = static_cast<unsigned char>(p[i]);
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    return true;
            }
        }
        p += 8;
    }
    for (; p != end; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return true;
    }
    return false;
}

/// True when `text` (well-formed UTF-8) holds U+FFFE or U+FFFF (EF BF BE, EF BF BF).
bool hasNonCharacter(std::string_view text) noexcept {
    char const* p = text.data();
    char const* const end = p + text.size();
    while (end - p >= 3) {
        p = static_cast<char const*>(std::memchr(p, '\xEF', static_cast<std::size_t>(end - p - 2)));
        if (p == nullptr)
            return false;
        if (p[1] == '\xBF' && (p[2] == '\xBE' || p[2] == '\xBF'))
            return true;
        ++p;
    }
    return false;
}

/// The bytes of `w` (each below 0x80) that equal `c` (below 0x80), as their high bits.
constexpr std::uint64_t bytesEqual(std::uint64_t w, unsigned char c) noexcept {
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    std::uint64_t const z = w ^ (c * ONES);
    return ~((z + 0x7F * ONES) | z) & (0x80 * ONES);
}

#if defined(__SSE2__)
/// Where the leading run of plain bytes of `[p, end)` ends, to within a block of 32: bytes from
/// 0x20 to 0x7F, and tab, line feed and carriage return unless `xmlCharsOnly` (XML allows no
/// other C0 control). Signed, every byte outside that range is below 0x20, so a block without
/// white space is told clean by one comparison per 16 bytes; the rest look closer.
char const* skipPlainBlocks(char const* p, char const* const end, bool xmlCharsOnly) noexcept {
    __m128i const space = _mm_set1_epi8(0x20);
    __m128i const tab = _mm_set1_epi8('\t');
    __m128i const lineFeed = _mm_set1_epi8('\n');
    __m128i const carriageReturn = _mm_set1_epi8('\r');
    auto suspects = [&](__m128i v) {
        return _mm_cmpgt_epi8(space, v);
    };
    auto bad = [&](__m128i v) {
        __m128i const allowed =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lineFeed)),
                         _mm_cmpeq_epi8(v, carriageReturn));
        return _mm_andnot_si128(allowed, suspects(v));
    };
    while (end - p >= 32) {
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16));
        if (_mm_movemask_epi8(_mm_or_si128(suspects(a), suspects(b))) != 0) {
            __m128i const high = _mm_or_si128(a, b);  // sign bits: bytes from 0x80
            if (!xmlCharsOnly ? _mm_movemask_epi8(high) != 0
                              : _mm_movemask_epi8(_mm_or_si128(bad(a), bad(b))) != 0) {
                break;
            }
        }
        p += 32;
    }
    return p;
}
#endif

/// The length of the leading run of `text` that is plain ASCII and, when `xmlCharsOnly`, free
/// of the C0 controls that XML forbids: most documents are that run whole, and one pass of
/// vector or word arithmetic tells so where the full checks take three.
std::size_t plainPrefix(std::string_view text, bool xmlCharsOnly) noexcept {
    char const* const begin = text.data();
    char const* p = begin;
    char const* const end = p + text.size();
#if defined(__SSE2__)
    p = skipPlainBlocks(p, end, xmlCharsOnly);
#endif
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    constexpr std::uint64_t HIGH = 0x80 * ONES;
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if ((w & HIGH) != 0)
            break;
        if (xmlCharsOnly) {
            // Bytes below 0x20 (no carry crosses a byte: each is below 0x80), less the white
            // space that XML allows.
            std::uint64_t const control = ~(w + 0x60 * ONES) & HIGH;
            if (control != 0 &&
                (control & ~(bytesEqual(w, '\t') | bytesEqual(w, '\n') | bytesEqual(w, '\r'))) != 0)
                break;
        }
        p += 8;
    }
    for (; p != end; ++p) {
        auto const c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || (xmlCharsOnly && c < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            break;
    }
    return static_cast<std::size_t>(p - begin);
}

}  // namespace

Bytes readFile(std::u16string const& path) {
    if (path.empty())
        raiseFileError(path, "no file name");
    // The system would read the name only up to a NUL, and open another file.
    if (path.find(u'\0') != std::u16string::npos)
        raiseFileErrno(path, "cannot open", ENOENT);
    std::string const native = toUtf8(path);
    Descriptor file{::open(native.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        raiseFileErrno(path, "cannot open", errno);
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        raiseFileErrno(path, "cannot read", errno);
    if (S_ISDIR(st.st_mode))
        raiseFileErrno(path, "cannot read", EISDIR);
    Bytes content;
    // A regular file is read straight into the result, the rest (a file that grows meanwhile,
    // a pipe) through a chunk.
    std::size_t got = 0;
    if (S_ISREG(st.st_mode)) {
        content.reserve(static_cast<std::size_t>(st.st_size) + 1);  // room for a terminator
        content.resize(static_cast<std::size_t>(st.st_size));
        while (got < content.size()) {
            ssize_t n = ::read(file.fd, content.data() + got, content.size() - got);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                raiseFileErrno(path, "cannot read", errno);
            }
            got += static_cast<std::size_t>(n);
        }
        content.resize(got);
    }
    char chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raiseFileErrno(path, "cannot read", errno);
        }
        content.insert(content.end(), chunk, chunk + n);
    }
    return content;
}

std::size_t findBadByte(std::string_view whole, bool xmlCharsOnly) noexcept {
    // The plain run ends on a character boundary: the rest is checked on its own.
    std::size_t const plain = plainPrefix(whole, xmlCharsOnly);
    if (plain == whole.size())
        return std::string_view::npos;
    std::string_view const text = whole.substr(plain);
    bool const fine = lt::i18n::is_valid_utf8(text.data(), text.size()) &&
                      !(xmlCharsOnly && (hasForbiddenControl(text) || hasNonCharacter(text)));
    if (fine)
        return std::string_view::npos;
    std::size_t const at = findInvalidByte(text.data(), text.size(), xmlCharsOnly);
    return plain + (at < text.size() ? at : 0);
}

}  // namespace okf::zero::io::detail
