// The io layer's errors: "ParseError" with a source, a line and a column, and "FileError" with
// the file and the reason. Both are okf0:messages exceptions (lithar IException).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lithar::core::except {
class IException;
}

namespace okf::zero::io::detail {

/// Source name of documents that come from a string.
inline constexpr char16_t const* STRING_SOURCE = u"<string>";

struct TextPosition {
    std::int64_t line = 0;    ///< 1-based; 0 when unknown
    std::int64_t column = 0;  ///< 1-based, in characters; 0 when unknown
};

/// Line and column of byte `offset` of `text` (an offset past the end is clamped).
TextPosition positionOf(std::string_view text, std::size_t offset) noexcept;

[[noreturn]] void raiseParseError(std::u16string const& source, TextPosition position,
                                  std::string const& description);

/// Whether `e` is this layer's "ParseError": the document's fault, not the environment's.
bool isParseError(lithar::core::except::IException const& e) noexcept;

[[noreturn]] void raiseFileError(std::u16string const& fileName, std::string const& reason);
/// "FileError" with "<what>: <strerror(error)>".
[[noreturn]] void raiseFileErrno(std::u16string const& fileName, char const* what, int error);

/// `"text"` quoted for a message, cut to a readable length.
std::string quoted(std::string_view text);

}  // namespace okf::zero::io::detail
