// The framework's text forms of date-times and identifiers, the ones its XML and JSON files use,
// for clients that show the same values elsewhere (the scripting support's host forms).
//
//   DateTime  "2024-05-17T08:30:00" (ISO 8601 extended), with ".ffffff" when there are
//             microseconds; the special values "not-a-date-time", "+infinity", "-infinity".
//             Reading accepts 1 to 6 fraction digits and refuses anything else, a day outside its
//             month included.
//   Uuid      canonical 8-4-4-4-12 hexadecimal, written in lower case, read in either case.
#pragma once

#include <string>
#include <string_view>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

namespace okf::zero::io {

std::string formatDateTime(boost::posix_time::ptime const& time);
/// False, and `time` unchanged, when `text` is not a date-time in the form above.
bool parseDateTime(std::string_view text, boost::posix_time::ptime& time) noexcept;

std::string formatUuid(boost::uuids::uuid const& id);
/// False, and `id` unchanged, when `text` is not exactly 36 characters of canonical uuid text.
bool parseUuid(std::string_view text, boost::uuids::uuid& id) noexcept;

}  // namespace okf::zero::io
