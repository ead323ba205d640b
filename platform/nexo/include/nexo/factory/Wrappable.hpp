// Base of native objects that scripts may hold (a service, a model element's implementation).
//
// The object system binds a `Wrappable` to a scripting object through the binding registry; the
// destructor retracts that binding, so that no scripting object outlives the native one while
// still pointing at it. Copies and moves do not carry the binding: it belongs to the address.
// Bind the `Wrappable` subobject's address (`static_cast<Wrappable const*>(object)`), which is the
// one the destructor retracts; release actions run inside that destructor and must not throw.
#pragma once

#include "nexo/factory/BindingRegistry.hpp"

namespace nexo::factory::full {

class Wrappable {
public:
    virtual ~Wrappable();

protected:
    Wrappable() = default;
    Wrappable(Wrappable const&) = default;
    Wrappable& operator=(Wrappable const&) = default;
};

}  // namespace nexo::factory::full
