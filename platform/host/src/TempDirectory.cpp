/*
 * Supplies one private temporary directory per process and turns arbitrary text into file name
 * parts. The directory is created on the first request, under TMPDIR when that is usable and /tmp
 * otherwise, and later requests return the same path. It is removed with its contents at normal
 * process exit.
 */
#include "host/TempDirectory.hpp"

#include "Catalog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

std::string tempBase() {
    char const* base = std::getenv("TMPDIR");
    // Only an absolute TMPDIR counts; a relative one would depend on the current directory.
    if (base != nullptr && base[0] == '/') {
        std::string text(base);
        // "/var/tmp//" becomes "/var/tmp", while a lone "/" is kept.
        while (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        }
        return text;
    }
    return "/tmp";
}

// Owns the directory: made once, removed by the process that made it when statics are destroyed.
class TempDirectory {
public:
    TempDirectory() : m_owner(::getpid()) {
        std::string const base = tempBase();
        std::string pattern = base + "/vantor-host-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated
        // buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) {
            int const error = errno;
            host::impl::fail("host:loadsave", "CannotCreateTempDirectory", base,
                             std::string(std::strerror(error)));
        }
        m_path = buffer.data();
    }

    ~TempDirectory() {
        // A forked child inherits this object; without the check its exit would delete the
        // directory the parent still uses.
        if (::getpid() == m_owner) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    std::string const& path() const noexcept { return m_path; }

private:
    pid_t m_owner;
    std::string m_path;
};

}  // namespace

namespace host {

std::string const& privateTempDirectory() {
    // Initialisation of a function-local static is thread-safe, so concurrent first calls still
    // create one directory.
    static TempDirectory const m_directory;
    return m_directory.path();
}

// Yields one byte per UTF-16 unit: "a b/c" becomes "a_b_c", and a character stored as a surrogate
// pair becomes two underscores. Different texts can give the same result, so callers needing
// distinct files must add something of their own.
std::string safeFileNamePart(std::u16string const& text) {
    std::string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        bool const keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                          (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
        result.push_back(keep ? static_cast<char>(c) : '_');
    }
    return result;
}

}  // namespace host
