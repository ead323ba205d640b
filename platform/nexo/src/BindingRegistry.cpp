/*
 * Keeps one process-wide map from native address to a binding, which can hold a scripting object,
 * an onRetract action or both. announce and announceForConstructor fill in the object, bind the
 * action. A binding ends from either side: retract when the native object withdraws, objectDied
 * when the scripting object goes, and each clears the object's native pointer so that the other
 * finds nothing left to release. Class callbacks and actions run after m_mutex is dropped, because
 * they may come back into the registry.
 */
#include "nexo/factory/BindingRegistry.hpp"

#include "Registry.hpp"
#include "kx/Objects.hpp"
#include "nexo/Errors.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"

#include <utility>

namespace nexo::factory::basic {

namespace {

// Has the object's class give up the reference the binding held on native; without an object or a
// class nothing is released.
void releaseBinding(NXOObject* object, void* native) noexcept {
    if (object != nullptr && object->getClass() != nullptr) {
        object->getClass()->getInfo()->releaseNative(native);
    }
}

}  // namespace

BindingRegistry& BindingRegistry::instance() {
    // Deliberately never freed: wrappable statics retract their bindings while the process
    // exits, possibly after a registry with static storage would have been destroyed.
    static BindingRegistry* const m_instance = new BindingRegistry();
    return *m_instance;
}

kxArray* BindingRegistry::announce(void* native, internal::Interned className, bool& newlyBound) {
    newlyBound = false;
    BindingRegistry& self = instance();
    if (native == nullptr) {
        NXOClass& cls = internal::requireClass(className);
        internal::logCall("announce", className.c_str(), -1);
        return kxCreateObjectMatrix(0, 0, cls.getIdentifier().get());
    }
    NXOObject* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(self.m_mutex);
        auto const found = self.m_bindings.find(native);
        if (found != self.m_bindings.end() && found->second.object != nullptr) {
            object = found->second.object;
            // objectValue is given one reference on either path: this added one, or the one create
            // returned.
            object->addRef();
        }
    }
    if (object != nullptr) {
        internal::logCall("announce", className.c_str(), 0);
        return internal::objectValue(object);
    }
    NXOClass& cls = internal::requireClass(className);
    object = NXOObject::create(&cls);
    object->setNative(native);
    try {
        std::lock_guard<std::mutex> lock(self.m_mutex);
        // operator[] keeps an existing plain binding's onRetract and fills in only the object.
        self.m_bindings[native].object = object;
    } catch (...) {
        // A cleared native pointer makes objectDied return at once, so a binding that was never
        // recorded releases nothing.
        object->setNative(nullptr);
        object->release();
        throw;
    }
    newlyBound = true;
    internal::logCall("announce", className.c_str(), 1);
    return internal::objectValue(object);
}

void BindingRegistry::announceForConstructor(void* native, internal::Interned className,
                                             kxArray** resultSlot, bool bind) {
    announceForConstructor(native, className, resultSlot ? *resultSlot : nullptr, bind);
}

void BindingRegistry::announceForConstructor(void* native, internal::Interned className,
                                             kxArray* objectUnderConstruction, bool bind) {
    NXOObject* const object = nxGetArrayElement(objectUnderConstruction, 0);
    if (object == nullptr) {
        errors::raise(errors::NOT_AN_OBJECT);
    }
    // Drops the reference nxGetArrayElement gave, on every way out from here, the raise at the end
    // included.
    struct Release {
        NXOObject* object;
        ~Release() { object->release(); }
    } const hold{object};
    NXOClass* const cls = className ? internal::lookupClass(className) : nullptr;
    if (native == nullptr) {
        if (cls != nullptr) {
            object->setClass(cls);
        }
        return;
    }
    BindingRegistry& self = instance();
    {
        std::lock_guard<std::mutex> lock(self.m_mutex);
        auto const found = self.m_bindings.find(native);
        // Announcing the same object again passes, for instance to set another class; only a
        // different object on this native pointer is refused.
        bool const other = found != self.m_bindings.end() && found->second.object != nullptr &&
                           found->second.object != object;
        if (!other) {
            // Without bind the object gets its native pointer but no entry is written here. The
            // insertion comes first because it can throw, and the object is then still unchanged.
            if (bind) {
                self.m_bindings[native].object = object;
            }
            if (cls != nullptr) {
                object->setClass(cls);
            }
            object->setNative(native);
            return;
        }
    }
    errors::raise(errors::ALREADY_BOUND, className.c_str());
}

// The pointer carries no reference of its own, and a native object with only a plain binding
// answers null.
NXOObject* BindingRegistry::findObject(void const* native) {
    BindingRegistry& self = instance();
    std::lock_guard<std::mutex> lock(self.m_mutex);
    auto const found = self.m_bindings.find(native);
    return found == self.m_bindings.end() ? nullptr : found->second.object;
}

bool BindingRegistry::bind(void const* nativeObject, ReleaseAction onRetract) {
    if (nativeObject == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace never overwrites: if the address already has an entry, even one from announce, the
    // result is false and onRetract is not stored.
    return m_bindings.emplace(nativeObject, Binding{std::move(onRetract), nullptr}).second;
}

bool BindingRegistry::isBound(void const* nativeObject) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bindings.count(nativeObject) != 0;
}

void BindingRegistry::retract(void const* nativeObject) {
    Binding binding;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_bindings.find(nativeObject);
        if (found == m_bindings.end()) {
            return;
        }
        // The entry leaves the map before any callback runs, so a nested retract of the same
        // address finds nothing and returns.
        binding = std::move(found->second);
        m_bindings.erase(found);
    }
    if (binding.object != nullptr) {
        // The object lives on for its holders, standing for nothing.
        binding.object->setNative(nullptr);
        releaseBinding(binding.object, const_cast<void*>(nativeObject));
    }
    if (binding.onRetract) {
        binding.onRetract();
    }
}

std::size_t BindingRegistry::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bindings.size();
}

void BindingRegistry::objectDied(NXOObject* object) noexcept {
    void* const native = object->getNative();
    if (native == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_bindings.find(native);
        // The entry may be gone or belong to another object; releasing then would drop a reference
        // that is not this object's.
        if (found == m_bindings.end() || found->second.object != object) {
            return;
        }
        // Only the scripting binding ends: a plain binding of the same native object stays, and
        // its release runs when the native object retracts it, not when a script lets go.
        if (found->second.onRetract) {
            found->second.object = nullptr;
        } else {
            m_bindings.erase(found);
        }
    }
    object->setNative(nullptr);
    releaseBinding(object, native);
}

}  // namespace nexo::factory::basic
