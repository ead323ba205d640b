#include "VantorOldXMLReader.hpp"

#include <algorithm>
#include <istream>
#include <memory>
#include <streambuf>
#include <string_view>
#include <utility>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "ServiceDiagnostics.hpp"
#include "host/BlockDiagramSet.hpp"
#include "host/FilterCatalog.hpp"
#include "host/ValidateHandle.hpp"
#include "lt/Filesystem.hpp"
#include "lt/I18n.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/FilterHelper.hpp"

namespace vantor::filter {

namespace ptree = boost::property_tree;

namespace {

// Parameter values are decoded explicitly as UTF-8, while the attributes and check IDs go through
// to_ustring.
std::u16string decodeParamValue(std::string const& text) {
    if (text.empty())
        return std::u16string();
    lt::i18n::codecvt_string_to_ustring const utf8("UTF-8", true);
    return utf8.do_convert(text);
}

/// Whether 8-bit text holds the UTF-8 form of a character that XML does not allow: a C0 control
/// other than tab, line feed and carriage return, a surrogate, U+FFFE or U+FFFF. The XML reader
/// takes such characters raw and decodes references to them without a word, so the reader
/// looks for them itself.
bool holdsCharacterXmlForbids(std::string_view text) {
    auto const* s = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t const n = text.size();
    // Nearly every text is printable ASCII with tabs and line ends, none of which can be or
    // start a forbidden character: told by comparisons only, which the compiler runs over many
    // bytes at a time, before the byte-by-byte look for the real ones.
    unsigned suspect = 0;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned const c = s[i];
        suspect |= (c - 0x20u > 0x5Fu) & (c != '\t') & (c != '\n') & (c != '\r');
    }
    if (suspect == 0)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned const c = s[i];
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return true;
        if (c == 0xED && i + 1 < n && s[i + 1] >= 0xA0 && s[i + 1] <= 0xBF)
            return true;  // a surrogate
        if (c == 0xEF && i + 2 < n && s[i + 1] == 0xBF && (s[i + 2] == 0xBE || s[i + 2] == 0xBF))
            return true;  // U+FFFE, U+FFFF
    }
    return false;
}

[[noreturn]] void refuseCharacter(std::u16string const& fileName) {
    throw ptree::xml_parser_error("a character that XML does not allow",
                                  lt::i18n::to_string(fileName), 0);
}

/// Refuses a tree any of whose texts or attribute values holds a character XML does not allow
/// (given by reference: the raw ones were refused before parsing).
void refuseForbiddenCharacters(ptree::ptree const& node, std::u16string const& fileName) {
    if (holdsCharacterXmlForbids(node.data()))
        refuseCharacter(fileName);
    for (auto const& child : node)
        refuseForbiddenCharacters(child.second, fileName);
}

/// The file's bytes as the XML reader takes them, measured for depth and looked through for
/// raw characters that XML does not allow as they go by: such a file is refused while it is
/// read, before the reader parses any of it (it parses once it has the whole text), too deep
/// nesting first, as it is the graver fault. One pass over the bytes, and none of them copied
/// but by the reader itself.
class DepthGuardedInput : public std::streambuf {
public:
    DepthGuardedInput(std::streambuf& source, std::u16string const& fileName)
        : m_source(source),
          m_fileName(fileName),
          m_scanner(LEGACY_MAX_DEPTH),
          m_buffer(new char[BUFFER_SIZE]) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        std::streamsize const got = m_source.sgetn(m_buffer.get(), BUFFER_SIZE);
        if (got <= 0) {
            if (!m_finished) {
                m_finished = true;
                if (m_scanner.finish())
                    refuse();
                if (m_forbidden)
                    refuseCharacter(m_fileName);
            }
            return traits_type::eof();
        }
        std::size_t const size = static_cast<std::size_t>(got);
        if (m_scanner.feed(m_buffer.get(), size))
            refuse();
        lookForForbiddenCharacters(size);
        setg(m_buffer.get(), m_buffer.get(), m_buffer.get() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    static constexpr std::streamsize BUFFER_SIZE = 1 << 16;

    /// A character's UTF-8 form may straddle two pieces: the last two bytes of the piece
    /// before are looked at again with the first two of this one.
    void lookForForbiddenCharacters(std::size_t size) {
        if (m_forbidden)
            return;
        std::string seam = m_tail;
        seam.append(m_buffer.get(), std::min<std::size_t>(size, 2));
        m_forbidden = holdsCharacterXmlForbids(seam) ||
                      holdsCharacterXmlForbids(std::string_view(m_buffer.get(), size));
        std::size_t const kept = std::min<std::size_t>(size, 2);
        m_tail.assign(m_buffer.get() + size - kept, kept);
    }

    [[noreturn]] void refuse() const {
        throw ptree::xml_parser_error("elements nested too deeply", lt::i18n::to_string(m_fileName),
                                      0);
    }

    std::streambuf& m_source;
    std::u16string const& m_fileName;
    ElementDepthScanner m_scanner;
    std::unique_ptr<char[]> m_buffer;
    std::string m_tail;  ///< the last bytes of the piece before, for `lookForForbiddenCharacters`
    bool m_forbidden = false;
    bool m_finished = false;
};

// Writes only the fields that the rule has and leaves the others in `record` as they were.
void readRule(ptree::ptree const& rule, OldRule& record, VantorOldXMLReader& reader) {
    if (auto attributes = rule.get_child_optional("<xmlattr>")) {
        if (auto flag = attributes->get_child_optional("BVID")) {
            record.bvidFlag = lt::i18n::to_ustring(flag->data());
        }
        if (auto type = attributes->get_child_optional("Type")) {
            record.kind = reader.getOldRuleKind(type->data());
        }
    }
    if (auto value = rule.get_child_optional("paramValue")) {
        record.value = decodeParamValue(value->data());
    }
}

}  // namespace

VantorOldXMLReader::~VantorOldXMLReader() = default;

std::vector<VantorFilterSpecification> VantorOldXMLReader::read(std::u16string const& fileName,
                                                                std::u16string const& modelName,
                                                                okf::zero::Model const& model) {
    lt::filesystem::basic_ifstream<char> in(
        lt::filesystem::detail::make_native_access_form_with_cleanup(fileName), std::ios_base::in);
    if (!in)
        throw ptree::xml_parser_error("cannot open file", lt::i18n::to_string(fileName), 0);
    DepthGuardedInput guarded(*in.rdbuf(), fileName);
    std::istream stream(&guarded);
    ptree::ptree root;
    ptree::read_xml(stream, root, ptree::xml_parser::no_comments);
    refuseForbiddenCharacters(root, fileName);
    ptree::ptree const& exclusions = root.get_child("rsccat.SystemList.System.ExclusionList");

    std::vector<VantorFilterSpecification> specifications;
    OldRule record;
    boost::uuids::uuid const nil = boost::uuids::nil_uuid();
    for (auto const& [name, exclusion] : exclusions) {
        if (name != "Exclusion")
            continue;
        VantorFilterSpecification specification = VantorFilterSpecification::create(model, nil);
        if (auto rationale = exclusion.get_child_optional("<xmlattr>.Rationale")) {
            Metadata metadata = Metadata::create(model, nil);
            metadata->setSummary(lt::i18n::to_ustring(rationale->data()));
            specification->setMetadata(metadata);
        }
        for (auto const& [childName, child] : exclusion) {
            if (childName == "RuleList") {
                for (auto const& [ruleName, rule] : child) {
                    if (ruleName != "Rule")
                        continue;
                    readRule(rule, record, *this);
                    addOldRule(record, specification, modelName);
                }
            } else if (childName == "CheckIDList") {
                auto& checks = specification->getChecksMutable();
                for (auto const& [checkName, check] : child) {
                    if (checkName == "CheckID")
                        checks.push_back(lt::i18n::to_ustring(check.data()));
                }
            }
        }
        specifications.push_back(std::move(specification));
    }
    return specifications;
}

void VantorOldXMLReader::addOldRule(OldRule const& rule,
                                    VantorFilterSpecification const& specification,
                                    std::u16string const& modelName) {
    BVRootBD* blockDiagram = bvBlockDiagramSet::nameToBlockDiagram(bvsvString(modelName));
    if (!blockDiagram) {
        detail::throwServiceDiagnostic(bvcheck::filtercatalog::UnableToOpenModel(modelName));
    }

    static constexpr FilterType KIND_TYPES[] = {
        FilterType::Subsystem, FilterType::Library, FilterType(0),         FilterType(0),
        FilterType::MaskType,  FilterType::Block,   FilterType::BlockType, FilterType(0)};
    FilterType type = KIND_TYPES[rule.kind];
    std::u16string id;
    auto bvidOf = [](double handle) {
        return lt::i18n::to_ustring(FilterHelper::handleToBVID(handle));
    };
    switch (rule.kind) {
        case OLD_RULE_MASK_TYPE:
        case OLD_RULE_BLOCK_TYPE:
            id = rule.value;
            break;
        case OLD_RULE_LIBRARY: {
            double handle = FilterHelper::stringToHandle(rule.value);
            if (bvgc::bvuValidateHandle(handle))
                id = bvidOf(handle);
            break;
        }
        default:
            if (rule.bvidFlag == u"off") {
                std::u16string path = blockDiagram->name() + u"/" + rule.value;
                double handle = FilterHelper::stringToHandle(path);
                if (bvgc::bvuValidateHandle(handle)) {
                    id = bvidOf(handle);
                } else {
                    id = std::move(path);
                    type = FilterType::String;
                }
            } else {
                id = rule.value;
            }
            break;
    }

    // A later rule of the same exclusion replaces the filtered item; the replaced item is
    // dropped, so that the restored model keeps the manager as its only top-level element.
    IFilter replaced = specification->getFilteredItem();
    if (type == FilterType(0)) {
        // A rule of a kind that no filter class stands for: the exclusion is kept, with its
        // checks and reason, but covers no item, rather than failing the whole file.
        specification->setFilteredItem(IFilter());
        specification->setMode(FilterMode::Exclude);
    } else {
        specification->addVantorFilter(id, type, FilterMode::Exclude);
    }
    if (replaced && replaced != specification->getFilteredItem())
        replaced->destroy();
}

// Names must match exactly, including case: "block" gives OLD_RULE_OTHER, not OLD_RULE_BLOCK. An
// unknown name is no error; addOldRule resolves such a rule through its default branch.
OldRuleKind VantorOldXMLReader::getOldRuleKind(std::string const& typeText) {
    static constexpr std::pair<char const*, OldRuleKind> NAMES[] = {
        {"Subsystem", OLD_RULE_SUBSYSTEM}, {"Library", OLD_RULE_LIBRARY},
        {"Quenmark", OLD_RULE_QUENMARK},   {"BlockParameters", OLD_RULE_BLOCK_PARAMETERS},
        {"MaskType", OLD_RULE_MASK_TYPE},  {"Block", OLD_RULE_BLOCK},
        {"BlockType", OLD_RULE_BLOCK_TYPE}};
    for (auto const& [name, kind] : NAMES) {
        if (typeText == name)
            return kind;
    }
    return OLD_RULE_OTHER;
}

}  // namespace vantor::filter
