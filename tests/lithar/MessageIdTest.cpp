/*
 * Tests MessageID as a value: which kinds of arguments make() stores, how text() fills the
 * placeholders of a catalog entry, and when two IDs are equal. The fixture registers a few formats
 * once for the suite, and text() looks them up by component and key. An ID whose key is not
 * registered still gives a usable text.
 */
#include "lithar/core/Except.hpp"

#include <gtest/gtest.h>

#include "lithar/core/Msgcat.hpp"

namespace {

using lithar::core::except::MessageArgument;
using lithar::core::except::MessageID;

class MessageIDTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lithar::core::msgcat::registerCatalog("lithar-test:format",
                                              {
                                                  {"One", "value {1}."},
                                                  {"Swapped", "{2} before {1}, {1} again"},
                                                  {"Unfilled", "{1} and {3} and {} and {x} and {1"},
                                                  {"Plain", "no arguments"},
                                              });
    }
};

TEST_F(MessageIDTest, makeKeepsEachArgumentKind) {
    std::size_t const size = 7;
    // Integers of different widths and signs are all stored as std::int64_t, and string literals
    // become owned strings of their own character type. The shifted value needs more than 32 bits,
    // so a narrower store would lose it.
    MessageID const id = MessageID::make("c", "k", -3, 4u, size, std::int64_t{1} << 40, "narrow",
                                         std::string("string"), u"wide", std::u16string(u"u16"));
    std::vector<MessageArgument> const expected{std::int64_t{-3},        std::int64_t{4},
                                                std::int64_t{7},         std::int64_t{1} << 40,
                                                std::string("narrow"),   std::string("string"),
                                                std::u16string(u"wide"), std::u16string(u"u16")};
    EXPECT_EQ(id.arguments(), expected);
    EXPECT_EQ(id.component(), "c");
    EXPECT_EQ(id.key(), "k");
    EXPECT_EQ(id.identifier(), "c:k");
}

// Placeholder numbers count from 1 and choose the argument whatever their order: with "A" and 2,
// "{2} before {1}, {1} again" becomes "2 before A, A again". What matches no argument is copied as
// it stands.
TEST_F(MessageIDTest, textReplacesPlaceholdersWithEachArgumentKind) {
    struct Case {
        char const* name;
        MessageID id;
        std::string text;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so formatting by negating the value first
    // would overflow. In the UTF-16 case the three characters take two, three and four bytes of
    // UTF-8, the last coming from a surrogate pair.
    Case const cases[] = {
        {"integer", MessageID::make("lithar-test:format", "One", -42), "value -42."},
        {"large integer", MessageID::make("lithar-test:format", "One", INT64_MIN),
         "value -9223372036854775808."},
        {"size", MessageID::make("lithar-test:format", "One", std::size_t{123456789012}),
         "value 123456789012."},
        {"8-bit text", MessageID::make("lithar-test:format", "One", "caf\xC3\xA9"),
         "value caf\xC3\xA9."},
        {"UTF-16 text becomes UTF-8",
         MessageID::make("lithar-test:format", "One", u"\u00E9\u20AC\U0001F600"),
         "value \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80."},
        {"unpaired surrogate shown as U+FFFD",
         MessageID::make("lithar-test:format", "One", std::u16string{u'a', char16_t(0xD800)}),
         "value a\xEF\xBF\xBD."},
        {"order and repetition", MessageID::make("lithar-test:format", "Swapped", "A", 2),
         "2 before A, A again"},
        {"placeholders without argument kept",
         MessageID::make("lithar-test:format", "Unfilled", "A"), "A and {3} and {} and {x} and {1"},
        {"no arguments", MessageID::make("lithar-test:format", "Plain"), "no arguments"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id.text(), c.text);
    }
}

TEST_F(MessageIDTest, unknownKeyFormatsAsIdentifierWithArguments) {
    // Without arguments the parentheses are left out too.
    EXPECT_EQ(MessageID::make("lithar-test:format", "Missing").text(),
              "lithar-test:format:Missing");
    // Arguments are joined by ", " in the order given and appear as UTF-8 whatever their kind.
    EXPECT_EQ(MessageID::make("nowhere", "Missing", 5, "x", u"\u00FC").text(),
              "nowhere:Missing (5, x, \xC3\xBC)");
}

TEST_F(MessageIDTest, equalityComparesComponentKeyAndArguments) {
    // Each comparison below differs from this ID in one respect only, so a part left out of the
    // equality would make exactly its own line fail.
    MessageID const id = MessageID::make("c", "k", 1, "a");
    EXPECT_EQ(id, MessageID::make("c", "k", 1, "a"));
    EXPECT_NE(id, MessageID::make("c", "k", 1, u"a"));  // same text, other kind
    EXPECT_NE(id, MessageID::make("c", "k", 1));
    EXPECT_NE(id, MessageID::make("c", "other", 1, "a"));
    EXPECT_NE(id, MessageID::make("d", "k", 1, "a"));
}

}  // namespace
