#include "host/BlockDiagramSet.hpp"
#include "host/Blocks.hpp"

#include "Catalog.hpp"
#include "LoadedSet.hpp"

#include <algorithm>
#include <atomic>

namespace host::impl {

std::atomic<std::uint64_t> m_changes{1};

void noteChange() noexcept {
    m_changes.fetch_add(1, std::memory_order_acq_rel);
}

LoadedSet& LoadedSet::instance() {
    static LoadedSet m_instance;
    return m_instance;
}

BVRootBD* LoadedSet::find(std::u16string_view name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto const& diagram : m_diagrams) {
        if (diagram->name() == name) {
            return diagram.get();
        }
    }
    return nullptr;
}

BVRootBD* LoadedSet::load(std::unique_ptr<BVRootBD> diagram) {
    if (!diagram) {
        fail("host:blockdiagram", "NullBlockDiagram");
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto const& loaded : m_diagrams) {
        if (loaded->name() == diagram->name()) {
            fail("host:blockdiagram", "AlreadyLoaded", diagram->name());
        }
    }
    m_diagrams.push_back(std::move(diagram));
    noteChange();
    return m_diagrams.back().get();
}

bool LoadedSet::close(std::u16string const& name) {
    std::unique_ptr<BVRootBD> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = std::find_if(m_diagrams.begin(), m_diagrams.end(),
                                  [&](auto const& diagram) { return diagram->name() == name; });
        if (found == m_diagrams.end()) {
            return false;
        }
        closing = std::move(*found);
        m_diagrams.erase(found);
    }
    // Counted before the diagram is freed: whoever keeps a pointer into it asks again.
    noteChange();
    return true;  // freed here, outside the lock
}

void LoadedSet::closeAll() {
    std::vector<std::unique_ptr<BVRootBD>> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closing.swap(m_diagrams);
    }
    noteChange();
}

std::vector<BVRootBD*> LoadedSet::loaded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<BVRootBD*> result;
    result.reserve(m_diagrams.size());
    for (auto const& diagram : m_diagrams) {
        result.push_back(diagram.get());
    }
    return result;
}

}  // namespace host::impl

BVRootBD* bvBlockDiagramSet::nameToBlockDiagram(bvsvString const& name) {
    return host::impl::LoadedSet::instance().find(name.str());
}

BVRootBD* bvBlockDiagramSet::load(std::unique_ptr<BVRootBD> diagram) {
    return host::impl::LoadedSet::instance().load(std::move(diagram));
}

bool bvBlockDiagramSet::close(std::u16string const& name) {
    return host::impl::LoadedSet::instance().close(name);
}

void bvBlockDiagramSet::closeAll() {
    host::impl::LoadedSet::instance().closeAll();
}

std::vector<BVRootBD*> bvBlockDiagramSet::loaded() {
    return host::impl::LoadedSet::instance().loaded();
}
