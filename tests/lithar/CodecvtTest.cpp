/*
 * Tests codecvt_string_to_ustring, which turns bytes in a named encoding into UTF-16. The
 * constructor checks the encoding name, and its second argument chooses between raising on
 * ill-formed bytes (true) and replacing them (false). Errors are compared as whole MessageIDs, so
 * component, key and argument all have to match.
 */
#include "lt/I18n.hpp"

#include <gtest/gtest.h>

#include "support/ThrownMessage.hpp"

namespace {

using lithar::core::except::MessageID;
using lt::i18n::codecvt_string_to_ustring;
using vantor::testing::thrownMessage;

TEST(CodecvtTest, acceptsUtf8InAnyCase) {
    for (char const* name : {"UTF-8", "utf-8", "Utf-8"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(codecvt_string_to_ustring(name, true).do_convert("\xC3\xA9t\xC3\xA9"),
                  u"\u00E9t\u00E9");
    }
}

TEST(CodecvtTest, rejectsOtherEncodings) {
    // Letter case is ignored but nothing else is: a missing hyphen or a trailing space is refused.
    // The error comes from the constructor, before any text is converted, and even for a lenient
    // converter.
    for (char const* name : {"", "UTF8", "UTF-16", "ISO-8859-1", "UTF-8 "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(thrownMessage([&] { codecvt_string_to_ustring(name, false); }),
                  MessageID::make("lithar:i18n", "UnsupportedEncoding", name));
    }
}

TEST(CodecvtTest, emptyTextGivesEmptyString) {
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", true).do_convert(""), u"");
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", false).do_convert(""), u"");
}

// Lenient decoding replaces each maximal ill-formed prefix by one U+FFFD, so a truncated
// sequence costs one replacement and the bytes after it are kept.
TEST(CodecvtTest, strictRaisesWhereLenientReplaces) {
    struct Case {
        char const* name;
        std::string bytes;
        // Byte index at which the first ill-formed sequence starts, not the byte where decoding
        // gave up: "ok" followed by a truncated sequence reports 2.
        std::size_t offset;
        std::u16string lenient;
    };
    // Some literals are split because "b" and "A" are hex digits and would be read as part of the
    // escape before them. E2 82 is a valid beginning and costs one U+FFFD, but 80 cannot follow
    // E0, so E0 80 80 costs three.
    Case const cases[] = {
        {"overlong",
         "a\xC0\x80"
         "b",
         1, u"a\uFFFD\uFFFDb"},
        {"overlong three bytes", "\xE0\x80\x80", 0, u"\uFFFD\uFFFD\uFFFD"},
        {"lone continuation", "\x80x", 0, u"\uFFFDx"},
        {"truncated three bytes",
         "\xE2\x82"
         "A",
         0, u"\uFFFDA"},
        {"truncated four bytes at the end", "ok\xF0\x9F\x98", 2, u"ok\uFFFD"},
        {"surrogate", "\xED\xA0\x80", 0, u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"valid text around", "\xC3\xA9\xFF\xF0\x9F\x98\x80", 2, u"\u00E9\uFFFD\U0001F600"},
    };
    // Both converters serve all the cases, so an error raised for one text must leave nothing
    // behind that affects the next.
    codecvt_string_to_ustring const strict("UTF-8", true);
    codecvt_string_to_ustring const lenient("UTF-8", false);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownMessage([&] { strict.do_convert(c.bytes); }),
                  MessageID::make("lithar:i18n", "InvalidEncoding", c.offset));
        EXPECT_EQ(lenient.do_convert(c.bytes), c.lenient);
    }
}

}  // namespace
