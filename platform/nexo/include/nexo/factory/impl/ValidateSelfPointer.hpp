// The object system's receiver check of property adapters.
//
// `validateSelfPointer` takes the receiver converted to a model handle (any handle type X with an
// `explicit operator bool` that is false for an empty handle and for one whose native object is
// no longer alive) and raises the host error "nexo:object" "NoObjectBehindReceiver" when there is
// no live object behind it. It is not the bindings' "Korvane:class" "InvalidHandle" check of
// methods: properties get the object system's own error.
#pragma once

#include "nexo/Errors.hpp"

namespace nexo::factory::impl {

template <class X>
void validateSelfPointer(X const& self) {
    if (!static_cast<bool>(self)) {
        errors::raise(errors::NO_OBJECT_BEHIND_RECEIVER);
    }
}

template <class X>
void validateSelfPointer(X const* self) {
    if (self == nullptr) {
        errors::raise(errors::NO_OBJECT_BEHIND_RECEIVER);
    }
    validateSelfPointer(*self);
}

}  // namespace nexo::factory::impl
