// Identities given by scripts: a 1x36 character row of canonical uuid text.
#include "okf/zero/ki/Uuid.hpp"

#include <string>

#include "Support.hpp"
#include "kx/Kx.hpp"
#include "okf/zero/io/TextForms.hpp"

namespace okf::zero::ki::detail {

namespace {
// 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12, plus 4 hyphens.
constexpr std::size_t UUID_TEXT_LENGTH = 36;
}

boost::optional<boost::uuids::uuid> extractUuid(kxArray const* value) {
    // The exact length is settled first because the view below reads 36 characters without looking
    // for a terminator.
    if (!kxIsChar(value) || kxGetNumberOfDimensions(value) != 2 || kxGetM(value) != 1 ||
        kxGetN(value) != UUID_TEXT_LENGTH) {
        return boost::none;
    }
    std::string text;
    boost::uuids::uuid id{};
    // The nil uuid is refused as well, which leaves nil free to mean "none given" in the
    // constructor code.
    if (!asciiText(std::u16string_view(kxGetChars(value), UUID_TEXT_LENGTH), text) ||
        !io::parseUuid(text, id) || id.is_nil())
        return boost::none;
    return id;
}

}  // namespace okf::zero::ki::detail
