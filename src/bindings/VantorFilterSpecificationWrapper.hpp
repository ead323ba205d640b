// The scripting class "vantor.filter.VantorFilterSpecification": a filter specification with its
// list of check IDs; a subclass of "vantor.filter.FilterSpecification".
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the VantorFilterSpecification behind object 0 of
/// `value` (an object of a subclass included), or the empty handle.
VantorFilterSpecification toVantorFilterSpecificationHandle(kxArray const* value);

class VantorFilterSpecificationWrapper
    : public okf::zero::ki::OKF0WrapperInfo<VantorFilterSpecification> {
public:
    class Construct;

    VantorFilterSpecificationWrapper(std::string shortName, std::string fullName);
    ~VantorFilterSpecificationWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class VantorFilterSpecificationWrapper::Construct final
    : public ConstructMethod<VantorFilterSpecification> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
