// The text forms of property values, shared by the XML and JSON forms so that both write and
// read exactly the same texts:
//   String     as is                      Boolean   "true" / "false"
//   Enumeration its literal, or its number when the value has no literal
//   DateTime   "2024-05-17T08:30:00" with ".ffffff" when there are microseconds; the special
//              values "not-a-date-time", "+infinity", "-infinity"
//   integers   decimal                    Double, Float  shortest text that reads back exactly
//   Uuid       canonical 8-4-4-4-12, lower case; element references by the target's identity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include "ClassInfo.hpp"
#include "okf/zero/Value.hpp"

namespace okf::zero::io::detail {

/// The text of one value, either UTF-16 (string payloads, written with conversion) or UTF-8.
struct ValueText {
    bool isUtf16 = false;
    /// ASCII that stands for itself in every form (numbers, times, identities): written as it is.
    bool plain = false;
    std::u16string_view utf16;
    std::string_view utf8;
    char buffer[64];
};

/// Fills `out` with the text of `value` (a single value of property `p`); false when there is
/// nothing to write (an empty or dead element reference). Raises "CannotCastIncompatibleTypes"
/// for a payload that does not fit the property's kind.
bool textOf(PropertyInfo const& p, Value const& value, ValueText& out);

/// Length of the canonical text of a uuid.
inline constexpr std::size_t UUID_TEXT_SIZE = 36;

/// Writes the canonical 36-character text of `id` at `out`.
void formatUuid(boost::uuids::uuid const& id, char* out) noexcept;
/// Parses canonical uuid text (either case); false when `text` is not one.
bool parseUuid(std::string_view text, boost::uuids::uuid& id) noexcept;

/// Text of a date-time into `out` (at least 40 bytes); returns the length.
std::size_t formatDateTime(boost::posix_time::ptime const& t, char* out) noexcept;
bool parseDateTime(std::string_view text, boost::posix_time::ptime& t) noexcept;

/// The value of property `p` (not an element property) read from `text`; on failure `why` says
/// what is wrong and the result is an empty value.
Value valueFromText(PropertyInfo const& p, std::string_view text, std::string& why);

/// Name of a kind for messages ("Boolean", "an enumeration literal", ...).
char const* kindName(PropertyInfo const& p) noexcept;

}  // namespace okf::zero::io::detail
