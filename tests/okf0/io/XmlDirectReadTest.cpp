// The XML parser's direct road: the serializer's own text is read straight from its bytes and
// ends exactly as the general reader ends (the same model, the same commit reported, or the same
// error at the same line and column); any other text is left to the general reader, also after
// the direct road had already created and updated elements.
#include <functional>
#include <string>
#include <vector>

#include "io/IoTestSupport.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/testing/XmlReading.hpp"

namespace iotest {
namespace {

using namespace iomodel;
namespace zt = okf::zero::testing;

/// What the commits of a model report.
class Commits : public oz::ModelListener {
public:
    explicit Commits(oz::Model const& model) : m_model(model) { m_model->addListener(this); }
    ~Commits() override { m_model->removeListener(this); }
    void modelChanged(oz::Model const&, oz::ChangeSet const& set) override {
        text += std::to_string(set.created.size()) + " created, " +
                std::to_string(set.destroyed.size()) + " destroyed, " +
                std::to_string(set.changes.size()) + " changed\n";
    }
    std::string text;

private:
    oz::Model m_model;
};

/// How a read into a model ended.
struct Outcome {
    Raised error;
    std::string dump;
    std::string xml;
    std::string commits;
    std::size_t proxies = 0;
    bool direct = false;  ///< the direct road read it
};

/// Replaces the first `from` in `text` (which must hold it).
std::string edited(std::string text, std::string const& from, std::string const& to) {
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string everywhere(std::string text, std::string const& from, std::string const& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class XmlDirectReadTest : public IoTest {
protected:
    void SetUp() override {
        IoTest::SetUp();
        m_other = newModel();
        m_outside = Item::create(m_other, u"outside");
        oz::Model source = newModel();
        buildSample(source, m_outside);
        m_xml = saveXml(source);
    }
    void TearDown() override {
        m_outside = Item();
        m_other = oz::Model();
        IoTest::TearDown();
    }

    static Outcome read(oz::Model const& model, std::string const& text, bool direct) {
        Outcome o;
        Commits commits(model);
        std::uint64_t const before = zt::xmlDirectReadCount();
        zt::setXmlDirectReading(direct);
        o.error = raised([&] { loadXml(model, text); });
        zt::setXmlDirectReading(true);
        o.direct = zt::xmlDirectReadCount() != before;
        o.commits = commits.text;
        o.dump = dump(model);
        o.xml = saveXml(model);
        for (oz::ModelElement const& e : model->getElements())
            o.proxies += e->isProxy() ? 1 : 0;
        return o;
    }

    /// Reads `text` into two models that `prepare` makes alike, one with the direct road
    /// allowed, one without; expects both to end alike and answers the first's outcome.
    Outcome bothRoads(std::string const& text,
                      std::function<void(oz::Model const&)> const& prepare = {}) {
        oz::Model withDirect = newModel();
        oz::Model general = newModel();
        if (prepare) {
            prepare(withDirect);
            prepare(general);
        }
        Outcome const d = read(withDirect, text, true);
        Outcome const g = read(general, text, false);
        EXPECT_FALSE(g.direct);
        EXPECT_EQ(d.error.key, g.error.key) << d.error.text;
        EXPECT_EQ(d.error.text, g.error.text);
        EXPECT_EQ(d.error.line, g.error.line);
        EXPECT_EQ(d.error.column, g.error.column);
        EXPECT_EQ(d.dump, g.dump);
        EXPECT_EQ(d.xml, g.xml);
        EXPECT_EQ(d.commits, g.commits);
        EXPECT_EQ(d.proxies, g.proxies);
        return d;
    }

    /// The sample, then changed: a value of every top-level element, a contained element gone.
    void changedSample(oz::Model const& model) const {
        buildSample(model, m_outside);
        oz::Transaction tx = model->beginTransaction(false);
        for (oz::ModelElement const& e : model->getTopLevelElements()) {
            Item item(static_cast<Item::Impl*>(e.get()));
            item->set(NAME, std::u16string(u"changed"));
            if (Item part = item->basicGetPart())
                part->destroy();
        }
        tx.commit();
    }

    oz::Model m_other;
    Item m_outside;
    std::string m_xml;  ///< the serializer's text of the sample
};

TEST_F(XmlDirectReadTest, TheSerializersTextIsReadDirectlyIntoAnEmptyModel) {
    Outcome const o = bothRoads(m_xml);
    EXPECT_TRUE(o.direct);
    EXPECT_EQ(o.error.key, "");
    EXPECT_EQ(o.xml, m_xml);
    EXPECT_EQ(o.proxies, 1u) << "the reference to an element of another model";
}

TEST_F(XmlDirectReadTest, ElementsTheModelHoldsAreUpdatedInPlace) {
    Outcome const o = bothRoads(m_xml, [&](oz::Model const& m) { changedSample(m); });
    EXPECT_TRUE(o.direct);
    EXPECT_EQ(o.error.key, "");
    EXPECT_EQ(o.xml, m_xml);
    EXPECT_NE(o.commits.find("0 destroyed"), std::string::npos) << o.commits;
}

TEST_F(XmlDirectReadTest, AnOpenTransactionLeavesTheReadToTheGeneralReader) {
    // Ending its own transaction without commit would doom the caller's.
    oz::Model model = newModel();
    oz::Transaction tx = model->beginTransaction(false);
    Outcome const o = read(model, edited(m_xml, "</okf:model>", "<!-- x -->\n</okf:model>"), true);
    EXPECT_FALSE(o.direct);
    EXPECT_EQ(o.error.key, "");
    tx.commit();
    EXPECT_EQ(saveXml(model), m_xml);
}

TEST_F(XmlDirectReadTest, OtherTextsEndAsTheGeneralReaderEndsThem) {
    std::string const first =
        "okf:class=\"iomodel.Item\" okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000001\"";
    std::string const firstSwapped =
        "okf:uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" okf:class=\"iomodel.Item\"";
    std::string const end = "</okf:model>";
    struct Case {
        char const* name;
        std::string text;
        bool refused;
    };
    // Most leave the form late, after elements were created or updated.
    std::vector<Case> const cases = {
        {"a comment", edited(m_xml, end, "  <!-- note -->\n" + end), false},
        {"a processing instruction", edited(m_xml, end, "<?tool x?>\n" + end), false},
        {"CDATA in an entry", edited(m_xml, "<labels>x</labels>", "<labels><![CDATA[x]]></labels>"),
         false},
        {"a byte order mark", "\xEF\xBB\xBF" + m_xml, false},
        {"a DOCTYPE", edited(m_xml, "<okf:model", "<!DOCTYPE m>\n<okf:model"), true},
        {"encoding in lower case", edited(m_xml, "UTF-8", "utf-8"), false},
        {"another encoding", edited(m_xml, "UTF-8", "ISO-8859-1"), true},
        {"identity before class", edited(m_xml, first, firstSwapped), false},
        {"single quotes", edited(m_xml, "name=\"b\"", "name='b'"), false},
        {"a space before the end of a tag", edited(m_xml, "tag=\"t1\"/>", "tag=\"t1\" />"), false},
        {"tabs for indentation", everywhere(m_xml, "\n  ", "\n\t"), false},
        {"no indentation", everywhere(m_xml, "\n ", "\n"), false},
        {"CR LF line ends", everywhere(m_xml, "\n", "\r\n"), false},
        {"an end tag with a space", edited(m_xml, "</okf:element>", "</okf:element >"), false},
        {"text after the root", m_xml + "junk\n", true},
        {"an undeclared entity late", edited(m_xml, "name=\"b\"", "name=\"&b;\""), true},
        {"a raw '<' in a value", edited(m_xml, "name=\"b\"", "name=\"<b\""), true},
        {"an unknown property late", edited(m_xml, "name=\"b\"", "bogus=\"b\""), true},
        {"a bad value late", edited(m_xml, "name=\"b\"", "name=\"b\" count=\"x\""), true},
        {"an identity twice",
         edited(m_xml, "aaaaaaaa-0000-4000-8000-000000000005",
                "aaaaaaaa-0000-4000-8000-000000000003"),
         true},
        {"a second single child",
         edited(m_xml, "<part ",
                "<part okf:class=\"iomodel.Item\" "
                "okf:uuid=\"cccccccc-0000-4000-8000-000000000001\"/>\n    <part "),
         true},
        {"an entry with an element", edited(m_xml, "<labels>x</labels>", "<labels>x<b/></labels>"),
         true},
        {"truncated", m_xml.substr(0, m_xml.size() - 20), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool const intoSample : {false, true}) {
            Outcome const o = bothRoads(c.text, [&](oz::Model const& m) {
                if (intoSample)
                    changedSample(m);
            });
            EXPECT_FALSE(o.direct);
            EXPECT_EQ(o.error.key, c.refused ? "ParseError" : "") << o.error.text;
        }
    }
}

}  // namespace
}  // namespace iotest
