// Identities given by scripts: a 1x36 character row of canonical uuid text.
#include "okf/zero/ki/Uuid.hpp"

#include <string>

#include "kx/Kx.hpp"
#include "okf/zero/io/TextForms.hpp"

namespace okf::zero::ki::detail {

namespace {
constexpr std::size_t UUID_TEXT_LENGTH = 36;
}

boost::optional<boost::uuids::uuid> extractUuid(kxArray const* value) {
    if (!kxIsChar(value) || kxGetNumberOfDimensions(value) != 2 || kxGetM(value) != 1 ||
        kxGetN(value) != UUID_TEXT_LENGTH) {
        return boost::none;
    }
    char16_t const* chars = kxGetChars(value);
    std::string text(UUID_TEXT_LENGTH, '\0');
    for (std::size_t i = 0; i < UUID_TEXT_LENGTH; ++i) {
        if (chars[i] > 0x7F)
            return boost::none;
        text[i] = static_cast<char>(chars[i]);
    }
    boost::uuids::uuid id{};
    if (!io::parseUuid(text, id) || id.is_nil())
        return boost::none;
    return id;
}

}  // namespace okf::zero::ki::detail
