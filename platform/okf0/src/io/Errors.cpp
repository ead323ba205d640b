/*
 * Builds the io layer's two kinds of error and the text that goes into them. Parsers turn a byte
 * offset into a line and column and raise with that; file code raises with a reason, or with an
 * errno value that is spelled out first.
 */
#include "Errors.hpp"

#include <cstring>

#include "Utf.hpp"
#include "lithar/core/Except.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero::io::detail {

TextPosition positionOf(std::string_view text, std::size_t offset) noexcept {
    if (offset > text.size())
        offset = text.size();
    TextPosition pos{1, 1};
    for (std::size_t i = 0; i < offset; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++pos.line;
            pos.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++pos.column;
        }
    }
    return pos;
}

void raiseParseError(std::u16string const& source, TextPosition position,
                     std::string const& description) {
    reportException(
        messages::ParseError(source, position.line, position.column, toUtf16(description)));
}

bool isParseError(lithar::core::except::IException const& e) noexcept {
    // The key alone could also occur in another component.
    return e.messageID().component() == messages::COMPONENT && e.messageID().key() == "ParseError";
}

void raiseFileError(std::u16string const& fileName, std::string const& reason) {
    reportException(messages::FileError(fileName, toUtf16(reason)));
}

void raiseFileErrno(std::u16string const& fileName, char const* what, int error) {
    std::string reason(what);
    reason += ": ";
    reason += std::strerror(error);
    raiseFileError(fileName, reason);
}

std::string quoted(std::string_view text) {
    std::string_view cut = quoteSlice(text);
    std::string out;
    // The extra 5 covers two quotes and the three dots.
    out.reserve(cut.size() + 5);
    out += '"';
    out.append(cut.data(), cut.size());
    if (cut.size() < text.size())
        out += "...";
    out += '"';
    return out;
}

}  // namespace okf::zero::io::detail
