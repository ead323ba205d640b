// The depth guard that keeps over-deep legacy files away from the recursive XML reader: which
// tokens open a level and which only look as if they did.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VantorOldXMLReader.hpp"

namespace vantor::filter {
namespace {

// The limit is 2, so the guard answers true once a third element is open inside two others. In
// "<a><b></b><b></b>..." the depth goes 1, 2, 1, 2 and never reaches 3, while the unclosed
// "<a><b><c>" reaches 3 without any end tag.
TEST(ElementDepthTest, OnlyOpenElementsCountTowardsTheDepth) {
    struct Case {
        char const* name;
        std::string text;
        bool deeperThanTwo;
    };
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

// The reader measures the file as it reads it, a piece at a time: every token may be cut
// anywhere, the answer must be the one for the whole text.
TEST(ElementDepthTest, TheAnswerDoesNotDependOnWhereTheTextIsCut) {
    std::string const texts[] = {
        "<a><b><c></c></b></a>",
        "<a><b><c/></b></a>",
        "<a><!-- <b><c><d> --><b><c></c></b></a>",
        "<a><!---><b><c><d>--></a>",
        "<a><![CDATA[<b><c><d>]]]></a><x><y><z>",
        "<?pi <b><c>?><a><b><c>?></c></b></a>",
        "<!DOCTYPE a [<!ELEMENT a ANY><!ENTITY e '<b><c>'>]><a><b><c></c></b></a>",
        "<!DOCTYPE\ta [ [ ] ]><a><b><c>",
        "<!DOCTYPE><a><b><c>",
        "<!DOCTYPEx <a><b><c>",
        "<!ELEMENT x [><a><b><c>",
        "<!><a><b><c>",
        "<!-x><a><b><c>",
        "<a x='>'><b y=\">/\"><c z='/>'></c></b></a>",
        "<a><b/ ><c></c></b></a>",
        "<a><><b>",
        "</x></x><a><b><c",
        "<a><b><",
    };
    for (std::string const& text : texts) {
        // The answer for the whole text is only the reference here; whether it is right is the
        // business of the table in the test above.
        bool const whole = exceedsElementDepth(text, 2);
        // The cut runs up to and including size(), so the first or the second piece is empty once
        // for each text. Feeding no bytes must not change the answer.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            ElementDepthScanner scanner(2);
            // The chain stops at the first true. finish() is asked only when neither piece passed
            // the limit, and its answer counts like theirs.
            bool const pieces = scanner.feed(text.data(), cut) ||
                                scanner.feed(text.data() + cut, text.size() - cut) ||
                                scanner.finish();
            EXPECT_EQ(pieces, whole) << text << " cut at " << cut;
        }
        // Here feed() and finish() stand on the left of ||, so they run even after the limit was
        // passed. A scanner must therefore accept more input after it has answered true.
        ElementDepthScanner bytes(2);
        bool byByte = false;
        for (char const c : text)
            byByte = bytes.feed(&c, 1) || byByte;
        EXPECT_EQ(bytes.finish() || byByte, whole) << text << " byte by byte";
    }
}

TEST(ElementDepthTest, AHundredThousandLevelsAreMeasuredWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<n>";
    // No element is closed, so the depth equals the number of tags. The second check sits exactly
    // on the limit: 100000 levels are not deeper than 100000.
    EXPECT_TRUE(exceedsElementDepth(deep, LEGACY_MAX_DEPTH));
    EXPECT_FALSE(exceedsElementDepth(deep, 100000));
}

}  // namespace
}  // namespace vantor::filter
