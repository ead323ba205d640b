// The load-save side of a block diagram: reading the parts of its model package.
//
// `extractPart` copies a part's bytes into a new file of the process's private temporary directory
// (temp_directory.hpp) and answers that file's path. Each call writes a fresh file, named from a
// sequence number, the model name and the part name with every character outside [A-Za-z0-9._-]
// replaced by '_', so no part name can reach outside the directory. The copies live until the
// process exits. A package without that part gives the empty path.
//
// Ownership: every diagram owns its one load-save object; `get` lends it out.
#pragma once

#include "host/BlockDiagram.hpp"

#include <string>

/// A part name of a model package, such as "/vantor/filters.xml". Cheap to build, so it can be a
/// static constant.
class bvsPartName {
public:
    explicit bvsPartName(char16_t const* name) : m_name(name ? name : u"") {}
    explicit bvsPartName(std::u16string name) : m_name(std::move(name)) {}

    std::u16string const& str() const noexcept { return m_name; }

private:
    std::u16string m_name;
};

class bvBlockDiagramLoadSave {
public:
    explicit bvBlockDiagramLoadSave(BVRootBD const& diagram) : m_diagram(&diagram) {}

    /// The load-save object of `diagram`; a null diagram raises "host:blockdiagram"
    /// "NullBlockDiagram".
    static bvBlockDiagramLoadSave* get(BVRootBD const* diagram);

    /// The path (UTF-16) of a new file holding the part's bytes, or "" when there is no such
    /// part. A file that cannot be written raises "host:loadsave" "CannotExtractPart".
    std::u16string extractPart(bvsPartName const& partName) const;

private:
    BVRootBD const* m_diagram;
};
