// Finding a model's filter and exclusion files (model parameter or package part), telling the
// legacy format from the current one, and the errors of restoring either.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ServiceTestSupport.hpp"
#include "VantorOldXMLReader.hpp"
#include "okf/zero/io/IO.hpp"

namespace vantor::filter::test {
namespace {

using FileDiscoveryTest = ServiceTest;

// Reads in binary mode so that bytes compare exactly on any platform. A file that cannot be opened
// gives an empty string and no error, so a caller that relies on content has to check for that.
std::string contentsOf(std::u16string const& file) {
    std::ifstream in(utf8(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parameter that is set settles the question even when its file is missing: the package part is
// then ignored and embedded is false. With the parameter unset the package is the source that was
// asked, so embedded is true even when it holds no part and nothing is found.
TEST_F(FileDiscoveryTest, AParameterDecidesAloneAndThePackageServesWhenItIsUnset) {
    enum class Parameter { Unset, ExistingFile, MissingFile };
    struct Case {
        char const* name;
        bool exclusions;
        Parameter parameter;
        bool part;
        bool found;
        bool embedded;
    };
    std::vector<Case> const cases = {
        {"filters: existing file", false, Parameter::ExistingFile, true, true, false},
        {"filters: missing file, package not consulted", false, Parameter::MissingFile, true, false,
         false},
        {"filters: package part", false, Parameter::Unset, true, true, true},
        {"filters: nothing", false, Parameter::Unset, false, false, true},
        {"exclusions: existing file", true, Parameter::ExistingFile, false, true, false},
        {"exclusions: missing file", true, Parameter::MissingFile, true, false, false},
        {"exclusions: package part", true, Parameter::Unset, true, true, true},
        {"exclusions: nothing", true, Parameter::Unset, false, false, true},
    };
    std::u16string const existing = writeFile("existing.xml", "file bytes");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BVRootBD* model = loadModel();
        std::string const parameterName =
            c.exclusions ? "VTModelExclusionFile" : "VTModelFilterFile";
        std::u16string const partName =
            c.exclusions ? u"/vantor/exclusions.xml" : u"/vantor/filters.xml";
        // The other selector's parameter and part must play no part.
        model->setParam(c.exclusions ? "VTModelFilterFile" : "VTModelExclusionFile", existing);
        model->addPart(c.exclusions ? u"/vantor/filters.xml" : u"/vantor/exclusions.xml",
                       "other part");
        if (c.parameter == Parameter::ExistingFile)
            model->setParam(parameterName, existing);
        if (c.parameter == Parameter::MissingFile)
            model->setParam(parameterName, pathOf("none.xml"));
        if (c.part)
            model->addPart(partName, "part bytes");

        // Both outputs start with a wrong value, a stale name and the opposite of the expected
        // flag, so a call that leaves one of them unassigned fails the checks below.
        std::u16string fileName = u"stale";
        bool embedded = !c.embedded;
        EXPECT_EQ(service().hasExistingFilters(model, fileName, embedded, c.exclusions), c.found);
        EXPECT_EQ(embedded, c.embedded);
        if (!c.found) {
            EXPECT_EQ(utf8(fileName), "");
        } else if (c.parameter == Parameter::ExistingFile) {
            EXPECT_EQ(utf8(fileName), utf8(existing));
        } else {
            // A package part comes back as the name of a readable file holding its bytes. Only the
            // bytes are compared, because the name of that file is no part of the rule.
            EXPECT_EQ(contentsOf(fileName), "part bytes");
        }
        // The parameters and parts belong to this diagram, so it is closed before the next case
        // sets up its own.
        bvBlockDiagramSet::closeAll();
    }
}

// A null diagram is answered, not refused, and both outputs are still overwritten. Unlike a loaded
// model with nothing set, which reports embedded as true, it reports false.
TEST_F(FileDiscoveryTest, NoBlockDiagramFindsNothing) {
    std::u16string fileName = u"stale";
    bool embedded = true;
    EXPECT_FALSE(service().hasExistingFilters(nullptr, fileName, embedded, false));
    EXPECT_EQ(utf8(fileName), "");
    EXPECT_FALSE(embedded);
}

TEST_F(FileDiscoveryTest, ModelParametersReadAsTextAndUnsetAsEmpty) {
    BVRootBD* model = loadModel();
    model->setParam("VTModelJustificationFile", u"j\u00e9.json");
    // The value holds U+00E9, which is the two bytes C3 A9 in UTF-8, so a conversion that loses
    // non-ASCII letters shows up here.
    EXPECT_EQ(utf8(service().getModelParameterString(model, u"VTModelJustificationFile")),
              "j\xC3\xA9.json");
    EXPECT_EQ(utf8(service().getModelParameterString(model, u"VTModelFilterFile")), "");
}

// The second line that is not blank must hold OKF0, in capitals, for the file to be of the current
// format. In "<?xml?>", "<a>", "<OKF0/>" that line is "<a>", so the file is legacy. When there is
// just one such line, it decides alone, and a file with none is legacy.
TEST_F(FileDiscoveryTest, TheSecondNonBlankLineTellsTheFormat) {
    struct Case {
        char const* name;
        std::string bytes;
        bool legacy;
    };
    std::vector<Case> const cases = {
        {"marker on the second line", "<?xml version=\"1.0\"?>\n<okf0:model OKF0/>\n", false},
        {"blank lines and indentation first", "\n \t\n  <?xml?>\r\n\n\n    x OKF0 y\n", false},
        {"marker on the first line only", "<OKF0>\n<rsccat/>\n", true},
        {"marker on the third line", "<?xml?>\n<a>\n<OKF0/>\n", true},
        {"marker in lower case", "<?xml?>\n<okf0/>\n", true},
        {"one line with the marker", "   <OKF0/>", false},
        {"one line without it", "<rsccat/>", true},
        {"carriage returns stay in the line", "<?xml?>\r\nOKF0\r\n", false},
        {"empty", "", true},
        {"blank only", " \n\t\r\n\v\f", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service().isOldFile(writeFile("format.xml", c.bytes)), c.legacy);
    }
    // A missing file does not count as legacy, so restoring it takes the current road and fails
    // with that parser's error, as the next test expects.
    EXPECT_FALSE(service().isOldFile(pathOf("missing.xml")));
}

TEST_F(FileDiscoveryTest, CurrentFormatFailuresCarryTheFrameworksMessage) {
    std::vector<std::pair<char const*, std::u16string>> const files = {
        {"missing file", pathOf("missing.xml")},
        {"malformed", writeFile("bad.xml", "<?xml version=\"1.0\"?>\n<OKF0 <<<\n")},
    };
    for (auto const& [name, file] : files) {
        SCOPED_TRACE(name);
        std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
            diagnosticOf([&] { service().restoreFromFile(u"demo", file); });
        // This must be an ASSERT, since the checks after it dereference the pointer, which is null
        // when no diagnostic was thrown.
        ASSERT_TRUE(diagnostic);
        EXPECT_EQ(diagnostic->messageID().component(), "okf0:messages");
        // The diagnostic repeats the framework's message ID and also keeps the original error as
        // its cause.
        EXPECT_NE(diagnostic->cause(), nullptr);
    }
}

TEST_F(FileDiscoveryTest, ASavedManagerRestoresWhole) {
    loadModel();
    // With an empty file name there is nothing to restore, and the service hands out an empty
    // manager to fill.
    VantorFilterManager original = service().getFilterManagerFromFile(u"demo", u"");
    original->excludeCheck(u"demo:2", FilterType::Block, u"reason", u"vt_0001");
    original->justifyCheck(u"vt_0002", u"accepted");
    std::u16string const file = pathOf("saved.xml");
    original->saveToFile(file, false);
    EXPECT_FALSE(service().isOldFile(file));

    VantorFilterManager restored = restore(file);
    // Two different objects are needed for the comparison below to mean anything. The JSON text
    // stands for the whole content, so it covers the exclusion and the justification together
    // although the file itself is XML.
    ASSERT_NE(restored.get(), original.get());
    EXPECT_EQ(utf8(restored->saveAsJSONString()), utf8(original->saveAsJSONString()));
}

TEST_F(FileDiscoveryTest, EveryTruncationOfAFileRestoresOrFailsAsADiagnostic) {
    loadModel();
    VantorFilterManager manager = service().getFilterManagerFromFile(u"demo", u"");
    manager->excludeCheck(u"demo:2", FilterType::Block, u"reason", u"vt_0001");
    std::u16string const saved = pathOf("whole.xml");
    manager->saveToFile(saved, false);

    for (std::u16string const& source : {dataFile("full.xml"), saved}) {
        SCOPED_TRACE(utf8(source));
        std::string const bytes = contentsOf(source);
        // Without this check an unreadable source would slip through the loop: no prefix would be
        // tried, and the count check would still hold, since 0 is greater than -4.
        ASSERT_FALSE(bytes.empty());
        // The final check demands more than size minus 4 refusals. Of the size prefixes tried, at
        // most three may therefore restore.
        int refused = 0;
        // The full length is left out and restored separately after the loop. Length 0 goes to the
        // legacy reader for both sources, because an empty file counts as legacy.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            std::u16string const file = writeFile("prefix.xml", bytes.substr(0, length));
            try {
                okf::zero::Model model = service().restoreFromFile(u"demo", file);
            } catch (host::DiagnosticException const&) {
                // Only a diagnostic counts as a refusal. Another standard exception is recorded as
                // a failure with the length of the prefix, and the loop goes on to the next one.
                ++refused;
            } catch (std::exception const& error) {
                ADD_FAILURE() << length << " bytes: not a diagnostic: " << error.what();
            }
        }
        // Almost every cut breaks the document; only cuts in the trailing white space do not.
        EXPECT_GT(refused, static_cast<int>(bytes.size()) - 4);
        EXPECT_TRUE(restore(writeFile("whole-copy.xml", bytes)));
    }
}

// No file name holds U+0000: a name that does must not reach the file whose name ends before it.
// A name that has no 8-bit form (an unpaired surrogate) names no file either.
TEST_F(FileDiscoveryTest, ANameThatNoFileCanHaveNamesNoFileOnEveryRoad) {
    loadModel();
    std::u16string const legacy =
        writeFile("legacy.xml", legacyDocument(legacyExclusion(R"(Type="BlockType")", "Gain")));
    std::u16string const current = pathOf("current.xml");
    {
        VantorFilterManager saved = service().getFilterManagerFromFile(u"saved", u"");
        saved->excludeCheck(u"demo:2", FilterType::Block, u"reason", u"vt_0001");
        saved->saveToFile(current, false);
        // Drops the manager cached as "saved", so that the checks for an empty cache below see
        // only what the failing roads leave behind.
        service().clear();
    }
    std::string const currentBytes = contentsOf(current);
    // The string is built from a count and a character because a literal beginning with U+0000
    // would end there when converted from a pointer. What follows the zero makes the full name
    // differ from that of the existing file.
    std::u16string const cut = std::u16string(1, u'\0') + u".elsewhere";
    struct Case {
        char const* what;
        std::u16string name;
        char const* restoreError;  ///< the XML parser's, as the restore's diagnostic
    };
    std::vector<Case> const cases = {
        {"a legacy file's name, then U+0000", legacy + cut, "okf0:messages:FileError"},
        {"a current file's name, then U+0000", current + cut, "okf0:messages:FileError"},
        {"U+0000 alone", std::u16string(1, u'\0'), "okf0:messages:FileError"},
        {"an unpaired surrogate", current + u"\xD800", "lithar:i18n:InvalidEncoding"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string const& name = c.name;
        // As with a missing file, the answer is not legacy, so the restore below reports the error
        // of the current format's parser.
        EXPECT_FALSE(service().isOldFile(name));

        std::unique_ptr<bvsvDiagnosticImpl> diagnostic =
            diagnosticOf([&] { service().restoreFromFile(u"demo", name); });
        ASSERT_TRUE(diagnostic);
        EXPECT_EQ(diagnostic->messageID().identifier(), c.restoreError);
        EXPECT_TRUE(diagnosticOf([&] { service().getFilterManagerFromFile(u"demo", name); }));
        EXPECT_TRUE(service().getCurrentModels().empty());
        EXPECT_ANY_THROW(VantorOldXMLReader().read(name, u"demo", newModel()));

        // The manager and the JSON parser share this fresh model, so the count of 0 further down
        // shows that neither failed road left a filter in it.
        okf::zero::Model model = newModel();
        VantorFilterManager manager = VantorFilterManager::create(model, boost::uuids::nil_uuid());
        EXPECT_NE(messageOf([&] { manager->restoreFromFile(name); }), "<no error>");
        EXPECT_NE(messageOf([&] {
                      okf::zero::io::JSONParser(model).parseFile(
                          name, okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
                  }),
                  "<no error>");
        EXPECT_EQ(manager->getFilterCount(), 0);
        // Saving is the road that could do damage: a name cut at U+0000 would be that of
        // current.xml. Its bytes are compared right after the refusal.
        EXPECT_NE(messageOf([&] { manager->saveToFile(name, false); }), "<no error>");
        EXPECT_EQ(contentsOf(current), currentBytes);

        // Named by the model's parameter, it is a file that does not exist.
        bvBlockDiagramSet::nameToBlockDiagram(bvsvString(u"demo"))
            ->setParam("VTModelFilterFile", name);
        // Here nothing is thrown: a parameter whose file is not found leads to an empty manager.
        // It is cached, so it is cleared before the next case expects an empty cache.
        EXPECT_EQ(service().getFilterManager(u"demo")->getFilterCount(), 0);
        service().clear();
    }
}

}  // namespace
}  // namespace vantor::filter::test
