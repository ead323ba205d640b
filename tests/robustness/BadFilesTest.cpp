// The bad-file corpus (tests/data/bad, and a few large files made here): each file, read by the
// framework's parser into a manager's model and by the service's restore road, gives its error;
// the model stays as it was, the service caches nothing and no file is written.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FuzzSupport.hpp"
#include "RobustnessSupport.hpp"
#include "host/BlockDiagramSet.hpp"
#include "okf/zero/Core.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace vantor::robustness {
namespace {

using filter::VantorFilterManager;
using filter::VantorFilterService;

// Runs each corpus entry as a test of its own: placeFile puts the bytes into the scratch folder,
// then two readers get the same file one after the other. The entry's Road picks the calls for
// both halves, and the error identifiers are compared with the two the entry expects. State is
// captured before the reads and compared afterwards, so the order of the steps in the test
// matters.
constexpr char const* PARSE_ERROR = "okf0:messages:ParseError";
constexpr char const* BAD_FORMAT = "bvcheck:filtercatalog:SerializationFileBadFormat";
constexpr char const* BAD_ENCODING = "lithar:i18n:InvalidEncoding";

/// A filter file (read as XML) or a justification file (read as JSON).
enum class Road { XML, JSON };

// The two errors are kept apart because the roads may answer differently to the same bytes:
// legacy_invalid_utf8.xml is a parse error for the framework and an encoding error for the
// service.
struct BadFile {
    char const* name;
    Road road;
    /// Error of the framework's parser reading the file into a manager's model.
    char const* parserError;
    /// Error of the service's road (restore for XML, the justification manager for JSON).
    char const* serviceError;
    /// Makes the file's bytes; null: the file is tests/data/bad/<name>.
    std::function<std::string()> make;
};

// Reserving the final size first avoids regrowing the text: "<a>" repeated 100000 times is 300,000
// bytes.
std::string repeat(std::string const& piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

constexpr std::size_t DEEP = 100000;
// Both heads leave their root element open, so a generator that wants well-formed text must close
// it. They are read inside the generators, thus when a test runs and not while the table is being
// built.
std::string const LEGACY_HEAD = "<?xml version=\"1.0\"?>\n<rsccat version=\"1.0\">\n";

std::string const XML_HEAD =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<okf:model xmlns:okf=\"urn:okf0:model\" okf:format=\"OKF0\" okf:uri=\"\">\n";

// The table is built on the first call. Large contents stay behind the make functions, so listing
// the tests does not create them. On the service's road, the empty, blank and non-XML files and
// the legacy ones get the bad-format error, except for the legacy file with invalid UTF-8.
std::vector<BadFile> const& corpus() {
    static std::vector<BadFile> const files = {
        {"empty.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"blank.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"truncated.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"not_xml.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"binary_okf0.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"wrong_root.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"invalid_utf8.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"nul_byte.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"mismatched_tags.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"text_after_root.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"entity_bomb.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"external_entity.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"unknown_class.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"unknown_property.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"wrong_value_type.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"unknown_literal.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"duplicate_identity.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"reference_to_nothing.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"bad_uuid.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"char_reference_nul.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"char_reference_noncharacter.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"noncharacter.xml", Road::XML, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"legacy_wrong_root.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"legacy_truncated.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"legacy_invalid_utf8.xml", Road::XML, PARSE_ERROR, BAD_ENCODING, nullptr},
        {"legacy_char_reference_nul.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        {"legacy_control_character.xml", Road::XML, PARSE_ERROR, BAD_FORMAT, nullptr},
        // The legacy reader's parser recurses once per level: refused before it runs.
        {"legacy_deep_nesting.xml", Road::XML, PARSE_ERROR, BAD_FORMAT,
         [] {
             // With the root this opens 100,001 levels and closes none, so a reader that recurses
             // per level would reach its full depth before meeting the end of the text.
             return LEGACY_HEAD + repeat("<a>", DEEP);
         }},
        // A quote in a DOCTYPE means nothing to that parser, so it must not hide what follows.
        {"legacy_deep_after_doctype_quote.xml", Road::XML, PARSE_ERROR, BAD_FORMAT,
         [] {
             // The quote is never closed. A depth scan that took it for the start of a literal
             // would skip the rest of the file and count no levels.
             return "<?xml version=\"1.0\"?>\n<!DOCTYPE rsccat \">\n<rsccat>" + repeat("<a>", DEEP);
         }},
        // Nor may a bracket in another "<!" declaration.
        {"legacy_deep_after_declaration_bracket.xml", Road::XML, PARSE_ERROR, BAD_FORMAT,
         [] {
             // The same trap with a bracket: a scan waiting for the matching "]" would never get
             // to the nested tags.
             return "<?xml version=\"1.0\"?>\n<!ELEMENT x [>\n<rsccat>" + repeat("<a>", DEEP);
         }},
        {"deep_nesting.xml", Road::XML, PARSE_ERROR, PARSE_ERROR,
         [] {
             // Each tag is closed here, so unlike in the truncated files the refusal cannot come
             // from a missing end tag.
             return XML_HEAD + repeat("<a>", DEEP) + repeat("</a>", DEEP) + "</okf:model>\n";
         }},
        {"huge_attribute.xml", Road::XML, PARSE_ERROR, PARSE_ERROR,
         [] {
             // 64 << 20 is 67,108,864 characters in a single attribute value. The colour attribute
             // stands after it, so a reader going from left to right has passed the whole value
             // before it gets there.
             return XML_HEAD +
                    "  <okf:element okf:class=\"vantor.filter.VantorFilterManager\" "
                    "okf:uuid=\"88ebc80f-5fd9-4d66-8287-0abfbe850d4c\" modelName=\"" +
                    std::string(64 << 20, 'x') + "\" colour=\"red\"/>\n</okf:model>\n";
         }},
        {"json_empty.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_trailing_garbage.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_truncated.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_not_object.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_unknown_class.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_wrong_value_type.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_duplicate_key.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_invalid_utf8.json", Road::JSON, PARSE_ERROR, PARSE_ERROR, nullptr},
        {"json_deep_nesting.json", Road::JSON, PARSE_ERROR, PARSE_ERROR,
         [] {
             // The brackets balance, so this is 200,000 bytes of well-formed JSON whose trouble is
             // not its syntax.
             return repeat("[", DEEP) + repeat("]", DEEP);
         }},
    };
    return files;
}

class BadFilesTest : public ScratchTest, public ::testing::WithParamInterface<BadFile> {
protected:
    // Puts the entry's file into the scratch folder under its own name and answers the path. The
    // tests read this copy, so the corpus itself is not touched.
    fs::path placeFile() {
        BadFile const& file = GetParam();
        fs::path const target = m_folder / file.name;
        if (file.make) {
            writeFile(target, file.make());
        } else {
            // Entries without a generator need VANTOR_TEST_DATA to be set.
            fs::path const source = fs::path(std::getenv("VANTOR_TEST_DATA")) / "bad" / file.name;
            // An ASSERT macro cannot be used in a function that returns a value. If the source is
            // missing, this reports its path and copy_file then throws, which ends the test.
            EXPECT_TRUE(fs::exists(source)) << source;
            fs::copy_file(source, target);
        }
        return target;
    }
};

TEST_P(BadFilesTest, GivesItsErrorAndChangesNothing) {
    BadFile const& file = GetParam();
    fs::path const path = placeFile();
    // Taken after the file is placed, so that the file belongs to the expected state and the last
    // check sees both changes to it and files added beside it.
    FolderSnapshot const filesBefore = snapshot(m_folder);

    // The framework's parser, into a model that already holds a manager with filters.
    okf::zero::Model model = vantor::fuzz::sampleModel(5);
    VantorFilterManager manager = VantorFilterService::getInstance()->getVantorManager(model);
    std::string const before = modelState(model);
    std::string const parserError = errorOf([&] {
        if (file.road == Road::XML) {
            manager->restoreFromFile(path.u16string());
        } else {
            // The JSON text is parsed straight into the manager's model, without going through the
            // manager.
            okf::zero::io::JSONParser(model).parseFile(path.u16string(),
                                                       okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
        }
    });
    EXPECT_EQ(parserError, file.parserError);
    // Whatever was read before the error must be gone again, and the filters that were there must
    // remain.
    EXPECT_EQ(modelState(model), before);

    // The service's road.
    VantorFilterService* service = VantorFilterService::getInstance();
    std::string serviceError;
    if (file.road == Road::XML) {
        serviceError =
            errorOf([&] { service->getFilterManagerFromFile(u"badmodel", path.u16string()); });
    } else {
        // This road takes no path: the service finds the file through a parameter of the loaded
        // diagram, so the diagram must be loaded under the same name before the call.
        auto diagram = std::make_unique<BVRootBD>(u"badmodel");
        diagram->setParam("VTModelJustificationFile", path.u16string());
        bvBlockDiagramSet::load(std::move(diagram));
        serviceError = errorOf([&] { service->getJustificationManager(u"badmodel"); });
        // The error has been turned into a string by now, so this line is reached and no diagram
        // stays loaded for the tests that follow.
        bvBlockDiagramSet::close(u"badmodel");
    }
    EXPECT_EQ(serviceError, file.serviceError);
    // The manager obtained for the sample model does not count as cached either, so an entry here
    // could only come from the failed read.
    EXPECT_TRUE(cachedModels().empty());
    EXPECT_EQ(snapshot(m_folder), filesBefore);
}

// GoogleTest allows only letters, digits and underscores in these names, so "empty.xml" becomes
// "empty_xml". The results must also be unique: two files whose names differ only in punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Corpus, BadFilesTest, ::testing::ValuesIn(corpus()),
                         [](::testing::TestParamInfo<BadFile> const& info) {
                             std::string name;
                             for (char const* c = info.param.name; *c; ++c) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace vantor::robustness
