// Text conversions between UTF-8 (the host's 8-bit form) and UTF-16 (the model's form).
//
// Conversions are strict: invalid UTF-8 (overlong forms, surrogates, truncated sequences, code
// points above U+10FFFF) and unpaired UTF-16 surrogates raise "lithar:i18n" "InvalidEncoding"
// with the byte or code-unit offset, instead of silently dropping or replacing data.
#pragma once

#include <string>

namespace lt::i18n {

/// UTF-16 to UTF-8.
std::string to_string(std::u16string const& text);
/// UTF-8 to UTF-16.
std::u16string to_ustring(std::string const& text);

/// True when `text` is well-formed UTF-8.
bool is_valid_utf8(char const* data, std::size_t size) noexcept;

/// A converter from an 8-bit encoding to UTF-16. Only "UTF-8" is supported; another encoding
/// name raises "lithar:i18n" "UnsupportedEncoding". With `strict` true, invalid input raises
/// "InvalidEncoding"; with false, each invalid sequence becomes U+FFFD.
class codecvt_string_to_ustring {
public:
    codecvt_string_to_ustring(std::string const& encoding, bool strict);
    std::u16string do_convert(std::string const& bytes) const;

private:
    bool m_strict;
};

}  // namespace lt::i18n
