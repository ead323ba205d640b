// The public face of the text forms that the value texts of the files use.
#include "okf/zero/io/TextForms.hpp"

#include "ValueText.hpp"

namespace okf::zero::io {

std::string formatDateTime(boost::posix_time::ptime const& time) {
    char buffer[64];
    return std::string(buffer, detail::formatDateTime(time, buffer));
}

bool parseDateTime(std::string_view text, boost::posix_time::ptime& time) noexcept {
    boost::posix_time::ptime parsed;
    if (!detail::parseDateTime(text, parsed))
        return false;
    time = parsed;
    return true;
}

std::string formatUuid(boost::uuids::uuid const& id) {
    char buffer[36];
    detail::formatUuid(id, buffer);
    return std::string(buffer, sizeof buffer);
}

bool parseUuid(std::string_view text, boost::uuids::uuid& id) noexcept {
    boost::uuids::uuid parsed;
    if (!detail::parseUuid(text, parsed))
        return false;
    id = parsed;
    return true;
}

}  // namespace okf::zero::io
