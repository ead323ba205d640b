/*
 * Decodes raw XML text in one pass from left to right, starting at the first byte that the caller
 * could not vouch for. decodeXmlText copies the plain start into the scratch string and then
 * handles references, line ends and ordinary bytes one at a time. A reference goes through
 * referenceValue, which yields a checked code point, and appendCodePoint writes that as UTF-8.
 * Output is not scanned again, so "&amp;lt;" gives the text "&lt;", and a line feed written as a
 * reference is not normalised.
 */
#include "XmlText.hpp"

#include <cstdint>
#include <cstring>

#include "Errors.hpp"
#include "Utf.hpp"

namespace okf::zero::io::detail {

namespace {

// Does no range check of its own: referenceValue has already refused surrogates and values beyond
// Unicode. For example U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendCodePoint(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

/// The character of reference `name` (between '&' and ';'); false when it names none.
bool referenceValue(std::string_view name, std::uint32_t& c) noexcept {
    struct Entity {
        char const* name;
        char value;
    };
    static constexpr Entity ENTITIES[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (Entity const& e : ENTITIES) {
        if (name == e.name) {
            c = static_cast<unsigned char>(e.value);
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return false;
    // Only a lower-case 'x' marks hexadecimal; with 'X' the digit loop below meets a character it
    // does not know and refuses the name.
    bool const hex = name[1] == 'x';
    std::size_t i = hex ? 2 : 1;
    // Refuses "#x" without digits. The limit of eight digits, leading zeros included, keeps the
    // sum within 32 bits: the largest hexadecimal value is FFFFFFFF, so it cannot wrap round to an
    // allowed character.
    if (i == name.size() || name.size() - i > 8)
        return false;
    std::uint32_t v = 0;
    for (; i < name.size(); ++i) {
        char d = name[i];
        unsigned digit;
        if (d >= '0' && d <= '9') {
            digit = static_cast<unsigned>(d - '0');
        } else if (hex && d >= 'a' && d <= 'f') {
            digit = static_cast<unsigned>(d - 'a' + 10);
        } else if (hex && d >= 'A' && d <= 'F') {
            digit = static_cast<unsigned>(d - 'A' + 10);
        } else {
            return false;
        }
        // For "#x41" this gives 4, then 4 * 16 + 1 = 65, the letter 'A'.
        v = v * (hex ? 16 : 10) + digit;
    }
    if (!isXmlChar(v))
        return false;  // no character XML forbids raw may come in by reference either
    c = v;
    return true;
}

}  // namespace

// The view in `decoded` lives only as long as `text` or an unchanged `scratch`, whichever it
// points into. On failure `decoded` is left untouched and `scratch` holds a partial result.
bool decodeXmlText(char const* text, std::size_t plain, bool attribute, std::string& scratch,
                   std::string_view& decoded, XmlDecodeError& error) {
    char const* p = text + plain;
    if (*p == '\0') {
        decoded = std::string_view(text, static_cast<std::size_t>(p - text));
        return true;
    }
    // The full length is measured only when decoding is needed, and from `p` on, since the bytes
    // before it are known to hold no NUL.
    std::string_view const raw(text, static_cast<std::size_t>(p - text) + std::strlen(p));
    std::size_t i = static_cast<std::size_t>(p - text);
    scratch.assign(raw.data(), i);
    while (i < raw.size()) {
        char const c = raw[i];
        if (c == '&') {
            std::size_t const semicolon = raw.find(';', i + 1);
            // A name has at most 11 characters here; the longest numeric form accepted later has
            // 10, "#x" and eight digits. A ';' further away belongs to other text, so the '&'
            // counts as starting no reference, as it does in "&;".
            std::string_view const name = semicolon == std::string_view::npos || semicolon - i > 12
                                              ? std::string_view()
                                              : raw.substr(i + 1, semicolon - i - 1);
            std::uint32_t value;
            if (name.empty() || !referenceValue(name, value)) {
                error.offset = i;
                error.description =
                    name.empty() ? "a '&' that starts no reference"
                                 : "reference " + quoted("&" + std::string(name) + ";") +
                                       " is not a predefined entity or a character reference "
                                       "to a character that XML allows";
                return false;
            }
            appendCodePoint(scratch, value);
            i = semicolon + 1;
        } else if (c == '\r') {
            // A CR LF pair is taken as one line end, so "a\r\nb" becomes "a b" in an attribute and
            // not "a  b".
            scratch.push_back(attribute ? ' ' : '\n');
            i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
        } else if (attribute && (c == '\n' || c == '\t')) {
            scratch.push_back(' ');
            ++i;
        } else if (attribute && c == '<') {
            error.offset = i;
            error.description = "a '<' in an attribute value";
            return false;
        } else {
            scratch.push_back(c);
            ++i;
        }
    }
    decoded = scratch;
    return true;
}

}  // namespace okf::zero::io::detail
