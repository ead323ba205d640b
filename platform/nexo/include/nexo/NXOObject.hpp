// Scripting objects: what an object array's element is.
//
// An `NXOObject` is counted (kx::IObject): every host value that holds it (object arrays, the
// values `BindingRegistry::announce` returns) and every interface pointer that `nxGetArrayElement`
// gives holds one reference; the object dies when the last is released. While bound it stands
// for one native object (an element of a model, a collection, a service); its death ends the
// binding, which runs the class description's `releaseNative` (the handle class infos drop the
// reference the binding held). After `BindingRegistry::retract` of its native object it stands
// for nothing: interface queries answer null.
//
// The interface query (`queryInterface`) by interned class name is answered by the description of
// the object's class (`NXOClassInfo::queryInterface`): by default the native object when the
// object's class is that class or derives from it, null otherwise or when unbound.
#pragma once

#include "kx/Objects.hpp"
#include "nexo/internal/Interned.hpp"

#include <atomic>
#include <cstddef>

namespace nexo {

class NXOClass;

class NXOObject final : public kx::IObject {
public:
    void addRef() noexcept override;
    void release() noexcept override;

    /// The native object of class `className` behind this object, or null.
    void* queryInterface(internal::Interned className) const;
    /// The native object it stands for, or null (under construction, retracted).
    void* getNative() const noexcept { return m_native; }
    NXOClass* getClass() const noexcept { return m_class; }
    internal::Interned getClassName() const noexcept;

    /// Used by nexo only: a new object of `cls` (one reference, owned by the caller).
    static NXOObject* create(NXOClass* cls);
    /// Used by nexo only (the binding registry).
    void setNative(void* native) noexcept { m_native = native; }
    void setClass(NXOClass* cls) noexcept { m_class = cls; }

    /// The number of live objects in the process (tests end with none).
    static std::size_t liveCount() noexcept;

private:
    explicit NXOObject(NXOClass* cls) noexcept;
    ~NXOObject();

    std::atomic<long> m_count{1};
    NXOClass* m_class = nullptr;
    void* m_native = nullptr;
};

}  // namespace nexo
