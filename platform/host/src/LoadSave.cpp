/*
 * Looks up the load/save object of a diagram and copies one stored part of that diagram into a
 * fresh file on disk. Extraction finds the part's bytes, builds a file name from a shared counter
 * plus the cleaned diagram and part names, writes the file in the private temporary directory and
 * returns its path. Failures to create, write or close the file go through one error helper.
 */
#include "host/LoadSave.hpp"

#include "host/TempDirectory.hpp"

#include "Catalog.hpp"

#include "lt/I18n.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Atomic, so extractions on different threads draw different numbers.
std::atomic<unsigned long> m_extractionCount{0};

// Names beyond this are cut: the sequence number already makes each file unique.
constexpr std::size_t MAX_NAME_PART = 80;

// A text of 100 characters loses its first 20. Callers pass cleaned ASCII text, so the cut cannot
// split a multi-byte character.
std::string cut(std::string text) {
    if (text.size() > MAX_NAME_PART) {
        text.erase(0, text.size() - MAX_NAME_PART);  // keep the end, where the extension is
    }
    return text;
}

[[noreturn]] void failExtract(std::u16string const& part, std::string const& path, int error) {
    host::impl::fail("host:loadsave", "CannotExtractPart", part, path,
                     std::string(std::strerror(error)));
}

void writeNewFile(std::string const& path, std::string const& bytes, std::u16string const& part) {
    // O_EXCL and O_NOFOLLOW: never write through something planted in the directory.
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        failExtract(part, path, errno);
    }
    std::size_t written = 0;
    // A write may take only part of the bytes, so the loop resumes at the first unwritten one.
    while (written < bytes.size()) {
        ssize_t const n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, because close and unlink can overwrite errno.
            int const error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            failExtract(part, path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        int const error = errno;
        ::unlink(path.c_str());
        failExtract(part, path, error);
    }
}

}  // namespace

bvBlockDiagramLoadSave* bvBlockDiagramLoadSave::get(BVRootBD const* diagram) {
    if (diagram == nullptr) {
        host::impl::fail("host:blockdiagram", "NullBlockDiagram");
    }
    return diagram->loadSave();
}

std::u16string bvBlockDiagramLoadSave::extractPart(bvsPartName const& partName) const {
    std::string const* bytes = m_diagram->findPart(partName.str());
    if (bytes == nullptr) {
        return {};
    }
    // Part "/a/b.xml" of diagram "m", extracted first, becomes "1-m-_a_b.xml"; extracting it again
    // makes a second file, starting with "2-".
    std::string const name = std::to_string(++m_extractionCount) + "-" +
                             cut(host::safeFileNamePart(m_diagram->name())) + "-" +
                             cut(host::safeFileNamePart(partName.str()));
    std::string const path = host::privateTempDirectory() + "/" + name;
    writeNewFile(path, *bytes, partName.str());
    return lt::i18n::to_ustring(path);
}
