// Host values to model handles, for templates over a handle type.
//
// Requirements on a handle type X (what a counted handle offers): `typename X::Impl`, the
// element type; `X()` is the empty handle; `explicit X(typename X::Impl*)` takes a reference of
// its own (null gives the empty handle); copyable; `explicit operator bool` is true while it
// refers to a live element; `get()` gives the element pointer; `removeRef()` drops one reference
// (used by `HandleClassInfo` to release the binding's reference). nexo never includes the
// framework that defines X.
//
// The native object of a binding is the element pointer converted to `void*`; every conversion
// here casts it back to `typename X::Impl*`, so bind elements under their `X::Impl*` address
// (with single inheritance every base pointer of the element has that address).
#pragma once

#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/internal/Interned.hpp"

#include "kx/Kx.hpp"

namespace nexo::factory::impl {

/// The handle of the element of class `className` behind object 0 of `value`: empty when the
/// value has no elements, is no object array, or the interface query answers null.
template <class X>
X handleFromValue(kxArray const* value, internal::Interned className) {
    if (kxGetNumberOfElements(value) == 0) {
        return X();
    }
    NXOObject* object = nxGetArrayElement(value, 0);
    if (object == nullptr) {
        return X();
    }
    void* native = nullptr;
    try {
        native = object->queryInterface(className);
    } catch (...) {
        object->release();
        throw;
    }
    object->release();
    return X(static_cast<typename X::Impl*>(native));
}

}  // namespace nexo::factory::impl
