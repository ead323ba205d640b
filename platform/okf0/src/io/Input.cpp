#include "Input.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>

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

}  // namespace

std::string readFile(std::u16string const& path) {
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
    std::string content;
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
        content.append(chunk, static_cast<std::size_t>(n));
    }
    return content;
}

std::size_t findBadByte(std::string_view text, bool xmlCharsOnly) noexcept {
    bool const fine = lt::i18n::is_valid_utf8(text.data(), text.size()) &&
                      !(xmlCharsOnly && (hasForbiddenControl(text) || hasNonCharacter(text)));
    if (fine)
        return std::string_view::npos;
    std::size_t const at = findInvalidByte(text.data(), text.size(), xmlCharsOnly);
    return at < text.size() ? at : 0;
}

}  // namespace okf::zero::io::detail
