/*
 * Writes to a temporary file and moves it over the target once it is complete. The constructor
 * creates the file, write appends to it, and commit is called once at the end. Two members tell
 * the destructor what is left to undo: a descriptor of 0 or more is still open, and a non-empty
 * temporary path still has a file to delete. An object destroyed before commit therefore leaves
 * the target as it was.
 */
#include "CrashSafeFile.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace {

std::string directoryOf(std::string const& path) {
    std::size_t const slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

CrashSafeFile::CrashSafeFile(std::string path)
    : m_path(std::move(path)), m_tempPath(m_path + ".tmpXXXXXX") {
    // Replaces the X's in m_tempPath in place, so the member then holds the real name.
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_tempPath.clear();
        fail("cannot create a temporary file");
    }
}

CrashSafeFile::~CrashSafeFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
}

void CrashSafeFile::fail(char const* what) {
    throw std::runtime_error(std::string(what) + " for " + m_path + ": " + std::strerror(errno));
}

void CrashSafeFile::write(char const* data, std::size_t size) {
    while (size != 0) {
        ssize_t const n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write");
        }
        // The system may take fewer bytes than asked, so the loop goes on from the first unwritten
        // byte.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void CrashSafeFile::commit() {
    if (::fsync(m_fd) != 0)
        fail("cannot flush");
    int const fd = m_fd;
    // Cleared before the close, so the destructor does not close the same descriptor again if this
    // close fails.
    m_fd = -1;
    if (::close(fd) != 0)
        fail("cannot close");
    if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0)
        fail("cannot rename");
    // The temporary name is gone after the rename, so the destructor has nothing to delete.
    m_tempPath.clear();
    int const directory = ::open(directoryOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        (void)::fsync(directory);
        ::close(directory);
    }
}

}  // namespace bench
