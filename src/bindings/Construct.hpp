// The constructor of every scripting class: a new element of the class in the model given as
// the first input, bound to the object under construction.
//
// Inputs after the model (init, uuid), by the rows below; a structure is a host value of class
// code 2 (or 18), and 1x1 means exactly one element:
//   none                              the class builder       a new identity
//   init a 1x1 structure              from init               a new identity
//   init anything else                the class builder       init's uuid (none: rejected)
//   init a 1x1 structure, uuid        from init               uuid's uuid (none: rejected)
//   init a uuid, uuid a 1x1 structure from uuid               init's uuid
//   init a uuid, uuid anything else   rejected
// Errors: no live model behind input 0 raises "okf0:messages" "CannotCreateWithoutModel"; a
// rejected row "InvalidValue"; both before anything is created.
#pragma once

#include <memory>

#include "nexo/factory/NexoMethod.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace vantor::filter::ki {

/// The body of every `Construct`: creates an element of `metaClass` and binds it.
void construct(okf::zero::meta::Class const& metaClass, kxArray** result, int nIn, kxArray** in);

/// The constructor's signature: "model opt_init opt_uuid", the class's own name, the class of
/// models and twice "any", two optional inputs.
void createConstructorSignature(okf::zero::meta::Class const& metaClass,
                                nexo::factory::Signature& slot);

template <class X>
class ConstructMethod : public nexo::factory::NexoMethod {
public:
    using NexoMethod::NexoMethod;
    void createSignature() { createConstructorSignature(X::metaClass(), signature()); }
    void invoke(int*, kxArray** result, int nIn, kxArray** in) override {
        construct(X::metaClass(), result, nIn, in);
    }
};

/// The `makeConstructor` of a class table: method class M named `shortName`, attribute word 0.
template <class M>
nexo::factory::NexoMethod* constructorOf(char const* shortName) {
    std::unique_ptr<M> method(new M(shortName, 0, ""));
    method->createSignature();
    return method.release();
}

}  // namespace vantor::filter::ki
