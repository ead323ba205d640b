// Reader of the legacy exclusion format: an XML file rooted at
// "rsccat.SystemList.System.ExclusionList" whose Exclusion elements become
// VantorFilterSpecification objects (mode exclusion, a filtered item built from the
// exclusion's rules, the rationale as metadata summary, the CheckID texts as checks).
//
// A rule whose kind no filter class stands for ("Quenmark", "BlockParameters", an unknown Type,
// unless its path names no block) leaves its exclusion without a filtered item: kept with its
// checks, reason and mode, it covers nothing.
//
// A file that holds a character XML does not allow (a C0 control other than tab, line feed and
// carriage return, a surrogate, U+FFFE, U+FFFF), raw or by reference, is refused as malformed:
// what it holds could not be saved in the current format.
//
// The format is only read. The reader catches nothing; the service's restore maps its errors.
// One OldRule record serves a whole file: a rule that lacks an attribute or a value takes the
// one the previous rule of the file set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ElementDepth.hpp"
#include "okf/zero/Model.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter {

/// Kind of a legacy rule, from its "Type" attribute.
enum OldRuleKind : std::int32_t {
    OLD_RULE_SUBSYSTEM = 0,
    OLD_RULE_LIBRARY = 1,
    OLD_RULE_QUENMARK = 2,
    OLD_RULE_BLOCK_PARAMETERS = 3,
    OLD_RULE_MASK_TYPE = 4,
    OLD_RULE_BLOCK = 5,
    OLD_RULE_BLOCK_TYPE = 6,
    OLD_RULE_OTHER = 7,
};

struct OldRule {
    std::u16string bvidFlag;  ///< "off": the value is a path inside the model
    std::u16string value;
    /// A rule without "Type" before any rule that had one counts as an unrecognised kind.
    OldRuleKind kind = OLD_RULE_OTHER;
};

class VantorOldXMLReader {
public:
    VantorOldXMLReader() = default;
    virtual ~VantorOldXMLReader();

    /// The specifications of the file, in file order, created in `model`.
    std::vector<VantorFilterSpecification> read(std::u16string const& fileName,
                                                std::u16string const& modelName,
                                                okf::zero::Model const& model);
    /// Sets the specification's filtered item (from the rule) and its mode (exclusion).
    void addOldRule(OldRule const& rule, VantorFilterSpecification const& specification,
                    std::u16string const& modelName);
    OldRuleKind getOldRuleKind(std::string const& typeText);
};

/// The deepest element nesting a legacy file may have. The XML reader recurses once per level,
/// so deeper input is refused before it is parsed.
constexpr std::size_t LEGACY_MAX_DEPTH = 256;

}  // namespace vantor::filter
