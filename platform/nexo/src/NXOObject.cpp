#include "nexo/NXOObject.hpp"

#include "Registry.hpp"
#include "kx/Kx.hpp"

#include "nexo/NXOClass.hpp"
#include "nexo/factory/BindingRegistry.hpp"

namespace nexo {

namespace {
std::atomic<std::size_t> m_liveObjects{0};
}  // namespace

NXOObject::NXOObject(NXOClass* cls) noexcept : m_class(cls) {
    m_liveObjects.fetch_add(1, std::memory_order_relaxed);
}

NXOObject::~NXOObject() {
    m_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

NXOObject* NXOObject::create(NXOClass* cls) {
    return new NXOObject(cls);
}

void NXOObject::addRef() noexcept {
    m_count.fetch_add(1, std::memory_order_relaxed);
}

void NXOObject::release() noexcept {
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        factory::basic::BindingRegistry::instance().objectDied(this);
        delete this;
    }
}

void* NXOObject::queryInterface(internal::Interned className) const {
    if (m_native == nullptr || m_class == nullptr) {
        return nullptr;
    }
    return m_class->getInfo()->queryInterface(m_native, className, *m_class);
}

internal::Interned NXOObject::getClassName() const noexcept {
    return m_class ? m_class->getIdentifier() : internal::Interned();
}

std::size_t NXOObject::liveCount() noexcept {
    return m_liveObjects.load(std::memory_order_relaxed);
}

}  // namespace nexo

namespace nexo::internal {

kxArray* objectValue(NXOObject* object) {
    kxArray* value = nullptr;
    try {
        value = kxCreateObjectMatrix(1, 1, object->getClassName().get());
        kxSetObject(value, 0, object);
    } catch (...) {
        kxDestroyArray(value);
        object->release();
        throw;
    }
    object->release();
    return value;
}

}  // namespace nexo::internal
