// The set of loaded block diagrams: how the host finds a model by name.
//
// Loading hands a diagram to the set, which owns it until it is closed. Names are unique among
// loaded diagrams and compared exactly (case-sensitive). Pointers returned by the set stay valid
// until that diagram is closed.
//
// Thread-safe (one mutex); a diagram itself must not be changed while other threads look at it.
#pragma once

#include "host/BlockDiagram.hpp"

#include <memory>
#include <string>
#include <vector>

/// A name as the block-diagram services take it (UTF-16).
class bvsvString {
public:
    bvsvString() = default;
    explicit bvsvString(std::u16string text) : m_text(std::move(text)) {}
    explicit bvsvString(char16_t const* text) : m_text(text ? text : u"") {}

    std::u16string const& str() const noexcept { return m_text; }

private:
    std::u16string m_text;
};

class bvBlockDiagramSet {
public:
    /// The loaded diagram of that name, or null when none is loaded.
    static BVRootBD* nameToBlockDiagram(bvsvString const& name);

    /// Takes ownership of `diagram` and returns it. A null diagram raises
    /// "host:blockdiagram" "NullBlockDiagram"; a name that is loaded already, "AlreadyLoaded".
    static BVRootBD* load(std::unique_ptr<BVRootBD> diagram);
    /// Closes (frees) the diagram of that name; false when none is loaded.
    static bool close(std::u16string const& name);
    /// Closes every loaded diagram.
    static void closeAll();
    /// The loaded diagrams, in the order they were loaded.
    static std::vector<BVRootBD*> loaded();
};
