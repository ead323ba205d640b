// The document forms themselves: the exact bytes of a small model, the "OKF0" marker on the
// second line, one element per line, and the text of values at their limits.
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/string_generator.hpp>

#include "io/IoTestSupport.hpp"

namespace iotest {
namespace {

using namespace iomodel;
namespace pt = boost::posix_time;

// Boost's string generator throws on malformed text, so a mistyped identifier ends the test
// instead of producing some other id.
boost::uuids::uuid id(char const* text) {
    return boost::uuids::string_generator()(text);
}

// Splits at line feeds and drops them; a carriage return would stay at the end of its entry. A
// final line feed adds no empty entry, so "a\nb\n" gives two lines.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class FormatTest : public IoTest {
protected:
    /// One element with a contained part, a list and a reference.
    static void buildSmall(oz::Model const& model) {
        // Both identifiers are fixed because they appear literally in the expected texts of the
        // two tests that call this.
        Item a = Item::create(model, u"a \u00e9", IoMeta::get().item,
                              id("11111111-2222-4333-8444-555555555555"));
        Item p = Item::create(model, u"p", IoMeta::get().tagged,
                              id("66666666-7777-4888-8999-000000000000"));
        // The value 1 has the literal "On" and is written by that name. The 9 given to p below has
        // no literal in the enumeration, so it must appear as the number itself.
        a->set(MODE, std::int64_t{1});
        a->set(STAMP, pt::ptime(boost::gregorian::date(2024, 1, 2), pt::hours(3)));
        a->labels().push_back(u"K1");
        a->setPart(p);
        // The same element is both part and buddy: the saved text has to show it once in full,
        // where it is contained, and once as a bare identifier, where it is referenced.
        a->setBuddy(p);
        p->set(TAG, std::u16string(u"t"));
        p->set(MODE, std::int64_t{9});
    }
};

TEST_F(FormatTest, XmlFormOfASmallModel) {
    oz::Model model = newModel();
    buildSmall(model);
    model->setURI(u"urn:m");
    // Scalars appear even at their default, as in count="0", and the buddy reference sits among
    // them as an attribute. The label list and the part become child elements. Empty lists and p's
    // null buddy leave no trace, "note" is absent because it is transient, and "tag" shows up only
    // on the Tagged element.
    std::string const expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\" okf:uri=\"urn:m\">\n"
        "  <okf:element okf:class=\"iomodel.Item\" "
        "okf:uuid=\"11111111-2222-4333-8444-555555555555\" "
        "name=\"a \xC3\xA9\" flag=\"false\" mode=\"On\" stamp=\"2024-01-02T03:00:00\" count=\"0\" "
        "big=\"0\" ratio=\"0\" key=\"\" buddy=\"66666666-7777-4888-8999-000000000000\" id=\"\" "
        "class=\"\">\n"
        "    <labels>K1</labels>\n"
        "    <part okf:class=\"iomodel.Tagged\" okf:uuid=\"66666666-7777-4888-8999-000000000000\" "
        "name=\"p\" flag=\"false\" mode=\"9\" stamp=\"not-a-date-time\" count=\"0\" big=\"0\" "
        "ratio=\"0\" key=\"\" id=\"\" class=\"\" tag=\"t\"/>\n"
        "  </okf:element>\n"
        "</okf:model>\n";
    EXPECT_EQ(saveXml(model), expected);
}

TEST_F(FormatTest, JsonFormOfASmallModel) {
    oz::Model model = newModel();
    buildSmall(model);
    // Here the URI was never set and is still written, as an empty string. Numbers and booleans
    // are quoted like text, the nested part starts a line of its own, and all closing brackets
    // follow the last value on the same line.
    std::string const expected =
        "{\"$format\":\"OKF0\",\"$uri\":\"\",\"$elements\":[\n"
        "  {\"$class\":\"iomodel.Item\",\"$uuid\":\"11111111-2222-4333-8444-555555555555\","
        "\"name\":\"a "
        "\xC3\xA9\",\"flag\":\"false\",\"mode\":\"On\",\"stamp\":\"2024-01-02T03:00:00\","
        "\"count\":\"0\",\"big\":\"0\",\"ratio\":\"0\",\"key\":\"\","
        "\"buddy\":\"66666666-7777-4888-8999-000000000000\",\"id\":\"\",\"class\":\"\","
        "\"labels\":[\"K1\"],\"part\":\n"
        "    {\"$class\":\"iomodel.Tagged\",\"$uuid\":\"66666666-7777-4888-8999-000000000000\","
        "\"name\":\"p\",\"flag\":\"false\",\"mode\":\"9\",\"stamp\":\"not-a-date-time\",\"count\":"
        "\"0\","
        "\"big\":\"0\",\"ratio\":\"0\",\"key\":\"\",\"id\":\"\",\"class\":\"\",\"tag\":\"t\"}}]}\n";
    EXPECT_EQ(u8(saveJson(model)), expected);
}

TEST_F(FormatTest, OneElementPerLineAndTheMarkerOnTheSecondLine) {
    oz::Model other = newModel();
    Item outside = Item::create(other, u"outside");
    oz::Model model = newModel();
    buildSample(model, outside);  // names with line feeds, tabs, '<' and '&'
    // Written raw, this line feed would split the root tag over two lines.
    model->setURI(u"urn:with\nline feed");
    std::vector<std::string> const xml = lines(saveXml(model));
    // Fatal on failure, since the next checks index the first two lines.
    ASSERT_GE(xml.size(), 3u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(xml[0].rfind("<?xml ", 0), 0u);
    EXPECT_NE(xml[1].find("OKF0"), std::string::npos);
    std::size_t elements = 0;
    for (std::string const& line : xml) {
        // Counts opening tags: "<part" adds one, while "</part>" and "<?xml" add nothing. A line
        // such as "<labels>K1</labels>" therefore gives 1. The bound i + 1 < size also keeps an
        // empty line from being read.
        std::size_t starts = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == '<' && line[i + 1] != '/' && line[i + 1] != '?')
                ++starts;
        }
        EXPECT_LE(starts, 1u) << line;
        // Only a full element carries this attribute; label and reference children do not, so they
        // stay out of the total.
        if (line.find("okf:uuid=") != std::string::npos)
            ++elements;
    }
    EXPECT_EQ(elements, 8u);

    std::size_t objects = 0;
    for (std::string const& line : lines(u8(saveJson(model)))) {
        // Braces are counted wherever they stand, also inside string values, so sample texts have
        // to do without '{' for this limit to hold.
        std::size_t const n = std::count(line.begin(), line.end(), '{');
        EXPECT_LE(n, 1u) << line;
        // The comparison adds 0 or 1. The first line opens a brace for the document itself but has
        // no "$uuid", so it is not taken for an element.
        objects += line.find("\"$uuid\"") != std::string::npos;
    }
    EXPECT_EQ(objects, 8u);
}

TEST_F(FormatTest, ValuesAtTheirLimitsRoundTrip) {
    struct Row {
        unsigned index;
        oz::Value::Payload payload;
        bool xml = true;  ///< false: a text that only JSON can carry
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The explicit integer types choose the payload alternative the property stores: signed for
    // COUNT and MODE, unsigned for BIG. The smallest 32-bit number is spelled as a subtraction
    // because 2147483648 does not fit a 32-bit int. Neither MODE value has a literal, so both must
    // survive as plain numbers.
    std::vector<Row> const rows = {
        {RATIO, 0.1},
        {RATIO, -0.0},
        {RATIO, std::numeric_limits<double>::denorm_min()},
        {RATIO, std::numeric_limits<double>::max()},
        {RATIO, std::numeric_limits<double>::lowest()},
        {RATIO, std::numeric_limits<double>::infinity()},
        {RATIO, -std::numeric_limits<double>::infinity()},
        {RATIO, nan},
        {COUNT, std::int64_t{2147483647}},
        {COUNT, std::int64_t{-2147483647 - 1}},
        {BIG, std::uint64_t{0}},
        {BIG, std::numeric_limits<std::uint64_t>::max()},
        {MODE, std::int64_t{2147483647}},
        {MODE, std::int64_t{-1}},
        {STAMP, pt::ptime(pt::min_date_time)},
        {STAMP, pt::ptime(pt::max_date_time)},
        {STAMP, pt::ptime(boost::gregorian::date(2000, 2, 29), pt::microseconds(1))},
        {STAMP, pt::ptime(pt::not_a_date_time)},
        {NAME, std::u16string(u"\u0000\u0001\u001f\u007f\u0080\u07ff\u0800\uffff\U0010FFFF"),
         false},
        {NAME, std::u16string(u"\t\n\r\u0020\u007f\u0080\ud7ff\ue000\ufffd\U00010000\U0010FFFF")},
        {NAME, std::u16string(u" leading and trailing ")},
        {NAME, std::u16string(u"]]> --> <!-- \\ \" ' &amp;")},
        {KEY, std::u16string(u"ffffffff-ffff-4fff-bfff-ffffffffffff")},
    };
    for (Row const& row : rows) {
        for (bool asJson : {false, true}) {
            if (!asJson && !row.xml)
                continue;
            SCOPED_TRACE(std::to_string(row.index) + (asJson ? " JSON" : " XML"));
            oz::Model model = newModel();
            Item item = Item::create(model, u"v");
            // Rows equal to the default, such as 0 for BIG, change nothing here because setValue()
            // returns early; they still have to come back correctly after loading.
            item->setValue(row.index, oz::Value(IoMeta::get()[row.index]->getType(), row.payload));
            oz::Model back = newModel();
            if (asJson) {
                loadJson(back, saveJson(model));
            } else {
                loadXml(back, saveXml(model));
            }
            ASSERT_EQ(back->size(), 1u);
            Item restored(static_cast<Item::Impl*>(back->getTopLevelElements()[0].get()));
            oz::Value::Payload const& got = restored->value(row.index).payload();
            // Doubles are compared by their bytes, because == would accept 0.0 in place of -0.0.
            // NaN is unequal even to itself, so for it only its being NaN is required, not its
            // exact bits.
            if (auto const* d = std::get_if<double>(&row.payload)) {
                ASSERT_TRUE(std::holds_alternative<double>(got));
                double const g = std::get<double>(got);
                if (std::isnan(*d)) {
                    EXPECT_TRUE(std::isnan(g));
                } else {
                    EXPECT_EQ(std::memcmp(&g, d, sizeof g), 0) << g << " for " << *d;
                }
            } else {
                // Variant equality also compares the alternative held, so a signed 0 read back for
                // an unsigned 0 would fail.
                EXPECT_TRUE(got == row.payload);
            }
        }
    }
}

TEST_F(FormatTest, ContainmentIsWrittenAndReadThirtyLevelsDeepAndNoDeeper) {
    // The deepest form: each level in a list, and a list on the deepest element.
    oz::Model model = newModel();
    Item top = Item::create(model, u"1");
    Item deepest = top;
    // The top element is level 1 and the loop adds levels 2 to 30, each named after its number, so
    // a misplaced level shows up in the dump.
    for (int level = 2; level <= 30; ++level) {
        Item next = Item::create(model, u16(std::to_string(level)));
        deepest->parts().add(next);
        deepest = next;
    }
    deepest->labels().push_back(u"bottom");
    std::string const xml = saveXml(model);
    std::u16string const json = saveJson(model);
    oz::Model fromXml = newModel();
    loadXml(fromXml, xml);
    oz::Model fromJson = newModel();
    loadJson(fromJson, json);
    EXPECT_EQ(dump(fromXml), dump(model));
    EXPECT_EQ(dump(fromJson), dump(model));

    // The model itself takes a 31st level; it is saving, in either form, that must refuse it. Both
    // good texts were saved before this line for that reason.
    deepest->parts().add(Item::create(model, u"31"));
    EXPECT_EQ(raised([&] { saveXml(model); }).key, "InvalidValue");
    EXPECT_EQ(raised([&] { saveJson(model); }).key, "InvalidValue");
}

TEST_F(FormatTest, HandWrittenDocumentsWithCommentsAndReferencesRead) {
    // Gathers forms the writer's expected output above does not show: a byte order mark, CRLF line
    // ends, a lower-case encoding name, comments before and after the root, a tag broken over two
    // lines, the identifier ahead of the class, character references and CDATA.
    std::string const text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!-- written by hand -->\r\n"
        "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\">\r\n"
        "  <okf:element okf:uuid=\"11111111-2222-4333-8444-555555555555\" "
        "okf:class=\"iomodel.Item\"\r\n"
        "      name=\"two&#10;lines &#x263A; &lt;&gt;\" mode=\"1\">\r\n"
        "    <labels><![CDATA[<raw & text>]]></labels>\r\n"
        "    <labels>a&amp;b</labels>\r\n"
        "    <friends>11111111-2222-4333-8444-555555555555</friends>\r\n"
        "  </okf:element>\r\n"
        "</okf:model>\r\n"
        "<!-- the end -->\r\n";
    oz::Model model = newModel();
    loadXml(model, text);
    ASSERT_EQ(model->size(), 1u);
    Item a(static_cast<Item::Impl*>(model->getTopLevelElements()[0].get()));
    // A line feed given as a character reference survives in an attribute, whereas XML turns a raw
    // one into a space.
    EXPECT_EQ(a->value(NAME).getValue<std::u16string>(), u"two\nlines \u263A <>");
    EXPECT_EQ(a->value(MODE).getValue<std::int64_t>(), 1) << "a number that has a literal";
    ASSERT_EQ(a->labels().size(), 2u);
    EXPECT_EQ(a->labels()[0], u"<raw & text>");
    EXPECT_EQ(a->labels()[1], u"a&b");
    ASSERT_EQ(a->friends().size(), 1u);
    EXPECT_EQ(a->friends().basicGet(0), a) << "a reference to the element itself";
}

TEST_F(FormatTest, HandWrittenJsonWithEscapesAndKeysInAnyOrderReads) {
    // Escaped keys and strings beside plain ones, the framework's keys last, and white space.
    std::string const text =
        "{ \"$elements\" : [\n"
        "  { \"na\\u006de\" : \"two\\nlines \\u263A \\\"q\\\"\",\n"
        "    \"labels\" : [ \"a\\\\b\", \"plain\", \"\\ud83d\\ude00\" ],\n"
        "    \"friends\" : [\"11111111-2222-4333-8444-555555555555\"],\n"
        "    \"$uuid\" : \"11111111-2222-4333-8444-555555555555\",\n"
        "    \"\\u0024class\" : \"iomodel.Item\" } ],\n"
        "  \"$format\" : \"OKF0\" }\n";
    oz::Model model = newModel();
    loadJson(model, u16(text));
    ASSERT_EQ(model->size(), 1u);
    Item a(static_cast<Item::Impl*>(model->getTopLevelElements()[0].get()));
    EXPECT_EQ(a->value(NAME).getValue<std::u16string>(), u"two\nlines \u263A \"q\"");
    ASSERT_EQ(a->labels().size(), 3u);
    EXPECT_EQ(a->labels()[0], u"a\\b");
    EXPECT_EQ(a->labels()[1], u"plain");
    // The surrogate pair D83D DE00 has to combine into one character: 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    EXPECT_EQ(a->labels()[2], u"\U0001F600");
    ASSERT_EQ(a->friends().size(), 1u);
    EXPECT_EQ(a->friends().basicGet(0), a);
}

}  // namespace
}  // namespace iotest
