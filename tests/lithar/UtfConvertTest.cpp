/*
 * Converts text between UTF-8 and UTF-16 and compares the results with tables of known pairs, then
 * with nearly the whole range of Unicode scalar values at once. Ill-formed input has to raise a
 * MessageException whose message carries the offset of the bad sequence, counted in units of the
 * input: bytes for UTF-8, 16-bit units for UTF-16. The tables pair each input with that offset,
 * and thrownMessage turns the exception into a value to compare. is_valid_utf8 runs on the same
 * UTF-8 data and has to agree with the converter without throwing.
 */
#include "lt/I18n.hpp"

#include <gtest/gtest.h>

#include "lithar/core/Msgcat.hpp"

#include "support/ThrownMessage.hpp"

namespace {

using lithar::core::except::MessageID;
using vantor::testing::thrownMessage;

MessageID invalidEncoding(std::size_t offset) {
    return MessageID::make("lithar:i18n", "InvalidEncoding", offset);
}

// Holds strings, not pointers, so that a text with an embedded NUL keeps its full length.
struct RoundTrip {
    char const* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(UtfConvertTest, wellFormedTextRoundTrips) {
    // The multi-byte rows sit on the limits of each sequence length: U+0080 is C2 80 and U+07FF is
    // DF BF, U+0800 is E0 A0 80 and U+FFFF is EF BF BF. The NUL row passes the length 3, since a
    // bare literal would end at the NUL.
    RoundTrip const cases[] = {
        {"empty", "", u""},
        {"ASCII", "Block/Sub system_1", u"Block/Sub system_1"},
        {"NUL is data", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two bytes", "\xC3\xA9\xC2\x80\xDF\xBF", u"\u00E9\u0080\u07FF"},
        {"three bytes", "\xE2\x82\xAC\xE0\xA0\x80\xEF\xBF\xBF", u"\u20AC\u0800\uFFFF"},
        {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
        {"four bytes, astral", "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
         u"\U00010000\U0001F600\U0010FFFF"},
        {"non-ASCII after a long ASCII run", "abcdefghijklm\xC3\xA9nopqrstuvwxyz",
         u"abcdefghijklm\u00E9nopqrstuvwxyz"},
    };
    for (RoundTrip const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lt::i18n::to_ustring(c.utf8), c.utf16);
        EXPECT_EQ(lt::i18n::to_string(c.utf16), c.utf8);
        EXPECT_TRUE(lt::i18n::is_valid_utf8(c.utf8.data(), c.utf8.size()));
    }
}

TEST(UtfConvertTest, everyScalarValueRoundTrips) {
    std::u16string all;
    for (char32_t code = 1; code <= 0x10FFFF; ++code) {
        // Surrogates are no scalar values and have no UTF-8 form; one left in would make to_string
        // throw.
        if (code >= 0xD800 && code <= 0xDFFF) {
            continue;
        }
        if (code < 0x10000) {
            all.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten
            // bits 0x200 give 0xDE00.
            all.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            all.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    std::string const utf8 = lt::i18n::to_string(all);
    // 0x7F one-byte, 0x780 two-byte, 0xF000 three-byte and 0x100000 four-byte scalar values.
    EXPECT_EQ(utf8.size(), 0x7Fu + 2 * 0x780u + 3 * 0xF000u + 4 * 0x100000u);
    EXPECT_TRUE(lt::i18n::is_valid_utf8(utf8.data(), utf8.size()));
    EXPECT_EQ(lt::i18n::to_ustring(utf8), all);
}

struct InvalidUtf8 {
    char const* name;
    std::string bytes;
    // Where the ill-formed sequence starts, not the byte that breaks it: "xy" followed by a
    // cut-off F0 9F 98 reports 2, not 5.
    std::size_t offset;
};

TEST(UtfConvertTest, illFormedUtf8IsRejectedAtItsOffset) {
    // E0 9F BF would decode to U+07FF, which fits two bytes, and F4 90 80 80 to U+110000, just
    // past the last code point. The "A" stands in a literal of its own because the hex escape
    // before it would otherwise take it as a digit.
    InvalidUtf8 const cases[] = {
        {"overlong two bytes (C0)", "\xC0\x80", 0},
        {"overlong two bytes (C1)", "ab\xC1\xBF", 2},
        {"overlong three bytes", "\xE0\x80\x80", 0},
        {"overlong three bytes, largest", "\xE0\x9F\xBF", 0},
        {"overlong four bytes", "\xF0\x80\x80\x80", 0},
        {"overlong four bytes, largest", "\xF0\x8F\xBF\xBF", 0},
        {"lone continuation", "\x80", 0},
        {"continuation after ASCII", "abc\xBF", 3},
        {"continuation after a complete sequence", "\xC3\xA9\x80", 2},
        {"truncated two bytes", "a\xC3", 1},
        {"truncated three bytes", "\xE2\x82", 0},
        {"truncated four bytes", "xy\xF0\x9F\x98", 2},
        {"interrupted by ASCII",
         "\xE2\x82"
         "A",
         0},
        {"high surrogate encoded", "\xED\xA0\x80", 0},
        {"low surrogate encoded", "a\xED\xBF\xBF", 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead F5", "\xF5\x80\x80\x80", 0},
        {"byte FF", "\xFF", 0},
        {"after the eight-byte ASCII path", "abcdefghijklmnop\xC3", 16},
    };
    for (InvalidUtf8 const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownMessage([&] { lt::i18n::to_ustring(c.bytes); }), invalidEncoding(c.offset));
        EXPECT_FALSE(lt::i18n::is_valid_utf8(c.bytes.data(), c.bytes.size()));
    }
}

TEST(UtfConvertTest, unpairedUtf16SurrogatesAreRejectedAtTheirOffset) {
    struct Case {
        char const* name;
        std::u16string units;
        // Counts 16-bit units, so a surrogate pair counts as two: the stray low surrogate after
        // one pair is at 2.
        std::size_t offset;
    };
    Case const cases[] = {
        {"high surrogate at the end", {u'a', char16_t(0xD800)}, 1},
        {"high surrogate before a letter", {char16_t(0xDBFF), u'b'}, 0},
        {"two high surrogates", {char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}, 0},
        {"lone low surrogate", {u'a', u'b', char16_t(0xDC00)}, 2},
        {"pair in the wrong order", {char16_t(0xDC00), char16_t(0xD800)}, 0},
        {"low surrogate after a pair", {char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDE00)}, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownMessage([&] { lt::i18n::to_string(c.units); }), invalidEncoding(c.offset));
    }
}

TEST(UtfConvertTest, invalidEncodingHasAnEnglishText) {
    try {
        lt::i18n::to_ustring("ok\xFF");
        FAIL() << "no exception";
    } catch (lithar::core::except::IException const& e) {
        EXPECT_NE(lithar::core::msgcat::findText("lithar:i18n", "InvalidEncoding"), nullptr);
        EXPECT_EQ(std::string(e.what()), "lithar:i18n:InvalidEncoding: " + e.messageID().text());
        // The two ASCII bytes of "ok" put the FF byte at offset 2, and the readable text has to
        // show that number.
        EXPECT_NE(e.messageID().text().find("offset 2"), std::string::npos) << e.what();
    }
}

}  // namespace
