// Reading the legacy exclusion format through the service's restore: how each rule becomes a
// filtered item, what a rule inherits from the rules before it, the parts of an exclusion, and
// the files that cannot be read.
#include <string>
#include <vector>

#include "ServiceTestSupport.hpp"

namespace vantor::filter::test {
namespace {

// Writes small legacy XML documents to files, restores them through the service and checks the
// specifications, the element counts of the model or the diagnostic that result. SetUp loads the
// "demo" model before each test, since rules holding a block path are resolved against it. Tests
// that expect success go mostly through restore, which leaves the restored models in m_models;
// loops clear that list between cases. Tests that expect failure call the service inside
// diagnosticOf and compare the message. The expected ids and counts follow from the document text
// each test passes in, or from a prepared data file.
class LegacyReaderTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        loadModel();
    }

    /// The single specification of a legacy file holding `exclusions`.
    VantorFilterSpecification onlySpecification(std::string const& exclusions) {
        VantorFilterManager manager = restore(writeFile("rules.xml", legacyDocument(exclusions)));
        std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
        // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
        // only recorded and execution goes on. The next line therefore guards the index and
        // returns a null specification for an empty list, which callers test before they
        // dereference it.
        EXPECT_EQ(specifications.size(), 1u);
        return specifications.empty() ? VantorFilterSpecification() : specifications[0];
    }
};

// One row of the rule table. The attributes go into the Rule tag and the value into its paramValue
// as raw XML, so entities and CDATA in a row are decoded by the parser; type and id are what the
// filtered item must then report.
struct RuleCase {
    char const* name;
    std::string attributes;
    std::string value;
    FilterType type;
    std::u16string id;
};

// The flag BVID counts as a path marker only when it is exactly "off". The model name, a slash and
// the value are then joined and looked up: "Controller/Gain" gives "demo/Controller/Gain", which
// is block 2, hence "demo:2". If no block has that path, the joined text itself becomes the id of
// a String filter. With any other flag, or none, Block and Subsystem take the value as the id.
// Library looks up the value as a full path and keeps its kind with an empty id when nothing is
// found.
TEST_F(LegacyReaderTest, EachRuleBecomesTheFilterItsKindAndFlagSelect) {
    // The model "demo": Controller 1, Controller/Gain 2, Controller/Limit 3 (linked to
    // vantorlib/Limit), Plant 4, Plant/Integrator 5.
    std::vector<RuleCase> const cases = {
        {"path of an existing block", R"(BVID="off" Type="Block")", "Controller/Gain",
         FilterType::Block, u"demo:2"},
        {"path naming no block", R"(BVID="off" Type="Block")", "Controller/Nothing",
         FilterType::String, u"demo/Controller/Nothing"},
        {"no separator is added or removed", R"(BVID="off" Type="Block")", "/Controller/Gain",
         FilterType::String, u"demo//Controller/Gain"},
        {"flag absent: the value itself", R"(Type="Block")", "Controller/Gain", FilterType::Block,
         u"Controller/Gain"},
        {"flag on: the value itself", R"(BVID="on" Type="Block")", "Controller/Gain",
         FilterType::Block, u"Controller/Gain"},
        {"flag compared exactly", R"(BVID="OFF" Type="Block")", "Controller/Gain",
         FilterType::Block, u"Controller/Gain"},
        {"subsystem path", R"(BVID="off" Type="Subsystem")", "Plant", FilterType::Subsystem,
         u"demo:4"},
        {"subsystem, flag on", R"(BVID="on" Type="Subsystem")", "demo:4", FilterType::Subsystem,
         u"demo:4"},
        {"library naming a block", R"(BVID="on" Type="Library")", "demo/Controller/Limit",
         FilterType::Library, u"demo:3"},
        {"library naming no block: empty id", R"(BVID="off" Type="Library")", "Controller/Limit",
         FilterType::Library, u""},
        {"mask type whatever the flag", R"(BVID="off" Type="MaskType")", "PIDMask",
         FilterType::MaskType, u"PIDMask"},
        {"block type whatever the flag", R"(BVID="off" Type="BlockType")", "Gain",
         FilterType::BlockType, u"Gain"},
        {"Type in other case is no kind", R"(BVID="off" Type="block")", "Controller/Nothing",
         FilterType::String, u"demo/Controller/Nothing"},
        {"Type with white space is no kind", R"(BVID="off" Type=" Block")", "Nothing",
         FilterType::String, u"demo/Nothing"},
        {"Quenmark path naming no block", R"(BVID="off" Type="Quenmark")", "Nothing",
         FilterType::String, u"demo/Nothing"},
        {"no Type at all", R"(BVID="off")", "Nothing", FilterType::String, u"demo/Nothing"},
        {"value decoded as UTF-8", R"(BVID="on" Type="BlockType")", "R\xC3\xA9gulateur",
         FilterType::BlockType, u"R\u00e9gulateur"},
        {"entities decoded, white space kept", R"(BVID="on" Type="BlockType")", " a &amp; b ",
         FilterType::BlockType, u" a & b "},
        {"CDATA is text", R"(BVID="on" Type="BlockType")", "<![CDATA[a<b]]>", FilterType::BlockType,
         u"a<b"},
        {"empty value", R"(BVID="on" Type="MaskType")", "", FilterType::MaskType, u""},
    };
    for (RuleCase const& c : cases) {
        SCOPED_TRACE(c.name);
        VantorFilterSpecification specification =
            onlySpecification(legacyExclusion(c.attributes, c.value));
        // The fatal assertions come first because the checks below dereference both the
        // specification and its filtered item. A failure here ends the whole test, so the
        // remaining rows are not run.
        ASSERT_TRUE(specification);
        ASSERT_TRUE(specification->getFilteredItem());
        EXPECT_EQ(specification->getType(), c.type);
        // Both sides are converted to UTF-8 so that a mismatch prints as readable text instead of
        // a list of 16-bit code units.
        EXPECT_EQ(utf8(specification->getId()), utf8(c.id));
        // The mode is the same for every row, including those that fall back to a String filter:
        // having a rule is what moves an exclusion from the default Justify to Exclude.
        EXPECT_EQ(specification->getMode(), FilterMode::Exclude);
        // Drops what this row restored so that the next row starts fresh. The "demo" model loaded
        // in SetUp must outlast this, because later rows still resolve paths against it.
        service().clear();
        m_models.clear();
    }
}

// The reader carries flag, kind and value from one rule to the next, even over the border between
// exclusions. In the first case the second rule has no BVID, takes "off" from the first, and so
// "Plant/Integrator" is looked up and gives "demo:5"; without inheritance the id would be the path
// text itself.
TEST_F(LegacyReaderTest, ARuleTakesWhatItLacksFromTheRulesBeforeIt) {
    struct Case {
        char const* name;
        // The XML placed inside the exclusion list; it may hold several exclusions, as in the case
        // that inherits across them.
        std::string exclusions;
        FilterType type;
        std::u16string id;  // of the last specification's filtered item
    };
    std::vector<Case> const cases = {
        {"flag inherited within a rule list",
         R"(<Exclusion><RuleList>
              <Rule BVID="off" Type="Block"><paramValue>Controller/Gain</paramValue></Rule>
              <Rule Type="Block"><paramValue>Plant/Integrator</paramValue></Rule>
            </RuleList></Exclusion>)",
         FilterType::Block, u"demo:5"},
        {"flag inherited across exclusions",
         legacyExclusion(R"(BVID="off" Type="Block")", "Controller/Gain") +
             legacyExclusion(R"(Type="Subsystem")", "Plant"),
         FilterType::Subsystem, u"demo:4"},
        {"value inherited by a rule without paramValue",
         R"(<Exclusion><RuleList>
              <Rule BVID="on" Type="Block"><paramValue>Gain</paramValue></Rule>
              <Rule Type="BlockType"/>
            </RuleList></Exclusion>)",
         FilterType::BlockType, u"Gain"},
        {"kind inherited by a rule without Type",
         R"(<Exclusion><RuleList>
              <Rule BVID="on" Type="MaskType"><paramValue>PIDMask</paramValue></Rule>
              <Rule><paramValue>OtherMask</paramValue></Rule>
            </RuleList></Exclusion>)",
         FilterType::MaskType, u"OtherMask"},
        {"the second rule of an exclusion decides",
         R"(<Exclusion><RuleList>
              <Rule BVID="on" Type="BlockType"><paramValue>Gain</paramValue></Rule>
            </RuleList><RuleList>
              <Rule BVID="on" Type="MaskType"><paramValue>PIDMask</paramValue></Rule>
            </RuleList></Exclusion>)",
         FilterType::MaskType, u"PIDMask"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VantorFilterManager manager =
            restore(writeFile("inherit.xml", legacyDocument(c.exclusions)));
        std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
        ASSERT_FALSE(specifications.empty());
        // The inheriting rule is written last in each case, so its result is in the last
        // specification. Where both rules share one exclusion there is only one specification, and
        // the later rule has replaced the item of the earlier one.
        VantorFilterSpecification const& last = specifications.back();
        EXPECT_EQ(last->getType(), c.type);
        EXPECT_EQ(utf8(last->getId()), utf8(c.id));
        m_models.clear();
    }
}

// When a second rule replaces the filtered item of the first, the old item must be destroyed and
// not merely detached. A detached item would turn up as a second top-level element and raise the
// element count from 7 to 8.
TEST_F(LegacyReaderTest, AReplacedFilteredItemLeavesTheManagerTheOnlyTopLevelElement) {
    okf::zero::Model model = service().restoreFromFile(u"demo", dataFile("replaced_rule.xml"));
    std::vector<okf::zero::ModelElement> const topLevel = model->getTopLevelElements();
    ASSERT_EQ(topLevel.size(), 1u);
    VantorFilterManager manager = service().getVantorManager(model);
    // Compares the pointers, so the manager the service hands out must be the very element at the
    // top of the model, not an equal one.
    EXPECT_EQ(manager.get(), okf::zero::element_cast<VantorFilterManager>(topLevel[0]).get());
    // The manager, two specifications, their metadata and their two remaining filtered items.
    EXPECT_EQ(model->size(), 7u);

    std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
    ASSERT_EQ(specifications.size(), 2u);
    EXPECT_EQ(utf8(specifications[0]->getId()), "demo:3");
    EXPECT_EQ(checksOf(specifications[0]), std::vector<std::u16string>{u"vt_0003"});

    // The same file as a model's filter file: the service keeps what the file holds.
    loadModel(u"other")->setParam("VTModelFilterFile", dataFile("replaced_rule.xml"));
    // The parameter is set before the manager is asked for, so the service finds the file when it
    // loads the filters. The same rule now yields "other:3" instead of "demo:3", because paths are
    // resolved against the model being served and not against a name stored in the file.
    VantorFilterManager served = service().getFilterManager(u"other");
    ASSERT_EQ(served->getFilterCount(), 2);
    EXPECT_EQ(utf8(served->getFilters()[0]->getId()), "other:3");
}

// Checks are gathered from both CheckIDList elements in document order, although a RuleList stands
// between them. Duplicates and surrounding spaces are kept, and ".*" is stored as plain text.
// Element names are matched exactly and by position: "checkid", a CheckID under Unknown and the
// lower-case "exclusion" contribute nothing, the last of which is why exactly one specification is
// expected.
TEST_F(LegacyReaderTest, TheRationaleAndCheckListsAreTakenAsWritten) {
    VantorFilterSpecification specification = onlySpecification(R"(
        <Exclusion Rationale="a &lt; b &#233;">
          <CheckIDList><CheckID>vt_1</CheckID><CheckID> vt_2 </CheckID></CheckIDList>
          <RuleList><Rule BVID="on" Type="BlockType"><paramValue>Gain</paramValue></Rule></RuleList>
          <CheckIDList><CheckID>vt_1</CheckID><CheckID>.*</CheckID><checkid>no</checkid></CheckIDList>
          <Unknown><CheckID>no</CheckID></Unknown>
        </Exclusion>
        <exclusion Rationale="not an Exclusion"/>)");
    ASSERT_TRUE(specification);
    ASSERT_TRUE(specification->getMetadata());
    // The parser decodes the references before the summary is stored: "&#233;" is U+00E9, which is
    // the byte pair C3 A9 in UTF-8.
    EXPECT_EQ(utf8(specification->getMetadata()->getSummary()), "a < b \xC3\xA9");
    EXPECT_TRUE(specification->getMetadata()->getUser().empty());
    EXPECT_EQ(checksOf(specification),
              (std::vector<std::u16string>{u"vt_1", u" vt_2 ", u"vt_1", u".*"}));
}

TEST_F(LegacyReaderTest, MissingPartsOfAnExclusionLeaveTheirDefaults) {
    VantorFilterManager manager = restore(writeFile("parts.xml", legacyDocument(R"(
        <Exclusion Rationale="no rules"><CheckIDList><CheckID>vt_1</CheckID></CheckIDList></Exclusion>
        <Exclusion><RuleList><Rule BVID="on" Type="BlockType"><paramValue>Gain</paramValue></Rule></RuleList></Exclusion>)")));
    std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
    ASSERT_EQ(specifications.size(), 2u);

    // Without a rule there is no item, and the mode stays at its default, Justify. The rationale
    // and the checks are read independently of the rules.
    EXPECT_FALSE(specifications[0]->getFilteredItem());
    EXPECT_EQ(specifications[0]->getMode(), FilterMode::Justify);
    EXPECT_EQ(checksOf(specifications[0]), std::vector<std::u16string>{u"vt_1"});

    // Without a Rationale attribute no metadata element is created at all, so code that reads the
    // summary must test for null first.
    EXPECT_FALSE(specifications[1]->getMetadata());
    EXPECT_TRUE(specifications[1]->getChecks().empty());
    EXPECT_EQ(specifications[1]->getMode(), FilterMode::Exclude);
}

TEST_F(LegacyReaderTest, ExclusionsKeepTheirFileOrderInTheManager) {
    VantorFilterManager manager = restore(dataFile("full.xml"), u"demo");
    // The model name comes from the name passed to restore.
    EXPECT_EQ(utf8(manager->getModelName()), "demo");
    std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
    ASSERT_EQ(specifications.size(), 3u);
    EXPECT_EQ(utf8(specifications[0]->getId()), "demo:2");
    EXPECT_EQ(utf8(specifications[1]->getId()), "demo:4");
    EXPECT_EQ(utf8(specifications[2]->getId()), "Saturate");
    EXPECT_EQ(utf8(specifications[1]->getMetadata()->getSummary()),
              "The plant is not production code");
    EXPECT_TRUE(manager->isCheckFiltered(u"vt_0004", u"demo:2"));
    // No specification has the id "demo:5". It is Plant/Integrator, a block inside Plant, which is
    // the "demo:4" named by the second specification.
    EXPECT_TRUE(manager->isCheckFiltered(u"anything", u"demo:5"));
    EXPECT_FALSE(manager->isCheckFiltered(u"vt_0001", u"demo:3"));
}

// An empty list is a valid file, not a format error. The manager is then the only element of the
// model, and it takes the name passed in; no rule has to be resolved, so the test never loads a
// model called "renamed".
TEST_F(LegacyReaderTest, AnExclusionListWithoutExclusionsGivesAnEmptyManager) {
    VantorFilterManager manager = restore(dataFile("no_exclusions.xml"), u"renamed");
    EXPECT_EQ(manager->getFilterCount(), 0);
    EXPECT_EQ(utf8(manager->getModelName()), "renamed");
    EXPECT_EQ(m_models.back()->size(), 1u);
}

TEST_F(LegacyReaderTest, UnreadableLegacyFilesAreBadFormat) {
    std::string deep;
    // Depth is a case of its own: a parser or tree walk that recursed once per level without a
    // limit could exhaust the stack here instead of reporting an error.
    for (int i = 0; i < 100000; ++i)
        deep += "<n>";
    // All files are written while this table is built, before the loop restores the first one, so
    // each generated file needs its own name. The path is kept beside the label because the
    // diagnostic must repeat it.
    std::vector<std::pair<char const*, std::u16string>> const files = {
        {"malformed", dataFile("malformed.xml")},
        {"empty", dataFile("empty.xml")},
        {"another root element", dataFile("other_root.xml")},
        {"first System without ExclusionList", dataFile("second_system.xml")},
        {"100,000 levels deep", writeFile("deep.xml", legacyDocument(deep))},
        // Characters that XML does not allow, raw or by reference, wherever they stand.
        {"U+0000 by reference in a rationale",
         writeFile("c1.xml", legacyDocument(R"(<Exclusion Rationale="a&#0;b"/>)"))},
        {"U+001F by reference in a value",
         writeFile("c2.xml", legacyDocument(legacyExclusion(R"(Type="BlockType")", "&#x1F;")))},
        {"U+FFFE by reference in a check",
         writeFile("c3.xml", legacyDocument(legacyExclusion(R"(Type="BlockType")", "Gain",
                                                            "<CheckID>&#xFFFE;</CheckID>")))},
        {"a surrogate by reference in an attribute that is not read",
         writeFile("c4.xml", legacyDocument(legacyExclusion(R"(Type="BlockType" RegExp="&#xD800;")",
                                                            "Gain")))},
        {"a raw control character in a check",
         writeFile("c5.xml", legacyDocument(legacyExclusion(R"(Type="BlockType")", "Gain",
                                                            "<CheckID>a\x01b</CheckID>")))},
        {"a raw U+FFFF in a rationale",
         writeFile("c6.xml", legacyDocument("<Exclusion Rationale=\"\xEF\xBF\xBF\"/>"))},
        {"a raw control character in a comment",
         writeFile("c7.xml", legacyDocument("<!-- \x02 --><Exclusion/>"))},
    };
    for (auto const& [name, file] : files) {
        SCOPED_TRACE(name);
        // The lambda delays the restore until diagnosticOf runs it, so that the failure is
        // captured as a diagnostic that can be inspected.
        std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
            diagnosticOf([&] { service().restoreFromFile(u"demo", file); });
        ASSERT_TRUE(diagnostic);
        EXPECT_EQ(diagnostic->messageID().component(), "bvcheck:filtercatalog");
        EXPECT_EQ(diagnostic->messageID().key(), "SerializationFileBadFormat");
        // The message must name the file that failed, which is the only thing that tells these
        // otherwise identical errors apart.
        EXPECT_EQ(utf8(stringArgument(diagnostic->messageID())), utf8(file));
    }
}

// The counterpart of the 100,000-level case: 200 closed levels of an unknown element are accepted
// and skipped, and the exclusion after them is still read.
TEST_F(LegacyReaderTest, NestingThatTheReaderCanTakeStillRestores) {
    std::string nested;
    for (int i = 0; i < 200; ++i)
        nested += "<n>";
    for (int i = 0; i < 200; ++i)
        nested += "</n>";
    VantorFilterManager manager = restore(writeFile(
        "nested.xml",
        legacyDocument(nested + legacyExclusion(R"(BVID="on" Type="BlockType")", "Gain"))));
    EXPECT_EQ(manager->getFilterCount(), 1);
}

// Even a rule with the flag on, whose value needs no path lookup, requires the model to be loaded.
// The error is a different one from a bad file, and its argument is the model name, not the file
// path.
TEST_F(LegacyReaderTest, ARuleOfAModelThatIsNotLoadedCannotBeRead) {
    std::u16string const file =
        writeFile("rule.xml", legacyDocument(legacyExclusion(R"(BVID="on" Type="Block")", "x")));
    std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
        diagnosticOf([&] { service().restoreFromFile(u"ghost", file); });
    ASSERT_TRUE(diagnostic);
    EXPECT_EQ(diagnostic->messageID().identifier(), "bvcheck:filtercatalog:UnableToOpenModel");
    EXPECT_EQ(utf8(stringArgument(diagnostic->messageID())), "ghost");

    // Without rules nothing asks for the model.
    std::u16string const noRules =
        writeFile("norules.xml", legacyDocument("<Exclusion><CheckIDList><CheckID>a</CheckID>"
                                                "</CheckIDList></Exclusion>"));
    // The same unloaded name succeeds here, so the model is requested when a rule is read and not
    // at the start of the restore.
    EXPECT_EQ(restore(noRules, u"ghost")->getFilterCount(), 1);
}

TEST_F(LegacyReaderTest, ARuleOfNoFilterKindLeavesAnExclusionThatMatchesNothing) {
    // "Quenmark", "BlockParameters" and unknown rules name no filter class unless their path
    // names no block (then they become text filters). Such an exclusion keeps its checks, reason
    // and mode but covers no item; the rest of the file still applies.
    for (std::string const& attributes : {std::string(R"(BVID="on" Type="Quenmark")"),
                                          std::string(R"(BVID="on" Type="BlockParameters")"),
                                          std::string(R"(BVID="off" Type="Other")")}) {
        SCOPED_TRACE(attributes);
        std::u16string const file =
            writeFile("kind.xml",
                      legacyDocument(legacyExclusion(attributes, "Controller/Gain") +
                                     legacyExclusion(R"(BVID="on" Type="BlockType")", "Gain", "")));
        // The first round reads the legacy text; the second reads what saving the restored manager
        // wrote. Running the same checks on both shows that an exclusion without an item survives
        // a save.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "restored" : "saved and restored again");
            VantorFilterManager manager = restore(file);
            std::vector<VantorFilterSpecification> specifications = specificationsOf(manager);
            ASSERT_EQ(specifications.size(), 2u);
            VantorFilterSpecification const& none = specifications[0];
            EXPECT_FALSE(none->getFilteredItem());
            EXPECT_EQ(none->getMode(), FilterMode::Exclude);
            EXPECT_EQ(checksOf(none), std::vector<std::u16string>{u"vt_0001"});
            ASSERT_TRUE(none->getMetadata());
            EXPECT_EQ(utf8(none->getMetadata()->getSummary()), "why");
            // Asks for a check the exclusion lists, on the block its path leads to. The missing
            // item must mean that nothing is covered, not that everything is.
            EXPECT_FALSE(manager->isCheckFiltered(u"vt_0001", u"demo:2"));
            EXPECT_EQ(utf8(specifications[1]->getId()), "Gain");
            EXPECT_EQ(manager->getModel()->getTopLevelElements().size(), 1u);
            if (round == 0) {
                // Saving replaces the legacy file under the same path, so the next restore reads
                // the saved form. The models are cleared only afterwards, since the manager being
                // saved belongs to one of them.
                manager->saveToFile(file, false);
                m_models.clear();
            }
        }
    }
}

// The second rule has neither flag nor value and inherits "on" and "demo:2" from the first; only
// its kind differs. That kind yields no filter, and the result replaces the Block item with
// nothing instead of leaving the earlier one in force.
TEST_F(LegacyReaderTest, ALaterRuleOfNoFilterKindTakesTheEarlierItemAway) {
    // As with any two rules, the later one decides: the exclusion is left without an item, and
    // the earlier item does not stay behind in the model.
    VantorFilterSpecification specification = onlySpecification(
        R"(<Exclusion><RuleList><Rule BVID="on" Type="Block"><paramValue>demo:2</paramValue></Rule>)"
        R"(<Rule Type="Quenmark"/></RuleList></Exclusion>)");
    ASSERT_TRUE(specification);
    EXPECT_FALSE(specification->getFilteredItem());
    // The mode depends on the exclusion having had a rule, not on an item being left, so it
    // remains Exclude.
    EXPECT_EQ(specification->getMode(), FilterMode::Exclude);
    EXPECT_EQ(m_models.back()->getTopLevelElements().size(), 1u);
    EXPECT_EQ(m_models.back()->size(), 2u);  // the manager and the specification
}

}  // namespace
}  // namespace vantor::filter::test
