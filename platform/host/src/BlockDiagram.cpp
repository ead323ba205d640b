#include "host/BlockDiagram.hpp"

#include "host/LoadSave.hpp"

#include "Catalog.hpp"
#include "LoadedSet.hpp"

#include "lt/I18n.hpp"

#include <atomic>
#include <cstdint>

namespace {

// Handles are n + 2^-12: exact in a double for any count a process reaches, never whole.
constexpr double HANDLE_FRACTION = 1.0 / 4096.0;
std::atomic<std::uint64_t> m_nextHandle{1};

double nextHandle() {
    return static_cast<double>(m_nextHandle.fetch_add(1)) + HANDLE_FRACTION;
}

bool validSID(std::string const& sid) {
    return !sid.empty() && sid.find(':') == std::string::npos;
}

bool validRelativePath(std::u16string const& path) {
    if (path.empty() || path.front() == u'/' || path.back() == u'/') {
        return false;
    }
    return path.find(u"//") == std::u16string::npos;
}

}  // namespace

namespace host {

char const* chartElementKindName(ChartElementKind kind) noexcept {
    switch (kind) {
        case ChartElementKind::State:
            return "State";
        case ChartElementKind::Transition:
            return "Transition";
        case ChartElementKind::Event:
            return "Event";
        case ChartElementKind::Junction:
            return "Junction";
        case ChartElementKind::GraphicalFunction:
            return "GraphicalFunction";
        case ChartElementKind::TruthTable:
            return "TruthTable";
        case ChartElementKind::BrevantFunction:
            return "BrevantFunction";
        case ChartElementKind::KorvaneFunction:
            return "KorvaneFunction";
        case ChartElementKind::BrevantBasedState:
            return "BrevantBasedState";
        case ChartElementKind::Chart:
            return "Chart";
    }
    return "";
}

ChartElement::ChartElement(Key, Block const& chart, ChartElementKind kind, std::string sid,
                           std::u16string name)
    : m_chart(&chart), m_kind(kind), m_sid(std::move(sid)), m_name(std::move(name)) {
}

std::string ChartElement::bvid() const {
    return m_chart->bvid() + ":" + m_sid;
}

Block::Block(Key, BVRootBD const& diagram, Block const* parent, std::u16string relativePath,
             std::string sid, double handle)
    : m_diagram(&diagram),
      m_parent(parent),
      m_relativePath(std::move(relativePath)),
      m_sid(std::move(sid)),
      m_handle(handle) {
}

std::u16string Block::path() const {
    return m_diagram->name() + u"/" + m_relativePath;
}

std::u16string Block::name() const {
    std::size_t const slash = m_relativePath.rfind(u'/');
    return slash == std::u16string::npos ? m_relativePath : m_relativePath.substr(slash + 1);
}

std::string Block::bvid() const {
    return lt::i18n::to_string(m_diagram->name()) + ":" + m_sid;
}

bool Block::isInside(Block const& ancestor) const noexcept {
    for (Block const* up = m_parent; up != nullptr; up = up->m_parent) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<ChartElement const*> Block::chartElements() const {
    std::vector<ChartElement const*> result;
    result.reserve(m_chartElements.size());
    for (auto const& element : m_chartElements) {
        result.push_back(element.get());
    }
    return result;
}

ChartElement const* Block::findChartElement(std::string const& sid) const {
    for (auto const& element : m_chartElements) {
        if (element->sid() == sid) {
            return element.get();
        }
    }
    return nullptr;
}

Block& Block::setBlockType(std::u16string blockType) {
    m_blockType = std::move(blockType);
    impl::noteChange();
    return *this;
}

Block& Block::setMaskType(std::u16string maskType) {
    m_maskType = std::move(maskType);
    impl::noteChange();
    return *this;
}

Block& Block::setLibraryLink(std::u16string libraryLink) {
    m_libraryLink = std::move(libraryLink);
    impl::noteChange();
    return *this;
}

Block& Block::addChartElement(ChartElementKind kind, std::string sid, std::u16string name) {
    if (!validSID(sid)) {
        impl::fail("host:blockdiagram", "InvalidSID", sid);
    }
    if (findChartElement(sid) != nullptr) {
        impl::fail("host:blockdiagram", "DuplicateSID", sid);
    }
    m_chartElements.push_back(std::make_unique<ChartElement>(ChartElement::Key{}, *this, kind,
                                                             std::move(sid), std::move(name)));
    impl::noteChange();
    return *this;
}

}  // namespace host

BVRootBD::BVRootBD(std::u16string name)
    : m_name(std::move(name)), m_loadSave(std::make_unique<bvBlockDiagramLoadSave>(*this)) {
    if (m_name.empty() || m_name.find_first_of(u"/:") != std::u16string::npos) {
        host::impl::fail("host:blockdiagram", "InvalidName", m_name);
    }
}

BVRootBD::~BVRootBD() = default;

BVRootBD& BVRootBD::setFileName(std::u16string fileName) {
    m_fileName = std::move(fileName);
    return *this;
}

BVRootBD& BVRootBD::setParam(std::string name, std::u16string value) {
    if (value.empty()) {
        m_params.erase(name);
    } else {
        m_params[std::move(name)] = std::move(value);
    }
    return *this;
}

std::u16string BVRootBD::getParam(std::string const& name) const {
    auto found = m_params.find(name);
    return found == m_params.end() ? std::u16string() : found->second;
}

BVRootBD& BVRootBD::addPart(std::u16string partName, std::string bytes) {
    m_parts[std::move(partName)] = std::move(bytes);
    return *this;
}

std::string const* BVRootBD::findPart(std::u16string const& partName) const {
    auto found = m_parts.find(partName);
    return found == m_parts.end() ? nullptr : &found->second;
}

host::Block& BVRootBD::addBlock(std::u16string const& relativePath, std::string sid,
                                std::u16string blockType) {
    if (!validRelativePath(relativePath)) {
        host::impl::fail("host:blockdiagram", "InvalidBlockPath", relativePath);
    }
    if (!validSID(sid)) {
        host::impl::fail("host:blockdiagram", "InvalidSID", sid);
    }
    if (m_byPath.count(relativePath) != 0) {
        host::impl::fail("host:blockdiagram", "DuplicateBlock", relativePath);
    }
    if (m_bySID.count(sid) != 0) {
        host::impl::fail("host:blockdiagram", "DuplicateSID", sid);
    }
    host::Block const* parent = nullptr;
    std::size_t const slash = relativePath.rfind(u'/');
    if (slash != std::u16string::npos) {
        auto found = m_byPath.find(relativePath.substr(0, slash));
        if (found == m_byPath.end()) {
            host::impl::fail("host:blockdiagram", "NoSuchParent", relativePath);
        }
        parent = found->second;
    }

    auto block = std::make_unique<host::Block>(host::Block::Key{}, *this, parent, relativePath,
                                               std::move(sid), nextHandle());
    block->setBlockType(std::move(blockType));
    host::Block* added = block.get();
    m_blocks.reserve(m_blocks.size() + 1);
    try {
        m_byPath.emplace(added->relativePath(), added);
        m_bySID.emplace(added->sid(), added);
        m_byHandle.emplace(added->handle(), added);
    } catch (...) {
        // Out of memory half-way: no index may keep pointing at the block about to be freed.
        m_byPath.erase(added->relativePath());
        m_bySID.erase(added->sid());
        m_byHandle.erase(added->handle());
        throw;
    }
    m_blocks.push_back(std::move(block));  // cannot throw after the reserve
    host::impl::noteChange();
    return *added;
}

host::Block const* BVRootBD::findBlockByPath(std::u16string const& path) const {
    if (path.size() <= m_name.size() + 1 || path.compare(0, m_name.size(), m_name) != 0 ||
        path[m_name.size()] != u'/') {
        return nullptr;
    }
    auto found = m_byPath.find(path.substr(m_name.size() + 1));
    return found == m_byPath.end() ? nullptr : found->second;
}

host::Block const* BVRootBD::findBlockBySID(std::string const& sid) const {
    auto found = m_bySID.find(sid);
    return found == m_bySID.end() ? nullptr : found->second;
}

host::Block const* BVRootBD::findBlockByHandle(double handle) const {
    auto found = m_byHandle.find(handle);
    return found == m_byHandle.end() ? nullptr : found->second;
}

std::vector<host::Block const*> BVRootBD::blocks() const {
    std::vector<host::Block const*> result;
    result.reserve(m_blocks.size());
    for (auto const& block : m_blocks) {
        result.push_back(block.get());
    }
    return result;
}
