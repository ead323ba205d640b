// The scripting class "vantor.filter.FilterSpecification": one filter specification: its filtered
// item, metadata, mode, type and id, and the operations a specification answers.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the FilterSpecification behind object 0 of
/// `value` (an object of a subclass included), or the empty handle.
FilterSpecification toFilterSpecificationHandle(kxArray const* value);

class FilterSpecificationWrapper : public okf::zero::ki::OKF0WrapperInfo<FilterSpecification> {
public:
    class Construct;

    FilterSpecificationWrapper(std::string shortName, std::string fullName);
    ~FilterSpecificationWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class FilterSpecificationWrapper::Construct final : public ConstructMethod<FilterSpecification> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
