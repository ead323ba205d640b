// The fixed identity of the metamodel package: its root identifier, the URIs of its packages and
// of the base filter package it imports, and a compile-time reader of canonical UUID text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::metapackage {

inline constexpr char16_t ROOT_PATH[] = u"/okf0/vantor_filter/E4012c";
inline constexpr char16_t BASE_PATH[] = u"/okf0/vantor_filter_base/E4013a";

/// Both URIs have the schema namespace host of the base filter package.
inline std::u16string rootUri() {
    return MetaPackageVantor_filter_base::getSchemaHost() + ROOT_PATH;
}
inline std::u16string baseUri() {
    return MetaPackageVantor_filter_base::getSchemaHost() + BASE_PATH;
}
/// A nested package's URI: the root URI, a slash and the package's dotted qualified name.
inline std::u16string packageUri(char16_t const* qualifiedName) {
    return rootUri() + u'/' + qualifiedName;
}

namespace detail {
constexpr std::uint8_t hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    throw std::invalid_argument("not a hexadecimal digit in UUID text");
}
}  // namespace detail

/// The identifier written as canonical 8-4-4-4-12 text, bytes in text order. Used in constant
/// expressions, so that a malformed literal fails the build instead of a run.
constexpr boost::uuids::uuid uuidFromText(char const (&text)[37]) {
    boost::uuids::uuid id{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
            if (text[pos] != '-')
                throw std::invalid_argument("misplaced dash in UUID text");
            ++pos;
        }
        id.data[i] = static_cast<std::uint8_t>(detail::hexDigit(text[pos]) * 16 +
                                               detail::hexDigit(text[pos + 1]));
        pos += 2;
    }
    return id;
}

/// The root package's identifier; an earlier registration of this package is found by it.
inline constexpr boost::uuids::uuid ROOT_PACKAGE_ID =
    uuidFromText("b23da0d4-3e43-3932-aa6d-1f92a69c02a8");

}  // namespace vantor::filter::metapackage
