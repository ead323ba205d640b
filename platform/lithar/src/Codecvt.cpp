// The 8-bit-to-UTF-16 converter object. UTF-8 is the only 8-bit encoding of this platform, so
// the encoding name is only checked, and conversion is the shared UTF-8 decoder.
#include "lt/I18n.hpp"

#include "Utf8.hpp"

namespace lt::i18n {

namespace {

bool namesUtf8(std::string const& encoding) {
    constexpr char NAME[] = "utf-8";
    if (encoding.size() != sizeof NAME - 1) {
        return false;
    }
    for (std::size_t i = 0; i < encoding.size(); ++i) {
        char c = encoding[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != NAME[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

codecvt_string_to_ustring::codecvt_string_to_ustring(std::string const& encoding, bool strict)
    : m_strict(strict) {
    if (!namesUtf8(encoding)) {
        detail::throwUnsupportedEncoding(encoding);
    }
}

std::u16string codecvt_string_to_ustring::do_convert(std::string const& bytes) const {
    return detail::decodeUtf8(bytes.data(), bytes.size(), m_strict);
}

}  // namespace lt::i18n
