// The invoker step of weaving: one function per class with operations, called for each of the
// class's operations once its arguments and result are typed. Each binds the operation to the
// member of the class's `Impl` that implements it (setInvoker hands the invoker to the operation).
//
// Not bound yet: until these are filled in, an operation invoked through the metamodel has no
// invoker and the framework refuses the call with "InvalidValue".
#include "vantor/filter/MetaPackageVantor_filter.hpp"

void MetaPackageVantor_filter::bindInvokers_VantorFilterManager(
    okf::zero::meta::Operation const& /*operation*/) const {
}

void MetaPackageVantor_filter::bindInvokers_VantorFilterSpecification(
    okf::zero::meta::Operation const& /*operation*/) const {
}

void MetaPackageVantor_filter::bindInvokers_FilterManager(
    okf::zero::meta::Operation const& /*operation*/) const {
}

void MetaPackageVantor_filter::bindInvokers_FilterSpecification(
    okf::zero::meta::Operation const& /*operation*/) const {
}
