// The file output: replaces its file atomically.
//
// The bytes go to a temporary file made beside the target (same directory, so that the final
// rename stays on one file system). `finish` gives it the target's permissions (or those of a
// new file under the process's umask), flushes it to disk, renames it over the target and
// flushes the directory. Until the rename the target is untouched; any failure removes the
// temporary and raises "FileError" with the file name and the reason (so does a name holding
// U+0000, which names no file). An output destroyed without `finish` removes its temporary. A
// symbolic link as target is followed: the file it names is replaced, the link stays.
#pragma once

#include <memory>
#include <string>

#include "okf/zero/io/IO.hpp"

namespace okf::zero::io::detail {

class FileOutput final : public Output {
public:
    /// Creates the temporary file; raises "FileError" when it cannot.
    FileOutput(std::u16string fileName, std::shared_ptr<LogSpan> span);
    ~FileOutput() override;

    void write(char const* data, std::size_t size) override;
    void finish() override;

private:
    [[noreturn]] void fail(char const* what, int error);
    void discard() noexcept;

    std::u16string m_fileName;
    std::string m_path;      ///< the file to replace (UTF-8, links followed)
    std::string m_tempPath;  ///< the temporary beside it
    unsigned m_mode = 0644;  ///< permissions for the result
    int m_fd = -1;
    bool m_finished = false;
    bool m_failed = false;
    std::shared_ptr<LogSpan> m_span;  ///< lives as long as the output
};

}  // namespace okf::zero::io::detail
