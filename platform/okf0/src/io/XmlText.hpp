// Decoding of XML character data, done by the io layer rather than by pugixml so that it is
// strict where the format must be: only the five predefined entities and character references
// are known (a reference to any other entity is an error, never left as text), character
// references must name a character that XML allows (not a C0 control other than tab, line feed
// and carriage return, not a surrogate, U+FFFE or U+FFFF), and a raw '<' is refused in
// attribute values.
// Line ends are normalised (CR LF and CR become LF), and in attribute values tab, line feed and
// carriage return become spaces, as XML prescribes; characters given by reference stay as they
// are, which is how the serializer keeps every element on one line.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace okf::zero::io::detail {

struct XmlDecodeError {
    std::size_t offset = 0;  ///< within the raw text
    std::string description;
};

/// The length of the leading run of `text` (raw, NUL-terminated character data of a node or
/// attribute) that stands for itself; the whole text when it needs no decoding, as most do.
/// The C library's span search takes many bytes a step, where a loop over a table takes one.
inline std::size_t plainLength(char const* text, bool attribute) noexcept {
    return std::strcspn(text, attribute ? "&\r<\n\t" : "&\r");
}

/// Decodes `text` (the raw, NUL-terminated character data of a node or attribute) into UTF-8,
/// given that its first `plain` bytes stand for themselves (plainLength, or less). Returns a
/// view of `text` itself when nothing needed decoding, else of `scratch`. On failure returns
/// false and fills `error`.
bool decodeXmlText(char const* text, std::size_t plain, bool attribute, std::string& scratch,
                   std::string_view& decoded, XmlDecodeError& error);

}  // namespace okf::zero::io::detail
