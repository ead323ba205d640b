// Handing native objects to scripts: what a host does when its own code gives a script an object
// (scripts never call the service), and what tests and the example need.
//
// Every function that gives an object returns a new 1-by-1 object array owned by the caller
// (`kxDestroyArray`); the same native object gives the same scripting object while that object
// lives (`BindingRegistry::announce`).
// - A model's object does not keep the model alive: models belong to native code. When the
//   model's life ends (its last handle goes), its binding is retracted: the object lives on for
//   its holders but stands for a dead model, and `modelOf` gives the empty handle for it.
// - An element's object is bound as the bindings bind a result: under the element's own
//   metaclass name, the binding holding one reference on the element (taken when this call bound
//   it). The empty handle gives a 0-by-0 array of "okf.zero.ModelElement".
// - A collection's object is bound under `collectionClassName`; when this call bound it, the
//   owning element gets one more reference, which the collection object's release drops. A
//   collection without owner is refused ("okf0:messages" "InvalidValue"): nothing would keep it
//   alive. Null gives a 0-by-0 array of "okf.zero.Set".
#pragma once

#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"

struct kxArray;

namespace okf::zero {
class AbstractCollection;
}

namespace okf::zero::ki {

kxArray* modelObject(Model const& model);
kxArray* elementObject(ModelElement const& element);
kxArray* collectionObject(AbstractCollection const* collection);

/// The live model behind object 0 of `value`, or the empty handle (no object, not a model
/// object, a model whose life has ended).
Model modelOf(kxArray const* value);
/// The element behind object 0 of `value` (alive or not), or the empty handle.
ModelElement elementOf(kxArray const* value);
/// The collection behind object 0 of `value`, or null.
AbstractCollection const* collectionOf(kxArray const* value);

}  // namespace okf::zero::ki
