// The scripting class "vantor.filter.FilterSpecification": one filter specification with its
// filtered item, metadata, mode, type and id, two methods that create a new filtered item or new
// metadata inside it, and the operations a specification answers.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method; the receiver of
// each is converted by `toFilterSpecificationHandle`, so on a VantorFilterSpecification the
// methods bound to virtual operations reach its own.
#pragma once

#include <string>

#include "Construct.hpp"
#include "CreateInto.hpp"
#include "ModelMethod.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the FilterSpecification behind object 0 of
/// `value` (an object of a subclass included), or the empty handle.
FilterSpecification toFilterSpecificationHandle(kxArray const* value);

/// The conversions of the class's methods; `FilterType` inputs by the enumeration rule in place.
struct FilterSpecificationBinding {
    using Handle = FilterSpecification;
    static FilterSpecification receiver(kxArray const* value) {
        return toFilterSpecificationHandle(value);
    }
    static FilterType filterType(kxArray const* value) {
        return static_cast<FilterType>(enumerationValue(value, FILTER_TYPE_CLASS));
    }
};

/// The class's own steps of "createIntoFilteredItem" and "createIntoMetadata".
void setNewFilteredItem(FilterSpecification const& specification, IFilter const& item);
void setNewMetadata(FilterSpecification const& specification, Metadata const& metadata);

class FilterSpecificationWrapper : public okf::zero::ki::OKF0WrapperInfo<FilterSpecification> {
public:
    class Construct;
    class CreateIntoFilteredItem;
    class CreateIntoMetadata;
    class IsFiltered;
    class IsType;
    class AddCheck;
    class IsCheckType;
    class IsCheckFiltered;

    FilterSpecificationWrapper(std::string shortName, std::string fullName);
    ~FilterSpecificationWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

// clang-format off
#define VANTOR_FILTER_SPECIFICATION_METHOD(Name, operation)                                    \
    class FilterSpecificationWrapper::Name final                                               \
        : public ModelMethod<FilterSpecificationBinding,                                       \
                             &FilterSpecification::Impl::operation> {                          \
    public:                                                                                    \
        using ModelMethod::ModelMethod;                                                        \
    };
VANTOR_FILTER_SPECIFICATION_METHOD(IsFiltered, isFiltered)
VANTOR_FILTER_SPECIFICATION_METHOD(IsType, isType)
VANTOR_FILTER_SPECIFICATION_METHOD(AddCheck, addCheck)
VANTOR_FILTER_SPECIFICATION_METHOD(IsCheckType, isCheckType)
VANTOR_FILTER_SPECIFICATION_METHOD(IsCheckFiltered, isCheckFiltered)
#undef VANTOR_FILTER_SPECIFICATION_METHOD
// clang-format on

class FilterSpecificationWrapper::Construct final : public ConstructMethod<FilterSpecification> {
public:
    using ConstructMethod::ConstructMethod;
};

class FilterSpecificationWrapper::CreateIntoFilteredItem final
    : public CreateIntoMethod<FilterSpecificationBinding, IFilter, &setNewFilteredItem> {
public:
    using CreateIntoMethod::CreateIntoMethod;
};

class FilterSpecificationWrapper::CreateIntoMetadata final
    : public CreateIntoMethod<FilterSpecificationBinding, Metadata, &setNewMetadata> {
public:
    using CreateIntoMethod::CreateIntoMethod;
};

}  // namespace vantor::filter::ki
