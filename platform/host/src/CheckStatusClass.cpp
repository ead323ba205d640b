#include "host/CheckStatusClass.hpp"

#include "nexo/NXOClass.hpp"
#include "nexo/factory/NexoFactoryClassInfo.hpp"

#include <string_view>

namespace host {

void registerCheckStatusClass() {
    static int const m_loader = nexo::NXOClass::registerClassLoader(
        [](nexo::internal::Interned name) -> nexo::NXOClassInfo* {
            if (name.view() != CHECK_STATUS_CLASS) {
                return nullptr;
            }
            return new nexo::factory::NexoFactoryClassInfo("CheckStatus", CHECK_STATUS_CLASS);
        });
    (void)m_loader;
}

namespace {
// The host provides the class from the moment it is loaded.
bool const m_registeredAtLoad = (registerCheckStatusClass(), true);
}  // namespace

}  // namespace host
