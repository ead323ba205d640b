// How the baselines' saves write a file: the way the library's own saves do it (a temporary file
// beside the target, flushed to disk, renamed over the target, the directory flushed after), so
// that a save case compares the writers and not a crash-safe save with a plain one.
//
// Raises std::runtime_error when any step fails; the temporary file is removed then.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

class CrashSafeFile {
public:
    explicit CrashSafeFile(std::string path);
    ~CrashSafeFile();
    CrashSafeFile(CrashSafeFile const&) = delete;
    CrashSafeFile& operator=(CrashSafeFile const&) = delete;

    void write(char const* data, std::size_t size);
    /// Flushes the temporary file, renames it over the target and flushes the directory.
    void commit();

private:
    [[noreturn]] void fail(char const* what);

    std::string m_path;
    std::string m_tempPath;
    int m_fd = -1;
};

}  // namespace bench
