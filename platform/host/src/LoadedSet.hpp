// The storage behind bvBlockDiagramSet, shared with the other lookups of this library.
#pragma once

#include "host/BlockDiagram.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host::impl {

/// Counts one change that can alter what a lookup answers (Blocks.hpp, `changeCount`).
void noteChange() noexcept;

class LoadedSet {
public:
    static LoadedSet& instance();

    BVRootBD* find(std::u16string_view name) const;
    BVRootBD* load(std::unique_ptr<BVRootBD> diagram);
    bool close(std::u16string const& name);
    void closeAll();
    std::vector<BVRootBD*> loaded() const;

    /// The first non-null answer of `visit` over the loaded diagrams, in load order.
    template <class T>
    T const* findFirst(std::function<T const*(BVRootBD const&)> const& visit) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto const& diagram : m_diagrams) {
            if (T const* found = visit(*diagram)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<BVRootBD>> m_diagrams;
};

}  // namespace host::impl
