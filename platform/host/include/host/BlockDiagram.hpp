// A loaded block diagram as the host's block-diagram services see it, built in code by tests and
// examples.
//
// `BVRootBD` holds the diagram's name, the path of its model file (may be empty), its model
// parameters (8-bit name to UTF-16 text), the parts of its model package (part name to bytes) and
// its blocks. A block has a path below the diagram ("Controller/Gain", shown to users as
// "demo/Controller/Gain"), a numeric handle, an SID unique in the diagram (its BVID is
// "<model name>:<sid>"), a block type, a mask type and a library link; a chart block also lists
// its chart elements, each with a kind and an SID unique in the chart (BVID
// "<model name>:<chart sid>:<element sid>").
//
// Rules kept by the builder: a model name is non-empty and holds neither '/' nor ':'; a block's
// parent (the path without its last name) is added before it; paths and SIDs are unique; an SID
// holds no ':'. Breaking one raises "host:blockdiagram" errors.
//
// Handles come from one process-wide counter, are never reused and are never whole numbers, so a
// stray 0 or 1 never passes for a block. They count as valid only while the diagram is loaded
// (BlockDiagramSet.hpp).
//
// Ownership: the diagram owns its blocks, a block its chart elements; references and pointers to
// them stay valid for the diagram's life. Not thread-safe: build a diagram before loading it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BVRootBD;
class bvBlockDiagramLoadSave;

namespace host {

/// Kinds of chart elements, one for each kind of item a state-chart filter can cover.
enum class ChartElementKind {
    State,
    Transition,
    Event,
    Junction,
    GraphicalFunction,
    TruthTable,
    BrevantFunction,
    KorvaneFunction,
    BrevantBasedState,
    Chart,
};

/// "State", "Transition", ... (the enumerator's name).
char const* chartElementKindName(ChartElementKind kind) noexcept;

class Block;

/// One element of a chart block.
class ChartElement {
    struct Key {};

public:
    ChartElement(Key, Block const& chart, ChartElementKind kind, std::string sid,
                 std::u16string name);

    ChartElementKind kind() const noexcept { return m_kind; }
    std::string const& sid() const noexcept { return m_sid; }
    std::u16string const& name() const noexcept { return m_name; }
    Block const& chart() const noexcept { return *m_chart; }
    /// "<model name>:<chart sid>:<element sid>".
    std::string bvid() const;

private:
    friend class Block;
    Block const* m_chart;
    ChartElementKind m_kind;
    std::string m_sid;
    std::u16string m_name;
};

/// One block of a diagram. Setters return the block, so that a builder can chain them.
class Block {
    struct Key {};

public:
    Block(Key, BVRootBD const& diagram, Block const* parent, std::u16string relativePath,
          std::string sid, double handle);

    double handle() const noexcept { return m_handle; }
    /// The full path, "<model name>/<relative path>".
    std::u16string path() const;
    /// The path below the diagram, "Controller/Gain".
    std::u16string const& relativePath() const noexcept { return m_relativePath; }
    /// The last name of the path.
    std::u16string name() const;
    std::string const& sid() const noexcept { return m_sid; }
    /// "<model name>:<sid>".
    std::string bvid() const;
    std::u16string const& blockType() const noexcept { return m_blockType; }
    std::u16string const& maskType() const noexcept { return m_maskType; }
    std::u16string const& libraryLink() const noexcept { return m_libraryLink; }
    /// The enclosing subsystem, null for a block at the top of the diagram.
    Block const* parent() const noexcept { return m_parent; }
    BVRootBD const& blockDiagram() const noexcept { return *m_diagram; }
    /// True when `ancestor` encloses this block (directly or further up); false for itself.
    bool isInside(Block const& ancestor) const noexcept;

    /// The chart elements, in the order they were added.
    std::vector<ChartElement const*> chartElements() const;
    ChartElement const* findChartElement(std::string const& sid) const;

    Block& setBlockType(std::u16string blockType);
    Block& setMaskType(std::u16string maskType);
    Block& setLibraryLink(std::u16string libraryLink);
    /// Adds a chart element; an SID used in this chart already raises "DuplicateSID".
    Block& addChartElement(ChartElementKind kind, std::string sid, std::u16string name = {});

private:
    friend class ::BVRootBD;
    BVRootBD const* m_diagram;
    Block const* m_parent;
    std::u16string m_relativePath;
    std::string m_sid;
    double m_handle;
    std::u16string m_blockType;
    std::u16string m_maskType;
    std::u16string m_libraryLink;
    std::vector<std::unique_ptr<ChartElement>> m_chartElements;
};

}  // namespace host

/// A block diagram (see the header comment). Not copyable: blocks point at it.
class BVRootBD {
public:
    explicit BVRootBD(std::u16string name);
    ~BVRootBD();
    BVRootBD(BVRootBD const&) = delete;
    BVRootBD& operator=(BVRootBD const&) = delete;

    std::u16string const& name() const noexcept { return m_name; }

    /// The model file the diagram was loaded from ("" for a diagram never saved).
    std::u16string const& fileName() const noexcept { return m_fileName; }
    BVRootBD& setFileName(std::u16string fileName);

    /// Sets a model parameter; an empty value unsets it. Names are compared exactly.
    BVRootBD& setParam(std::string name, std::u16string value);
    /// The parameter's text, empty when unset.
    std::u16string getParam(std::string const& name) const;

    /// Stores (or replaces) a part of the model package.
    BVRootBD& addPart(std::u16string partName, std::string bytes);
    /// The part's bytes, null when the package has no such part.
    std::string const* findPart(std::u16string const& partName) const;

    /// Adds a block below the diagram and returns it for further setting.
    host::Block& addBlock(std::u16string const& relativePath, std::string sid,
                          std::u16string blockType = {});

    /// Lookups; null when there is no such block. `path` is the full path.
    host::Block const* findBlockByPath(std::u16string const& path) const;
    host::Block const* findBlockBySID(std::string const& sid) const;
    host::Block const* findBlockByHandle(double handle) const;
    /// Every block, in the order they were added.
    std::vector<host::Block const*> blocks() const;

    /// The diagram's load-save object (owned by the diagram).
    bvBlockDiagramLoadSave* loadSave() const noexcept { return m_loadSave.get(); }

private:
    std::u16string m_name;
    std::u16string m_fileName;
    std::map<std::string, std::u16string> m_params;
    std::map<std::u16string, std::string> m_parts;
    std::vector<std::unique_ptr<host::Block>> m_blocks;
    std::unordered_map<std::u16string, host::Block*> m_byPath;  // relative path
    std::unordered_map<std::string, host::Block*> m_bySID;
    std::unordered_map<double, host::Block*> m_byHandle;
    std::unique_ptr<bvBlockDiagramLoadSave> m_loadSave;
};
