// The scripting class "vantor.filter.VantorFilterManager": the per-model manager of the
// checking tool (filtered and justified checks, filter results, exclusions, justifications,
// lookups and the JSON form of its model); a subclass of "vantor.filter.FilterManager", whose
// members it inherits through the object system.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "ModelMethod.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the VantorFilterManager behind object 0 of
/// `value`, or the empty handle.
VantorFilterManager toVantorFilterManagerHandle(kxArray const* value);

/// The conversions of the class's methods.
struct VantorFilterManagerBinding {
    using Handle = VantorFilterManager;
    static VantorFilterManager receiver(kxArray const* value) {
        return toVantorFilterManagerHandle(value);
    }
    static FilterType filterType(kxArray const* value) { return toFilterType(value); }
};

class VantorFilterManagerWrapper : public okf::zero::ki::OKF0WrapperInfo<VantorFilterManager> {
public:
    class Construct;
    class IsCheckFiltered;
    class IsCheckJustified;
    class GetFilterResults;
    class ExcludeCheck;
    class JustifyViolation;
    class JustifyCheck;
    class AddVantorFilterSpecificationArray;
    class RestoreFromJSONString;
    class SaveAsJSONString;
    class HasVantorFilterSpecification;
    class GetVantorFilterSpecification;

    VantorFilterManagerWrapper(std::string shortName, std::string fullName);
    ~VantorFilterManagerWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

// clang-format off
#define VANTOR_VANTOR_MANAGER_METHOD(Name, operation)                                          \
    class VantorFilterManagerWrapper::Name final                                               \
        : public ModelMethod<VantorFilterManagerBinding,                                       \
                             &VantorFilterManager::Impl::operation> {                          \
    public:                                                                                    \
        using ModelMethod::ModelMethod;                                                        \
    };
VANTOR_VANTOR_MANAGER_METHOD(IsCheckFiltered, isCheckFiltered)
VANTOR_VANTOR_MANAGER_METHOD(IsCheckJustified, isCheckJustified)
VANTOR_VANTOR_MANAGER_METHOD(ExcludeCheck, excludeCheck)
VANTOR_VANTOR_MANAGER_METHOD(JustifyViolation, justifyViolation)
VANTOR_VANTOR_MANAGER_METHOD(JustifyCheck, justifyCheck)
VANTOR_VANTOR_MANAGER_METHOD(AddVantorFilterSpecificationArray, addVantorFilterSpecificationArray)
VANTOR_VANTOR_MANAGER_METHOD(RestoreFromJSONString, restoreFromJSONString)
VANTOR_VANTOR_MANAGER_METHOD(SaveAsJSONString, saveAsJSONString)
VANTOR_VANTOR_MANAGER_METHOD(HasVantorFilterSpecification, hasVantorFilterSpecification)
VANTOR_VANTOR_MANAGER_METHOD(GetVantorFilterSpecification, getVantorFilterSpecification)
#undef VANTOR_VANTOR_MANAGER_METHOD
// clang-format on

class VantorFilterManagerWrapper::Construct final : public ConstructMethod<VantorFilterManager> {
public:
    using ConstructMethod::ConstructMethod;
};

/// "getFilterResults": one result per item, in item order, as a 1-by-N array of
/// "vantor.filter.FilterResult" objects (an empty array of that class for no items). The mode
/// may be left out (then exclusion); it changes no answer. A failure while the array is filled
/// destroys the array made so far with the objects in it.
class VantorFilterManagerWrapper::GetFilterResults final : public nexo::factory::NexoMethod {
public:
    using NexoMethod::NexoMethod;
    void createSignature();
    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override;
};

}  // namespace vantor::filter::ki
