#include "Registry.hpp"

namespace nexo::internal {

Registry& registry() {
    static Registry* const m_registry = new Registry();
    return *m_registry;
}

void logCall(char const* operation, std::string name, std::int64_t argument) {
    Registry& state = registry();
    if (state.logging) {
        state.log.push_back({operation, std::move(name), argument});
    }
}

}  // namespace nexo::internal
