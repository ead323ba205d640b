// The scripting class "vantor.filter.VantorFilterSpecification": a filter specification with
// its list of check IDs ("checks", the element's own list as a collection object), a method that
// gives it its filtered item and mode, and the check operations; a subclass of
// "vantor.filter.FilterSpecification", whose members it inherits through the object system.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "ModelMethod.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the VantorFilterSpecification behind object
/// 0 of `value`, or the empty handle.
VantorFilterSpecification toVantorFilterSpecificationHandle(kxArray const* value);

/// The conversions of the class's methods; `FilterType` inputs by the enumeration rule in place.
struct VantorFilterSpecificationBinding {
    using Handle = VantorFilterSpecification;
    static VantorFilterSpecification receiver(kxArray const* value) {
        return toVantorFilterSpecificationHandle(value);
    }
    static FilterType filterType(kxArray const* value) {
        return static_cast<FilterType>(enumerationValue(value, FILTER_TYPE_CLASS));
    }
};

class VantorFilterSpecificationWrapper
    : public okf::zero::ki::OKF0WrapperInfo<VantorFilterSpecification> {
public:
    class Construct;
    class AddVantorFilter;
    class AddCheck;
    class IsCheckType;
    class IsCheckFiltered;

    VantorFilterSpecificationWrapper(std::string shortName, std::string fullName);
    ~VantorFilterSpecificationWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

// clang-format off
#define VANTOR_VANTOR_SPECIFICATION_METHOD(Name, operation)                                    \
    class VantorFilterSpecificationWrapper::Name final                                         \
        : public ModelMethod<VantorFilterSpecificationBinding,                                 \
                             &VantorFilterSpecification::Impl::operation> {                    \
    public:                                                                                    \
        using ModelMethod::ModelMethod;                                                        \
    };
VANTOR_VANTOR_SPECIFICATION_METHOD(AddVantorFilter, addVantorFilter)
VANTOR_VANTOR_SPECIFICATION_METHOD(AddCheck, addCheck)
VANTOR_VANTOR_SPECIFICATION_METHOD(IsCheckType, isCheckType)
VANTOR_VANTOR_SPECIFICATION_METHOD(IsCheckFiltered, isCheckFiltered)
#undef VANTOR_VANTOR_SPECIFICATION_METHOD
// clang-format on

class VantorFilterSpecificationWrapper::Construct final
    : public ConstructMethod<VantorFilterSpecification> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
