// The depth guard that keeps over-deep legacy files away from the recursive XML reader: which
// tokens open a level and which only look as if they did.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VantorOldXMLReader.hpp"

namespace vantor::filter {
namespace {

// The limit is 2 throughout and the comparison is strict: two open levels answer false, a third
// answers true.
TEST(ElementDepthTest, OnlyOpenElementsCountTowardsTheDepth) {
    struct Case {
        char const* name;
        std::string text;
        bool deeperThanTwo;
    };
    // Some rows fail only if a token is misread. In "<a x='/>'><b><c>" a guard that ended the tag
    // at the quoted "/>" would take a for empty, count just b and c, and answer false. After three
    // stray end tags, a depth that sank to -3 would climb back only to 0 and miss the three real
    // levels.
    std::vector<Case> const cases = {
        {"two levels", "<a><b></b></a>", false},
        {"three levels", "<a><b><c></c></b></a>", true},
        {"an empty element adds no level", "<a><b><c/></b></a>", false},
        {"siblings do not add up", "<a><b></b><b></b><b/><b></b></a>", false},
        {"tags inside a comment", "<a><!-- <b><c><d> --></a>", false},
        {"tags inside CDATA", "<a><![CDATA[<b><c><d>]]></a>", false},
        {"processing instruction", "<?xml version='1.0'?><?pi <b><c>?><a><b></b></a>", false},
        {"declaration with internal subset",
         "<!DOCTYPE a [<!ELEMENT a ANY><!ENTITY e '<b><c>'>]><a><b></b></a>", false},
        {"'>' inside an attribute value", "<a x='>'><b y=\">\"></b></a>", false},
        {"'/>' inside a value is no empty element", "<a x='/>'><b><c></c></b></a>", true},
        {"unclosed elements count", "<a><b><c>", true},
        {"stray end tags do not go below zero", "</x></x></x><a><b><c></c></b></a>", true},
        {"truncated tag", "<a><b", false},
        {"no markup", "just text", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exceedsElementDepth(c.text, 2), c.deeperThanTwo);
    }
}

TEST(ElementDepthTest, AHundredThousandLevelsAreMeasuredWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<n>";
    EXPECT_TRUE(exceedsElementDepth(deep, LEGACY_MAX_DEPTH));
    // The limit equals the number of levels, so the count has to be exact, and no early stop at an
    // exceeded limit can shorten the scan.
    EXPECT_FALSE(exceedsElementDepth(deep, 100000));
}

}  // namespace
}  // namespace vantor::filter
