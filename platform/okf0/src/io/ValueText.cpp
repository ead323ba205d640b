#include "ValueText.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Errors.hpp"
#include "Utf.hpp"
#include "okf/zero/Messages.hpp"

namespace okf::zero::io::detail {

namespace {

namespace pt = boost::posix_time;

constexpr char HEX[] = "0123456789abcdef";

/// The two lower-case hexadecimal digits of every byte: one two-byte copy per byte of a uuid.
struct HexPairs {
    char digits[256][2] = {};
    constexpr HexPairs() {
        for (int b = 0; b < 256; ++b) {
            digits[b][0] = HEX[b >> 4];
            digits[b][1] = HEX[b & 0x0F];
        }
    }
};

constexpr HexPairs HEX_PAIRS{};

[[noreturn]] void raiseIncompatible(Value const& value) {
    meta::Type const& type = value.getType();
    // A null type has no name to ask for, so the message then gets an empty one.
    reportException(messages::CannotCastIncompatibleTypes(
        type.isNull() ? std::u16string() : type->getQualifiedNameU16()));
}

/// Takes the plain text written into `out.buffer` up to `end`.
std::string_view finish(ValueText& out, char const* end) {
    out.utf8 = std::string_view(out.buffer, static_cast<std::size_t>(end - out.buffer));
    out.plain = true;
    return out.utf8;
}

template <class T>
std::string_view number(ValueText& out, T v) {
    // The error code can go unchecked: 64 bytes exceed the longest result, about 24 characters for
    // a double. Without a precision argument, to_chars gives the shortest text that reads back to
    // the same value of type T.
    auto r = std::to_chars(out.buffer, out.buffer + sizeof out.buffer, v);
    return finish(out, r.ptr);
}

/// Where the two digits of each byte of a uuid stand in its text (8-4-4-4-12): no test per byte
/// for a dash, writing or reading.
constexpr unsigned char UUID_PLACES[16] = {0,  2,  4,  6,  9,  11, 14, 16,
                                           19, 21, 24, 26, 28, 30, 32, 34};

#if defined(__SSE2__)
/// The values of 16 hexadecimal digits; the sign bit of each byte that is none is set in `bad`.
__m128i hexDigits(__m128i text, __m128i& bad) noexcept {
    // With bit 0x20 set, 'A'-'F' become 'a'-'f' and no other byte does; digits are told on the
    // text itself (that bit would make digits of 0x10-0x19).
    __m128i const lower = _mm_or_si128(text, _mm_set1_epi8(0x20));
    __m128i const digit = _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(text, _mm_set1_epi8('9' + 1)));
    __m128i const letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
    bad = _mm_or_si128(bad, _mm_andnot_si128(_mm_or_si128(digit, letter), _mm_set1_epi8(-1)));
    __m128i const fromDigit = _mm_sub_epi8(text, _mm_set1_epi8('0'));
    __m128i const fromLetter = _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10));
    return _mm_or_si128(_mm_and_si128(digit, fromDigit), _mm_andnot_si128(digit, fromLetter));
}

/// The bytes that 16 digit values make, two a byte and the first one high, each in the low half
/// of a 16-bit lane.
__m128i digitPairs(__m128i values) noexcept {
    __m128i const high = _mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 4);
    return _mm_or_si128(high, _mm_srli_epi16(values, 8));
}

/// Reads the 32 digits of uuid text `s` (dashes in place) into `id`; false, `id` untouched,
/// when one is no hexadecimal digit. The digits are put side by side and read 16 at a time: an
/// identity is read for every element of a document, and so costs a few dozen instructions.
bool readUuidDigits(char const* s, boost::uuids::uuid& id) noexcept {
    char digits[32];
    std::memcpy(digits, s, 8);
    std::memcpy(digits + 8, s + 9, 4);
    std::memcpy(digits + 12, s + 14, 4);
    std::memcpy(digits + 16, s + 19, 4);
    std::memcpy(digits + 20, s + 24, 12);
    __m128i bad = _mm_setzero_si128();
    __m128i const first = hexDigits(_mm_loadu_si128(reinterpret_cast<__m128i const*>(digits)), bad);
    __m128i const second =
        hexDigits(_mm_loadu_si128(reinterpret_cast<__m128i const*>(digits + 16)), bad);
    if (_mm_movemask_epi8(bad) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(id.data),
                     _mm_packus_epi16(digitPairs(first), digitPairs(second)));
    return true;
}
#else
/// Values of hexadecimal digits; -1 for every other byte. Built at compile time, so that a
/// lookup (two per byte of every uuid read) is a plain load without a guard.
struct HexTable {
    signed char value[256] = {};
    constexpr HexTable() {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int c = 0; c < 10; ++c)
            value['0' + c] = static_cast<signed char>(c);
        for (int c = 0; c < 6; ++c) {
            value['a' + c] = value['A' + c] = static_cast<signed char>(10 + c);
        }
    }
};

constexpr HexTable HEX_VALUES{};

int hexValue(char c) noexcept {
    // A plain char may be negative, which would index before the table.
    return HEX_VALUES.value[static_cast<unsigned char>(c)];
}

/// Reads the 32 digits of uuid text `s` (dashes in place) into `id`; false, `id` untouched,
/// when one is no hexadecimal digit. Every digit is looked up and the misfits gathered, so that
/// a well-formed identity (every one a document holds) is read without a branch per byte.
bool readUuidDigits(char const* s, boost::uuids::uuid& id) noexcept {
    int bad = 0;
    boost::uuids::uuid parsed;
    for (std::size_t i = 0; i < 16; ++i) {
        int const hi = hexValue(s[UUID_PLACES[i]]);
        int const lo = hexValue(s[UUID_PLACES[i] + 1]);
        bad |= hi | lo;  // -1 sets the sign bit
        parsed.data[i] =
            static_cast<std::uint8_t>((static_cast<unsigned>(hi) << 4) | static_cast<unsigned>(lo));
    }
    if (bad < 0)
        return false;
    id = parsed;
    return true;
}
#endif

/// Parses exactly `n` decimal digits at `s`.
bool digits(char const* s, int n, int& value) noexcept {
    // The caller guarantees n readable bytes. The calls here ask for at most 6 digits, so int
    // cannot overflow.
    value = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

template <class T>
bool wholeNumber(std::string_view text, T& value) noexcept {
    if (text.empty())
        return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed, so 12x fails, as does a number too large for T.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string describeBad(PropertyInfo const& p, std::string_view text) {
    std::string why = "invalid value ";
    why += quoted(text);
    why += " for property ";
    why += quoted(p.name);
    why += " (";
    why += kindName(p);
    why += ")";
    return why;
}

}  // namespace

char const* kindName(PropertyInfo const& p) noexcept {
    switch (p.kind) {
        case ValueKind::STRING:
            return "String";
        case ValueKind::BOOLEAN:
            return "Boolean: true or false";
        case ValueKind::ENUMERATION:
            return "an enumeration literal";
        case ValueKind::DATE_TIME:
            return "DateTime";
        case ValueKind::SIGNED:
        case ValueKind::UNSIGNED:
            return "an integer in the range of its type";
        case ValueKind::DOUBLE:
        case ValueKind::FLOAT:
            return "a number";
        case ValueKind::UUID:
            return "Uuid";
        case ValueKind::ELEMENT:
            return "an element identity";
        case ValueKind::UNSUPPORTED:
            break;
    }
    return "unsupported";
}

void formatUuid(boost::uuids::uuid const& id, char* out) noexcept {
    for (std::size_t i = 0; i < 16; ++i)
        std::memcpy(out + UUID_PLACES[i], HEX_PAIRS.digits[id.data[i]], 2);
    out[8] = out[13] = out[18] = out[23] = '-';
}

bool parseUuid(std::string_view text, boost::uuids::uuid& id) noexcept {
    if (text.size() != 36)
        return false;
    char const* s = text.data();
    if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-')
        return false;
    return readUuidDigits(s, id);
}

std::size_t formatDateTime(pt::ptime const& t, char* out) noexcept {
    auto put = [&](char const* s) {
        std::size_t n = std::strlen(s);
        std::memcpy(out, s, n);
        return n;
    };
    if (t.is_not_a_date_time())
        return put("not-a-date-time");
    if (t.is_pos_infinity())
        return put("+infinity");
    if (t.is_neg_infinity())
        return put("-infinity");
    // Microseconds since 1970 split into the day and the time in it, and the day turned into
    // its civil date by the proleptic Gregorian arithmetic (days counted from 0000-03-01, so
    // that a leap day ends its year): the calendar's own conversions check every field they
    // build, which the fields of a valid time do not need.
    static pt::ptime const EPOCH(boost::gregorian::date(1970, 1, 1));
    constexpr std::int64_t MICROS_PER_DAY = 86400LL * 1000000;
    std::int64_t const sinceEpoch = (t - EPOCH).total_microseconds();
    std::int64_t days = sinceEpoch / MICROS_PER_DAY;
    std::int64_t inDay = sinceEpoch % MICROS_PER_DAY;
    if (inDay < 0) {
        inDay += MICROS_PER_DAY;
        --days;
    }
    std::int64_t const z = days + 719468;  // a time's year is at least 1400: never negative
    std::int64_t const era = z / 146097;
    std::int64_t const dayOfEra = z - era * 146097;
    std::int64_t const yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t const dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t const monthFromMarch = (5 * dayOfYear + 2) / 153;
    std::int64_t const day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    std::int64_t const month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    std::int64_t const year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::int64_t const seconds = inDay / 1000000;
    std::int64_t const micros = inDay % 1000000;
    auto two = [&](char* at, std::int64_t v) {
        at[0] = static_cast<char>('0' + v / 10);
        at[1] = static_cast<char>('0' + v % 10);
    };
    out[0] = static_cast<char>('0' + year / 1000);
    out[1] = static_cast<char>('0' + year / 100 % 10);
    out[2] = static_cast<char>('0' + year / 10 % 10);
    out[3] = static_cast<char>('0' + year % 10);
    out[4] = '-';
    two(out + 5, month);
    out[7] = '-';
    two(out + 8, day);
    out[10] = 'T';
    two(out + 11, seconds / 3600);
    out[13] = ':';
    two(out + 14, seconds / 60 % 60);
    out[16] = ':';
    two(out + 17, seconds % 60);
    std::size_t n = 19;
    if (micros != 0) {
        out[n++] = '.';
        std::int64_t scale = 100000;
        for (int i = 0; i < 6; ++i, scale /= 10) {
            out[n++] = static_cast<char>('0' + micros / scale % 10);
        }
    }
    return n;
}

bool parseDateTime(std::string_view text, pt::ptime& t) noexcept {
    if (text == "not-a-date-time") {
        t = pt::ptime(pt::not_a_date_time);
        return true;
    }
    if (text == "+infinity") {
        t = pt::ptime(pt::pos_infin);
        return true;
    }
    if (text == "-infinity") {
        t = pt::ptime(pt::neg_infin);
        return true;
    }
    // The length test comes first and makes the fixed positions readable; the || stops there for a
    // shorter text.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    char const* s = text.data();
    int year, month, day, hour, minute, second;
    if (!digits(s, 4, year) || !digits(s + 5, 2, month) || !digits(s + 8, 2, day) ||
        !digits(s + 11, 2, hour) || !digits(s + 14, 2, minute) || !digits(s + 17, 2, second)) {
        return false;
    }
    // Needed because time_duration itself would take 25 hours or 75 minutes and carry them over. A
    // leap second written as 60 is refused.
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    std::int64_t micros = 0;
    if (text.size() > 19) {
        std::size_t const fraction = text.size() - 20;
        if (text[19] != '.' || fraction < 1 || fraction > 6)
            return false;
        int value;
        if (!digits(s + 20, static_cast<int>(fraction), value))
            return false;
        micros = value;
        // Pads to six digits: .25 is read as 25 and multiplied by 10 four times, giving 250000.
        for (std::size_t i = fraction; i < 6; ++i)
            micros *= 10;
    }
    // Boost reports an impossible date, such as 30 February, by throwing, and this function is
    // noexcept, so the exception must end here.
    try {
        boost::gregorian::date const date(static_cast<unsigned short>(year),
                                          static_cast<unsigned short>(month),
                                          static_cast<unsigned short>(day));
        std::int64_t const ticks = micros * pt::time_duration::ticks_per_second() / 1000000;
        t = pt::ptime(date, pt::time_duration(hour, minute, second, ticks));
    } catch (std::exception const&) {
        return false;  // day out of its month, year out of the calendar's range
    }
    return true;
}

bool textOf(PropertyInfo const& p, Value const& value, ValueText& out) {
    out.isUtf16 = false;
    out.plain = false;
    auto const& payload = value.payload();
    switch (p.kind) {
        case ValueKind::STRING:
        case ValueKind::UUID:
            if (auto const* s = std::get_if<std::u16string>(&payload)) {
                out.isUtf16 = true;
                out.utf16 = *s;
            } else if (!value.hasPayload()) {
                out.utf8 = std::string_view();
            } else {
                raiseIncompatible(value);
            }
            return true;
        case ValueKind::BOOLEAN:
            out.utf8 = value.getValue<bool>() ? "true" : "false";
            out.plain = true;
            return true;
        case ValueKind::ENUMERATION: {
            auto const n = static_cast<std::int32_t>(value.getValue<std::int64_t>());
            for (auto const& [name, number] : p.literals) {
                if (number == n) {
                    out.utf8 = name;
                    return true;
                }
            }
            number(out, n);
            return true;
        }
        case ValueKind::SIGNED:
            number(out, value.getValue<std::int64_t>());
            return true;
        case ValueKind::UNSIGNED:
            if (auto const* u = std::get_if<std::uint64_t>(&payload)) {
                number(out, *u);
            } else {
                number(out, value.getValue<std::uint64_t>());
            }
            return true;
        case ValueKind::DOUBLE:
            number(out, value.getValue<double>());
            return true;
        case ValueKind::FLOAT:
            number(out, static_cast<float>(value.getValue<double>()));
            return true;
        case ValueKind::DATE_TIME:
            finish(out, out.buffer + formatDateTime(value.getValue<pt::ptime>(), out.buffer));
            return true;
        case ValueKind::ELEMENT: {
            auto const* e = std::get_if<ModelElement>(&payload);
            if (e == nullptr) {
                if (value.hasPayload())
                    raiseIncompatible(value);
                return false;
            }
            if (!*e)
                return false;  // null or dead: nothing to refer to
            formatUuid((*e)->identifier(), out.buffer);
            finish(out, out.buffer + 36);
            return true;
        }
        case ValueKind::UNSUPPORTED:
            break;
    }
    return false;
}

Value valueFromText(PropertyInfo const& p, std::string_view text, std::string& why) {
    switch (p.kind) {
        case ValueKind::STRING:
            return Value(p.type, toUtf16(text));
        case ValueKind::BOOLEAN:
            if (text == "true")
                return Value(p.type, true);
            if (text == "false")
                return Value(p.type, false);
            break;
        case ValueKind::ENUMERATION: {
            for (auto const& [name, number] : p.literals) {
                if (name == text)
                    return Value(p.type, std::int64_t{number});
            }
            std::int32_t n;
            // A 32-bit number passes with or without a literal, so that the numbers textOf writes
            // can be read back.
            if (wholeNumber(text, n))
                return Value(p.type, std::int64_t{n});
            why = "enumeration " + quoted(p.type->getQualifiedName()) + " has no literal " +
                  quoted(text) + " (property " + quoted(p.name) + ")";
            return Value();
        }
        case ValueKind::SIGNED: {
            std::int64_t n;
            // n is set only when the parse succeeds, so the range test must follow it. With limits
            // of -128 and 127, the text 200 parses but is refused.
            if (wholeNumber(text, n) && n >= p.minimum && n <= p.maximum)
                return Value(p.type, n);
            break;
        }
        case ValueKind::UNSIGNED: {
            std::uint64_t n;
            if (!text.empty() && text[0] != '-' && wholeNumber(text, n) && n <= p.umaximum) {
                return Value(p.type, n);
            }
            break;
        }
        case ValueKind::DOUBLE: {
            double d;
            // from_chars also reads inf, the text to_chars gives for an infinite value.
            if (wholeNumber(text, d))
                return Value(p.type, d);
            break;
        }
        case ValueKind::FLOAT: {
            float f;
            // Parsed as float, not double, to be the reverse of textOf; a number beyond the range
            // of float fails.
            if (wholeNumber(text, f))
                return Value(p.type, static_cast<double>(f));
            break;
        }
        case ValueKind::DATE_TIME: {
            pt::ptime t;
            if (parseDateTime(text, t))
                return Value(p.type, t);
            break;
        }
        case ValueKind::UUID: {
            // An empty text is the empty value of a Uuid attribute (which holds text).
            if (text.empty())
                return Value(p.type, std::u16string());
            boost::uuids::uuid id;
            // Parsing and formatting again stores one spelling: upper-case digits come out in
            // lower case.
            if (parseUuid(text, id)) {
                char canonical[36];
                formatUuid(id, canonical);
                return Value(p.type, toUtf16(std::string_view(canonical, 36)));
            }
            break;
        }
        case ValueKind::ELEMENT:
        case ValueKind::UNSUPPORTED:
            break;
    }
    // Kinds that break out of the switch end here; the enumeration case has already returned with
    // its own message.
    why = describeBad(p, text);
    return Value();
}

}  // namespace okf::zero::io::detail
