#include "nexo/factory/BindingRegistry.hpp"

#include <utility>

namespace nexo::factory::basic {

BindingRegistry& BindingRegistry::instance() {
    // Deliberately never freed: wrappable statics retract their bindings while the process
    // exits, possibly after a registry with static storage would have been destroyed.
    static BindingRegistry* const m_instance = new BindingRegistry();
    return *m_instance;
}

bool BindingRegistry::bind(void const* nativeObject, ReleaseAction onRetract) {
    if (nativeObject == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bindings.emplace(nativeObject, std::move(onRetract)).second;
}

bool BindingRegistry::isBound(void const* nativeObject) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bindings.count(nativeObject) != 0;
}

void BindingRegistry::retract(void const* nativeObject) {
    ReleaseAction action;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_bindings.find(nativeObject);
        if (found == m_bindings.end()) {
            return;
        }
        action = std::move(found->second);
        m_bindings.erase(found);
    }
    if (action) {
        action();
    }
}

std::size_t BindingRegistry::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bindings.size();
}

}  // namespace nexo::factory::basic
