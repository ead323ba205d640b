/*
 * Checks that kxErrMsgId raises kx::HostError with the identifier and arguments it was given, and
 * that the error can be caught as IException, cloned and raised again without losing its type. One
 * parameterised test body runs over a table of identifiers, while the plain tests cover arguments,
 * the MessageID overload and the message text. The text test registers the host catalog first,
 * because findText answers from registered catalogs.
 */
#include "kx/HostError.hpp"

#include "lithar/core/Msgcat.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using lithar::core::except::IException;
using lithar::core::except::MessageArgument;
using lithar::core::except::MessageID;

struct IdentifierCase {
    char const* identifier;
    char const* component;
    char const* key;
};

class HostErrorIdentifier : public ::testing::TestWithParam<IdentifierCase> {};

// Everything before the last colon is the component, so "Korvane:class:InvalidHandle" keeps
// "Korvane:class" whole. Without a colon the component is empty and the whole text is the key;
// with a trailing colon the key is empty.
TEST_P(HostErrorIdentifier, SplitsAtTheLastColon) {
    IdentifierCase const c = GetParam();
    try {
        kxErrMsgId(c.identifier);
        FAIL() << "kxErrMsgId returned";
    } catch (kx::HostError const& error) {
        EXPECT_EQ(error.messageID().component(), c.component);
        EXPECT_EQ(error.messageID().key(), c.key);
        EXPECT_TRUE(error.messageID().arguments().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Identifiers, HostErrorIdentifier,
                         ::testing::Values(IdentifierCase{"Korvane:class:InvalidHandle",
                                                          "Korvane:class", "InvalidHandle"},
                                           IdentifierCase{"okf0:messages:InvalidValue",
                                                          "okf0:messages", "InvalidValue"},
                                           IdentifierCase{"plain:key", "plain", "key"},
                                           IdentifierCase{"nocolon", "", "nocolon"},
                                           IdentifierCase{"trailing:", "trailing", ""}));

TEST(HostError, CarriesTypedArguments) {
    try {
        // The int is stored widened to std::int64_t and the literal as std::string, so the three
        // arguments arrive as three different kinds.
        kxErrMsgId("kx:test:WithArguments", 12, "eight-bit", std::u16string(u"wide"));
        FAIL();
    } catch (IException const& error) {
        auto const& arguments = error.messageID().arguments();
        ASSERT_EQ(arguments.size(), 3u);
        EXPECT_EQ(arguments[0], MessageArgument(std::int64_t{12}));
        EXPECT_EQ(arguments[1], MessageArgument(std::string("eight-bit")));
        EXPECT_EQ(arguments[2], MessageArgument(std::u16string(u"wide")));
    }
}

TEST(HostError, MessageIDOverloadKeepsTheIDAndCopiesKeepTheType) {
    MessageID const id("Korvane:class", "InvalidHandle");
    try {
        kxErrMsgId(id);
        FAIL();
    } catch (IException const& error) {
        EXPECT_EQ(error.messageID(), id);
        // The clone is made through the IException interface, so only a virtual clone can bring
        // back a kx::HostError here.
        auto copy = error.clone();
        EXPECT_NE(dynamic_cast<kx::HostError*>(copy.get()), nullptr);
        EXPECT_THROW(copy->rethrow(), kx::HostError);
    }
}

TEST(HostError, InvalidHandleHasAnEnglishText) {
    kx::registerHostErrorCatalog();
    char const* text = lithar::core::msgcat::findText("Korvane:class", "InvalidHandle");
    // Stops the test on a null text, which std::string::find below could not take.
    ASSERT_NE(text, nullptr);
    try {
        kxErrMsgId("Korvane:class:InvalidHandle");
    } catch (IException const& error) {
        EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
    }
}

}  // namespace
