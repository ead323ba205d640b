// The depth guard in front of the legacy reader's recursive parser: whatever that parser reads
// as elements, the guard counts. A declaration the parser skips to its first '>' must not hide
// the elements after it from the guard (a quote or a bracket in it means nothing there).
#include <string>

#include <gtest/gtest.h>

#include "VantorOldXMLReader.hpp"

namespace vantor::robustness {
namespace {

std::string deep(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i)
        text += "<a x='>'>";
    return text;
}

struct Case {
    char const* prefix;
    bool counted;  ///< whether the 300 levels after the prefix count
};

TEST(LegacyDepthGuard, CountsEveryElementTheParserReads) {
    Case const cases[] = {
        {"", true},
        {"<?xml version=\"1.0\"?>", true},
        {"<!-- a comment with <b> <c> -->", true},
        {"<![CDATA[ <b> ]]>", true},
        {"<!DOCTYPE r \">", true},
        {"<!DOCTYPE r '>", true},
        {"<!DOCTYPE r [ <!ENTITY e \"]\"> ]>", true},
        {"<!DOCTYPE r [ [ ] >", false},  // the subset never closes: the parser fails there
        {"<!ELEMENT x [>", true},
        {"<!x \">", true},
        {"<!-- never closed", false},
    };
    for (Case const& c : cases) {
        std::string const text = std::string(c.prefix) + deep(300);
        EXPECT_EQ(vantor::filter::exceedsElementDepth(text, 256), c.counted) << c.prefix;
    }
}

TEST(LegacyDepthGuard, StopsAtTheLimitNotBefore) {
    EXPECT_FALSE(vantor::filter::exceedsElementDepth(deep(256), 256));
    EXPECT_TRUE(vantor::filter::exceedsElementDepth(deep(257), 256));
    std::string siblings;
    for (int i = 0; i < 1000; ++i)
        siblings += "<a/><b></b>";
    EXPECT_FALSE(vantor::filter::exceedsElementDepth("<r>" + siblings + "</r>", 2));
}

}  // namespace
}  // namespace vantor::robustness
