// Getting a document's bytes: whole-file reads and the byte checks done before any parsing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace okf::zero::io::detail {

/// The whole content of file `path`; raises "FileError" with the file name and the reason when
/// it cannot be opened or read (a directory included, and a name holding U+0000, which names
/// no file).
std::string readFile(std::u16string const& path);

/// Offset of the first byte that makes `text` unacceptable as a document: not well-formed UTF-8
/// or, with `xmlCharsOnly`, the start of a character that XML does not allow even as text (a C0
/// control other than tab, line feed and carriage return, U+FFFE, U+FFFF); `npos` when every
/// byte is fine.
std::size_t findBadByte(std::string_view text, bool xmlCharsOnly) noexcept;

}  // namespace okf::zero::io::detail
