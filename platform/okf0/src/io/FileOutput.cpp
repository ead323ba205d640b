/*
 * Replaces a file as a whole: the data goes to a temporary file in the same directory, which is
 * renamed over the target at the end. The constructor settles the real path and permissions and
 * creates the temporary file, write appends to it, and finish must be called for the target to
 * change. Any failure on the way, or destruction without finish, removes the temporary file and
 * leaves the target as it was.
 */
#include "FileOutput.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.hpp"
#include "Utf.hpp"
#include "okf/zero/testing/FaultInjection.hpp"

namespace okf::zero::io::detail {

namespace {

/// The process's umask, read without changing it (umask(2) sets as it reads, which would race
/// with other threads creating files).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    // Used when the status file cannot be read or has no such line.
    return 022;
}

std::string directoryOf(std::string const& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FileOutput::FileOutput(std::u16string fileName, std::shared_ptr<LogSpan> span)
    : m_fileName(std::move(fileName)), m_span(std::move(span)) {
    if (m_fileName.empty())
        raiseFileError(m_fileName, "no file name");
    // The system would read the name only up to a NUL, and replace another file.
    if (m_fileName.find(u'\0') != std::u16string::npos)
        raiseFileErrno(m_fileName, "cannot create a temporary file beside it", ENOENT);
    m_path = toUtf8(m_fileName);

    struct stat st;
    // A rename over a symbolic link would replace the link itself, so the path is resolved to the
    // file it points to.
    if (::lstat(m_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(m_path.c_str(), resolved) != nullptr)
            m_path = resolved;
    }
    // An existing file keeps its permission bits; a new one gets the usual ones, for example 0666
    // with umask 022 gives 0644.
    if (::stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        m_mode = st.st_mode & 07777;
    } else {
        m_mode = 0666 & ~currentUmask();
    }

    // The temporary file sits in the target's directory because rename cannot cross file systems.
    m_tempPath = directoryOf(m_path) + "/." + baseNameOf(m_path) + ".tmpXXXXXX";
    m_fd = testing::faultDue(testing::FaultSite::FILE_CREATE)
               ? (errno = EIO, -1)
               : ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        int const error = errno;
        m_tempPath.clear();
        raiseFileErrno(m_fileName, "cannot create a temporary file beside it", error);
    }
}

FileOutput::~FileOutput() {
    if (!m_finished)
        discard();
}

// Can run more than once, as fail calls it and the destructor calls it again; the reset members
// make the second run do nothing.
void FileOutput::discard() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

// The error arrives as a value because the close and unlink in discard may change errno.
void FileOutput::fail(char const* what, int error) {
    m_failed = true;
    discard();
    raiseFileErrno(m_fileName, what, error);
}

void FileOutput::write(char const* data, std::size_t size) {
    if (m_failed || m_finished)
        raiseFileError(m_fileName, "the output is closed");
    while (size != 0) {
        ssize_t n = testing::faultDue(testing::FaultSite::FILE_WRITE) ? (errno = EIO, -1)
                                                                      : ::write(m_fd, data, size);
        if (n < 0) {
            // Interrupted before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            fail("cannot write", errno);
        }
        // The system may accept only part of the data; the loop goes on with the rest.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void FileOutput::finish() {
    // A second call after success does nothing, whereas a call after a failure raises.
    if (m_finished)
        return;
    if (m_failed)
        raiseFileError(m_fileName, "the output is closed");
    // mkostemp creates the file readable and writable by its owner only, so the intended mode is
    // set here.
    if (::fchmod(m_fd, m_mode) != 0)
        fail("cannot set permissions", errno);
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    if (::fsync(m_fd) != 0)
        fail("cannot flush to disk", errno);
    // Everything that can fail comes before the rename: once the file is replaced, the write
    // has succeeded and must not report otherwise.
    std::string const directory = directoryOf(m_path);
    int const fd = m_fd;
    // Given up before close, so that discard does not close the same descriptor number again if
    // close reports an error.
    m_fd = -1;
    if (::close(fd) != 0)
        fail("cannot close", errno);
    if (testing::faultDue(testing::FaultSite::FILE_RENAME)
            ? (errno = EIO, true)
            : ::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        fail("cannot replace the file", errno);
    }
    // The temporary name no longer exists, so there is nothing left to unlink.
    m_tempPath.clear();
    m_finished = true;
    // Make the rename itself durable; a file system that cannot sync directories has already
    // made it as durable as it can.
    int const dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

}  // namespace okf::zero::io::detail
