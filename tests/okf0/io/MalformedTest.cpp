// Documents that must be refused: each raises "ParseError" at the right line and leaves the
// target model exactly as it was, also when the document had already created or updated
// elements before the fault.
#include <string>
#include <vector>

#include "io/IoTestSupport.hpp"

namespace iotest {
namespace {

using namespace iomodel;

std::string const HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\">\n";
std::string const TAIL = "</okf:model>\n";

/// A top-level element line; `uuid` ends in the given digits.
std::string element(std::string const& uuidEnd, std::string const& rest = "",
                    std::string const& cls = "iomodel.Item") {
    // Pads the last uuid group with zeros to twelve digits: "1" gives 000000000001. `uuidEnd` must
    // not be longer than twelve characters, or the unsigned subtraction wraps. The bbbbbbbb prefix
    // keeps these identities apart from those of the sample, which start with aaaaaaaa.
    return "<okf:element okf:class=\"" + cls + "\" okf:uuid=\"bbbbbbbb-0000-4000-8000-" +
           std::string(12 - uuidEnd.size(), '0') + uuidEnd + "\"" + rest + "/>\n";
}

/// A document whose first element is new, whose second updates element 1 of the sample
/// (renaming it), and whose third line holds `fault`.
std::string afterChanges(std::string const& fault) {
    return HEAD + element("1", " name=\"new\"") +
           "<okf:element okf:class=\"iomodel.Item\" "
           "okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"renamed\" flag=\"false\"/>\n" +
           fault + TAIL;
}

// Builds `depth` elements inside each other: one top-level element and depth - 1 `part` children,
// so 40 gives 39 parts. Adding `i` to a twelve-digit number keeps each uuid well formed and
// distinct, which leaves the depth as the reason to refuse the document.
std::string nested(int depth) {
    std::string text = HEAD +
                       "<okf:element okf:class=\"iomodel.Item\" "
                       "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000100\">\n";
    for (int i = 1; i < depth; ++i) {
        text += "<part okf:class=\"iomodel.Item\" okf:uuid=\"bbbbbbbb-0000-4000-8000-" +
                std::to_string(100000000000 + i) + "\">\n";
    }
    for (int i = 1; i < depth; ++i)
        text += "</part>\n";
    return text + "</okf:element>\n" + TAIL;
}

struct Case {
    char const* name;
    std::string text;
    std::int64_t line;  ///< expected line, 0: not checked
};

// Keeps one sample model for all documents of a test, with its dump and its XML taken once in
// SetUp. Every refused document is compared with these same two pictures, so a change let through
// by one case also shows up in the cases after it.
class MalformedTest : public IoTest {
protected:
    void SetUp() override {
        IoTest::SetUp();
        m_other = newModel();
        // The outside element has to exist before buildSample, which links the sample's `x` to it.
        // Its model is held in a member so that it stays around as long as the sample does.
        m_outside = Item::create(m_other, u"outside");
        m_model = newModel();
        buildSample(m_model, m_outside);
        m_dump = dump(m_model);
        m_xml = saveXml(m_model);
    }
    void TearDown() override {
        // The handles are released before the base TearDown, which expects no element to be left.
        // Members would otherwise live until the fixture is destroyed, which is after that check.
        m_model = oz::Model();
        m_outside = Item();
        m_other = oz::Model();
        IoTest::TearDown();
    }
    // Runs `parse` at once and checks both the error and the model. The dump reads the model
    // through the classes' accessors, while the second comparison goes through the XML serializer,
    // so the check does not rest on the io layer alone. The checks are EXPECT, so one failing case
    // does not stop the rest of the table, and the trace tells which case it was.
    void expectRefused(Case const& c, std::function<void()> const& parse) {
        SCOPED_TRACE(c.name);
        Raised r = raised(parse);
        EXPECT_EQ(r.key, "ParseError") << r.text;
        EXPECT_EQ(r.source, u"<string>");
        if (c.line != 0) {
            EXPECT_EQ(r.line, c.line) << r.text;
        }
        EXPECT_EQ(dump(m_model), m_dump) << "the model changed";
        EXPECT_EQ(saveXml(m_model), m_xml) << "the model changed";
    }

    oz::Model m_other;
    Item m_outside;
    oz::Model m_model;
    std::string m_dump;
    std::string m_xml;
};

TEST_F(MalformedTest, XmlDocumentsAreRefusedAndTheModelStaysAsItWas) {
    std::string const valid = HEAD + element("1", " name=\"n\"") + TAIL;
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    bomb += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    bomb += "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n]>\n";
    bomb += "<okf:model okf:format=\"OKF0\">\n" + element("1", " name=\"&lol2;\"") + TAIL;
    std::string const external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
        "<okf:model okf:format=\"OKF0\">\n" +
        element("1", " name=\"&xxe;\"") + TAIL;

    std::vector<Case> const cases = {
        {"empty", "", 1},
        {"truncated", valid.substr(0, valid.size() - 8), 0},
        {"not XML", "hello, world", 1},
        {"wrong root", "<?xml version=\"1.0\"?>\n<model okf:format=\"OKF0\"/>\n", 2},
        {"two roots", HEAD + TAIL + "<okf:model okf:format=\"OKF0\"/>\n", 4},
        {"text after the root", HEAD + TAIL + "junk\n", 4},
        {"no format", "<okf:model>\n" + element("1") + TAIL, 1},
        {"other format", "<okf:model okf:format=\"OKF1\">\n" + TAIL, 1},
        {"invalid UTF-8", HEAD + element("1", " name=\"\xC3\x28\"") + TAIL, 3},
        {"overlong UTF-8", HEAD + element("1", " name=\"\xC0\xAF\"") + TAIL, 3},
        {"control character", HEAD + element("1", " name=\"a\x01z\"") + TAIL, 3},
        {"DOCTYPE with an entity bomb", bomb, 2},
        {"external entity", external, 2},
        {"undeclared entity", HEAD + element("1", " name=\"&xxe;\"") + TAIL, 3},
        {"bad character reference", HEAD + element("1", " name=\"&#xD800;\"") + TAIL, 3},
        // Characters that XML does not allow, raw or by reference.
        {"reference to U+0000", HEAD + element("1", " name=\"a&#0;b\"") + TAIL, 3},
        {"reference to U+0001", HEAD + element("1", " name=\"&#1;\"") + TAIL, 3},
        {"reference to U+001F", HEAD + element("1", " name=\"&#x1F;\"") + TAIL, 3},
        {"reference to U+FFFE", HEAD + element("1", " name=\"&#xFFFE;\"") + TAIL, 3},
        {"reference to U+FFFF", HEAD + element("1", " name=\"&#65535;\"") + TAIL, 3},
        {"raw U+FFFE", HEAD + element("1", " name=\"\xEF\xBF\xBE\"") + TAIL, 3},
        {"raw U+FFFF", HEAD + element("1", " name=\"\xEF\xBF\xBF\"") + TAIL, 3},
        {"reference to U+0000 in a list entry",
         HEAD +
             "<okf:element okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000001\">\n"
             "<labels>&#0;</labels>\n</okf:element>\n" +
             TAIL,
         4},
        {"unknown class", HEAD + element("1", "", "iomodel.Nope") + TAIL, 3},
        {"class without builder", HEAD + element("1", "", "okf.zero.meta.Package") + TAIL, 3},
        {"element of another name", HEAD + "<item okf:class=\"iomodel.Item\"/>\n" + TAIL, 3},
        {"missing uuid", HEAD + "<okf:element okf:class=\"iomodel.Item\"/>\n" + TAIL, 3},
        {"nil uuid",
         HEAD +
             "<okf:element okf:class=\"iomodel.Item\" "
             "okf:uuid=\"00000000-0000-0000-0000-000000000000\"/>\n" +
             TAIL,
         3},
        {"unknown property", HEAD + element("1", " bogus=\"1\"") + TAIL, 3},
        {"transient property", HEAD + element("1", " note=\"x\"") + TAIL, 3},
        {"duplicate attribute", HEAD + element("1", " name=\"a\" name=\"b\"") + TAIL, 3},
        {"duplicate framework attribute", HEAD + element("1", " okf:class=\"iomodel.Item\"") + TAIL,
         3},
        {"boolean of the wrong type", HEAD + element("1", " flag=\"maybe\"") + TAIL, 3},
        {"integer of the wrong type", HEAD + element("1", " count=\"12x\"") + TAIL, 3},
        {"integer out of range", HEAD + element("1", " count=\"2147483648\"") + TAIL, 3},
        {"negative unsigned", HEAD + element("1", " big=\"-1\"") + TAIL, 3},
        {"date that does not exist", HEAD + element("1", " stamp=\"2023-02-29T00:00:00\"") + TAIL,
         3},
        {"date-time of the wrong form", HEAD + element("1", " stamp=\"2023-02-01 00:00\"") + TAIL,
         3},
        {"invalid uuid value", HEAD + element("1", " key=\"not-a-uuid\"") + TAIL, 3},
        {"unknown enumeration literal", HEAD + element("1", " mode=\"Sometimes\"") + TAIL, 3},
        {"reference that is no uuid", HEAD + element("1", " buddy=\"b\"") + TAIL, 3},
        {"list as attribute", HEAD + element("1", " labels=\"x\"") + TAIL, 3},
        {"attribute as element",
         HEAD +
             "<okf:element okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000001\">\n"
             "<name>x</name>\n</okf:element>\n" +
             TAIL,
         4},
        {"two single children",
         HEAD +
             "<okf:element okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000001\">\n"
             "<part okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000002\"/>\n"
             "<part okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000003\"/>\n"
             "</okf:element>\n" +
             TAIL,
         5},
        {"stray text",
         HEAD +
             "<okf:element okf:class=\"iomodel.Item\" "
             "okf:uuid=\"bbbbbbbb-0000-4000-8000-000000000001\">\n"
             "oops\n</okf:element>\n" +
             TAIL,
         4},
        {"nested too deep", nested(40), 0},
        {"duplicate uuid", afterChanges(element("1")), 5},
        {"duplicate uuid of an element updated in place",
         afterChanges("<okf:element okf:class=\"iomodel.Item\" "
                      "okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000001\"/>\n"),
         5},
        {"fault after creations and updates", afterChanges(element("2", " count=\"x\"")), 5},
        {"existing identity of another class",
         afterChanges("<okf:element okf:class=\"iomodel.Item\" "
                      "okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000004\"/>\n"),
         5},
    };
    for (Case const& c : cases) {
        expectRefused(c, [&] { loadXml(m_model, c.text); });
    }
}

// The byte checks run over whole blocks of the document (words, vectors of 32 bytes): a bad
// byte is reported at its own column wherever it falls in a block, and allowed white space or a
// well-formed non-ASCII character in the same block is no fault.
TEST_F(MalformedTest, ABadByteIsFoundAtItsOwnColumnAnywhereInAWord) {
    struct Bad {
        char const* name;
        std::string bytes;
    };
    // "\xC3\x28" is a lead byte followed by "(", which is no continuation byte; "\x80" is a
    // continuation byte without a lead. U+FFFE is well-formed UTF-8, but not a character XML
    // allows.
    std::vector<Bad> const bads = {{"control", "\x01"},
                                   {"vertical tab", "\x0B"},
                                   {"invalid UTF-8", "\xC3\x28"},
                                   {"stray continuation", "\x80"},
                                   {"raw U+FFFE", "\xEF\xBF\xBE"},
                                   {"byte FF", "\xFF"}};
    for (Bad const& bad : bads) {
        // The column for zero letters is the base for the others: after 7 letters the fault must
        // be reported at first + 7. This avoids writing down the length of the markup before the
        // value.
        std::int64_t first = 0;
        // Forty consecutive start positions cover every offset within a 32-byte block, whatever
        // the length of the text before the value, and some runs cross from one block into the
        // next.
        for (std::size_t run = 0; run < 40; ++run) {
            SCOPED_TRACE(std::string(bad.name) + " after " + std::to_string(run) + " letters");
            std::string const text =
                HEAD + element("1", " name=\"" + std::string(run, 'a') + bad.bytes + "z\"") + TAIL;
            Raised r = raised([&] { oz::io::XmlParser(m_model).parseString(text); });
            EXPECT_EQ(r.key, "ParseError") << r.text;
            EXPECT_EQ(r.line, 3) << r.text;
            if (run == 0)
                first = r.column;
            EXPECT_EQ(r.column, first + static_cast<std::int64_t>(run)) << r.text;
        }
    }
    // White space that XML allows, then characters of two, three and four bytes. The growing run
    // also moves the longer sequences across the block borders.
    for (std::string const fine : {"\t", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        for (std::size_t run = 0; run < 40; ++run) {
            SCOPED_TRACE("allowed bytes after " + std::to_string(run) + " letters");
            std::string const text =
                HEAD + element("1", " name=\"" + std::string(run, 'a') + fine + "z\"") + TAIL;
            // These documents are accepted, so from here on the model no longer matches m_dump and
            // m_xml. All of them carry the same uuid: the first adds the element, and the later
            // ones meet it as an existing element of the same class, which is an update and not a
            // duplicate.
            EXPECT_NO_THROW(oz::io::XmlParser(m_model).parseString(text));
        }
    }
}

TEST_F(MalformedTest, JsonDocumentsAreRefusedAndTheModelStaysAsItWas) {
    std::string const head = "{\"$format\":\"OKF0\",\"$elements\":[\n";
    auto item = [](std::string const& uuidEnd, std::string const& rest = "") {
        return "{\"$class\":\"iomodel.Item\",\"$uuid\":\"bbbbbbbb-0000-4000-8000-" +
               std::string(12 - uuidEnd.size(), '0') + uuidEnd + "\"" + rest + "}";
    };
    std::string const valid = head + item("1", ",\"name\":\"n\"") + "]}";
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "[";
    for (int i = 0; i < 100; ++i)
        deep += "]";
    std::string const changes =
        head + item("1") + ",\n" +
        "{\"$class\":\"iomodel.Item\",\"$uuid\":\"aaaaaaaa-0000-4000-8000-000000000001\","
        "\"name\":\"renamed\"},\n";

    std::vector<Case> const cases = {
        {"empty", "", 1},
        {"truncated", valid.substr(0, valid.size() - 5), 0},
        {"not JSON", "hello", 1},
        {"trailing garbage", valid + " x", 2},
        {"too deep", deep, 1},
        {"not an object", "[]", 1},
        {"no format", "{\"$elements\":[]}", 0},
        {"other format", "{\"$format\":\"OKF1\",\"$elements\":[]}", 0},
        {"unknown document key", "{\"$format\":\"OKF0\",\"$elements\":[],\"x\":1}", 0},
        {"duplicate key", head + item("1", ",\"name\":\"a\",\"name\":\"b\"") + "]}", 2},
        {"unknown class",
         head +
             "{\"$class\":\"iomodel.Nope\",\"$uuid\":\"bbbbbbbb-0000-4000-8000-000000000001\"}]}",
         2},
        {"unknown property", head + item("1", ",\"bogus\":\"1\"") + "]}", 2},
        {"unknown framework key", head + item("1", ",\"$id\":\"1\"") + "]}", 2},
        {"native boolean", head + item("1", ",\"flag\":true") + "]}", 2},
        {"boolean of the wrong type", head + item("1", ",\"flag\":\"maybe\"") + "]}", 2},
        {"unknown enumeration literal", head + item("1", ",\"mode\":\"Sometimes\"") + "]}", 2},
        {"list that is no array", head + item("1", ",\"labels\":\"x\"") + "]}", 2},
        {"children that are no array", head + item("1", ",\"parts\":{}") + "]}", 2},
        {"element that is no object", head + item("1", ",\"part\":\"x\"") + "]}", 2},
        {"duplicate uuid", changes + item("1") + "]}", 4},
        {"duplicate uuid of an element updated in place",
         changes +
             "{\"$class\":\"iomodel.Item\",\"$uuid\":\"aaaaaaaa-0000-4000-8000-000000000001\"}]}",
         4},
        {"fault after creations and updates", changes + item("2", ",\"count\":\"x\"") + "]}", 4},
    };
    for (Case const& c : cases) {
        expectRefused(c, [&] { loadJson(m_model, u16(c.text)); });
    }
    // The second surrogate comes after long runs of ASCII, which are narrowed block by block.
    for (std::u16string const& text : {std::u16string(u"{\"$format\":\"\xD800\"}"),
                                       u"{\"$format\":\"" + std::u16string(45, u'x') + u"\xDC00" +
                                           std::u16string(20, u'x') + u"\"}"}) {
        // The case supplies only the name and the unchecked line. Its text stays empty because an
        // unpaired surrogate has no valid UTF-8 form; the UTF-16 document goes straight to
        // loadJson, without the conversion the table above uses.
        Case const surrogate{"unpaired surrogate", "", 0};
        expectRefused(surrogate, [&] { loadJson(m_model, text); });
    }
}

// The repeated key has to be found by its decoded name, and the error has to stand at the second
// occurrence, in whichever of the two the escape is used.
TEST_F(MalformedTest, ATwiceGivenKeyIsNamedHoweverItIsSpelled) {
    std::string const head =
        "{\"$format\":\"OKF0\",\"$elements\":[\n"
        "{\"$class\":\"iomodel.Item\","
        "\"$uuid\":\"bbbbbbbb-0000-4000-8000-000000000001\"";
    std::string many;  // past the count up to which keys are compared one by one
    // The filler keys k0 to k39 differ from each other and from "name", so "name" stays the only
    // key given twice.
    for (int i = 0; i < 40; ++i)
        many += ",\"k" + std::to_string(i) + "\":\"1\"";
    struct Spelling {
        char const* name;
        std::string keys;
        std::int64_t column;
    };
    std::vector<Spelling> const spellings = {
        {"plain", ",\"name\":\"a\",\"name\":\"b\"", 84},
        {"escaped second", ",\"name\":\"a\",\"na\\u006de\":\"b\"", 84},
        {"escaped first", ",\"na\\u006de\":\"a\",\"name\":\"b\"", 89},
        {"in a large object", ",\"name\":\"a\"" + many + ",\"name\":\"b\"",
         84 + static_cast<std::int64_t>(many.size())},
    };
    for (Spelling const& s : spellings) {
        SCOPED_TRACE(s.name);
        Raised r = raised([&] { loadJson(m_model, u16(head + s.keys + "}]}")); });
        EXPECT_EQ(r.key, "ParseError");
        // The message shows the decoded key, also when the second one was spelled with an escape.
        EXPECT_NE(r.text.find("key \"name\" appears twice"), std::string::npos) << r.text;
        EXPECT_EQ(r.line, 2);
        EXPECT_EQ(r.column, s.column);
        EXPECT_EQ(dump(m_model), m_dump);
    }
}

TEST_F(MalformedTest, UnreadableFilesRaiseFileError) {
    std::string const dir = tempDir();
    // Two different failures: a path that does not exist, and the directory itself, which exists
    // but cannot be read as a file. The empty name is tried separately below.
    for (std::string const& name : {dir + "/missing.xml", dir}) {
        SCOPED_TRACE(name);
        Raised xml = raised([&] {
            oz::io::XmlParser(m_model).parseFile(u16(name), oz::io::DO_NOT_UPDATE_MODEL_URI);
        });
        EXPECT_EQ(xml.key, "FileError") << xml.text;
        EXPECT_EQ(xml.source, u16(name));
        Raised json = raised([&] {
            oz::io::JSONParser(m_model).parseFile(u16(name), oz::io::DO_NOT_UPDATE_MODEL_URI);
        });
        EXPECT_EQ(json.key, "FileError") << json.text;
    }
    EXPECT_EQ(raised([&] {
                  oz::io::XmlParser(m_model).parseFile(u"", oz::io::DO_NOT_UPDATE_MODEL_URI);
              }).key,
              "FileError");
    // One comparison at the end is enough, since none of the calls above may change the model and
    // any change would still be there.
    EXPECT_EQ(dump(m_model), m_dump);
}

// Opened in binary mode so that the bytes arrive unchanged, including the invalid UTF-8 of one
// case and the line breaks that the line numbers depend on. ASSERT_NE needs a function returning
// void and leaves only this helper; the calling test goes on, marked as failed.
void writeFile(std::string const& path, std::string const& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

TEST_F(MalformedTest, ErrorsInFilesNameTheFileAndLine) {
    // `json` chooses the parser, not the ending of `name`. `mentions` is a piece of text the
    // message has to contain, such as the property at fault.
    struct FileCase {
        char const* name;
        std::string text;
        bool json;
        std::int64_t line;
        char const* mentions;
    };
    std::vector<FileCase> const cases = {
        {"bad.xml", HEAD + element("1", " flag=\"maybe\"") + TAIL, false, 3, "flag"},
        {"bad.json",
         "{\"$format\":\"OKF0\",\"$elements\":[\n{\"$class\":\"iomodel.Item\",\"$uuid\":"
         "\"bbbbbbbb-0000-4000-8000-000000000001\",\"name\":\"\xC3\x28\"}]}",
         true, 2, "UTF-8"},
        {"json-read-as.xml", "{\"$format\":\"OKF0\",\"$elements\":[]}\n", false, 1, "text"},
    };
    for (FileCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // tempDir returns the same directory on every pass, so the files lie side by side and need
        // different names.
        std::string const file = tempDir() + "/" + c.name;
        writeFile(file, c.text);
        Raised r = raised([&] {
            if (c.json) {
                oz::io::JSONParser(m_model).parseFile(u16(file), oz::io::DO_NOT_UPDATE_MODEL_URI);
            } else {
                oz::io::XmlParser(m_model).parseFile(u16(file), oz::io::DO_NOT_UPDATE_MODEL_URI);
            }
        });
        EXPECT_EQ(r.key, "ParseError") << r.text;
        // For a file the source is the path as it was given, where parseString reports "<string>".
        // The column is only required to be set, that is, above the -1 that stands for a missing
        // argument and above 0.
        EXPECT_EQ(r.source, u16(file));
        EXPECT_EQ(r.line, c.line) << r.text;
        EXPECT_GT(r.column, 0);
        EXPECT_NE(r.text.find(c.mentions), std::string::npos) << r.text;
        EXPECT_EQ(dump(m_model), m_dump);
    }
}

}  // namespace
}  // namespace iotest
