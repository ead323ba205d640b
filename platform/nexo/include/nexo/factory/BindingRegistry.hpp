// The object system's binding registry: which native objects stand behind scripting objects.
//
// Two kinds of binding, keyed by the native object's address:
// - scripting bindings, made by `announce` / `announceForConstructor`: the native object has one
//   scripting object (`NXOObject`) while that object lives. `announce` gives a new host value (a
//   1-by-1 object array, owned by the caller) holding that same object on every call, and tells
//   whether this call bound it: the caller that gets `newlyBound` true takes the reference the
//   binding keeps on its native object (for a model element, `addRef`). The registry holds no
//   reference on the scripting object; when the object dies the binding ends and the description
//   of the object's class releases the native object (`NXOClassInfo::releaseNative`);
// - plain bindings, made by `bind` with a release action (the service's `Wrappable`).
// `retract` ends either kind at once and runs its release (for a scripting binding the object
// stays alive for its holders but stands for nothing). The registry is process-wide and never
// destroyed, so native objects may retract their bindings from static destructors.
//
// The pointer given is the key: announce one native object always with the same pointer (for the
// handle class infos, the element pointer `X::Impl*` converted to `void*`).
//
// Thread-safe: the map is guarded by a mutex; release actions run outside it.
#pragma once

#include "nexo/internal/Interned.hpp"

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

struct kxArray;

namespace nexo {
class NXOObject;
}

namespace nexo::factory::basic {

class BindingRegistry {
public:
    using ReleaseAction = std::function<void()>;

    /// The process-wide registry.
    static BindingRegistry& instance();

    /// The scripting object of `native` as a new 1-by-1 object array (owned by the caller).
    /// Bound already: the same object, `newlyBound` false. Not bound: a new object of the class
    /// `className` (which getClass must find: else "nexo:object" "NoSuchClass"), bound,
    /// `newlyBound` true. A null `native` gives a new 0-by-0 object array of `className`, binds
    /// nothing, `newlyBound` false.
    static kxArray* announce(void* native, internal::Interned className, bool& newlyBound);
    /// Makes the object under construction (the 1-by-1 object array a front end passed as a
    /// constructor's result slot) stand for `native`, of class `className` (its class becomes
    /// that one when getClass finds it). `bind` true binds it; false only sets what it stands
    /// for. A `native` bound to another object already raises "nexo:object" "AlreadyBound".
    static void announceForConstructor(void* native, internal::Interned className,
                                       kxArray* objectUnderConstruction, bool bind);
    /// The same, given the result slot itself.
    static void announceForConstructor(void* native, internal::Interned className,
                                       kxArray** resultSlot, bool bind);
    /// The scripting object bound to `native`, or null (no reference is given).
    static NXOObject* findObject(void const* native);

    /// Binds `nativeObject` (non-null) plainly. Answers false, and keeps the existing binding and
    /// its action, when the object is bound already; `onRetract` is then not kept.
    bool bind(void const* nativeObject, ReleaseAction onRetract = {});
    bool isBound(void const* nativeObject) const;
    /// Drops any binding of `nativeObject` and runs its release; an unbound object (null
    /// included) is no error.
    void retract(void const* nativeObject);
    /// The number of bindings of both kinds.
    std::size_t size() const;

    BindingRegistry(BindingRegistry const&) = delete;
    BindingRegistry& operator=(BindingRegistry const&) = delete;

    /// Used by nexo only: the binding of `object` ends because the object dies.
    void objectDied(NXOObject* object) noexcept;

private:
    struct Binding {
        ReleaseAction onRetract;
        NXOObject* object = nullptr;
    };

    BindingRegistry() = default;
    ~BindingRegistry() = default;

    mutable std::mutex m_mutex;
    std::unordered_map<void const*, Binding> m_bindings;
};

}  // namespace nexo::factory::basic
