// The scripting class "vantor.filter.FilterManager": a filter manager's file name, its ordered
// list of specifications ("filters", the live list as a collection object), a way to create a
// specification inside it, and the manager operations, saving and restoring included.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method; the receiver of
// each is converted by `toFilterManagerHandle`, so an object of a subclass is accepted and the
// methods bound to virtual operations reach that object's own.
#pragma once

#include <string>

#include "Construct.hpp"
#include "CreateInto.hpp"
#include "ModelMethod.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the FilterManager behind object 0 of `value`
/// (an object of a subclass included), or the empty handle.
FilterManager toFilterManagerHandle(kxArray const* value);

/// The conversions of the class's methods.
struct FilterManagerBinding {
    using Handle = FilterManager;
    static FilterManager receiver(kxArray const* value) { return toFilterManagerHandle(value); }
    static FilterType filterType(kxArray const* value) { return toFilterType(value); }
};

/// Appends the new specification of "createIntoFilters" to the manager's `filters`.
void appendToFilters(FilterManager const& manager, FilterSpecification const& specification);

class FilterManagerWrapper : public okf::zero::ki::OKF0WrapperInfo<FilterManager> {
public:
    class Construct;
    class CreateIntoFilters;
    class IsFiltered;
    class AddFilterSpecification;
    class Justify;
    class GetFilterCount;
    class GetFilterSpecification;
    class HasFilterSpecification;
    class HasAnnotation;
    class Save;
    class SaveToFile;
    class Restore;
    class RestoreFromFile;
    class Clear;
    class RenameBVIDs;
    class RemoveFilterSpecification;
    class RemoveAnnotation;

    FilterManagerWrapper(std::string shortName, std::string fullName);
    ~FilterManagerWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

/// Makes the method "addFilterSpecification" with its signature.
nexo::factory::NexoMethod* defineAddFilterSpecificationMethod();

// clang-format off
#define VANTOR_FILTER_MANAGER_METHOD(Name, operation)                                          \
    class FilterManagerWrapper::Name final                                                     \
        : public ModelMethod<FilterManagerBinding, &FilterManager::Impl::operation> {          \
    public:                                                                                    \
        using ModelMethod::ModelMethod;                                                        \
    };
VANTOR_FILTER_MANAGER_METHOD(IsFiltered, isFiltered)
VANTOR_FILTER_MANAGER_METHOD(AddFilterSpecification, addFilterSpecification)
VANTOR_FILTER_MANAGER_METHOD(Justify, justify)
VANTOR_FILTER_MANAGER_METHOD(GetFilterCount, getFilterCount)
VANTOR_FILTER_MANAGER_METHOD(GetFilterSpecification, getFilterSpecification)
VANTOR_FILTER_MANAGER_METHOD(HasFilterSpecification, hasFilterSpecification)
VANTOR_FILTER_MANAGER_METHOD(HasAnnotation, hasAnnotation)
VANTOR_FILTER_MANAGER_METHOD(Save, save)
VANTOR_FILTER_MANAGER_METHOD(SaveToFile, saveToFile)
VANTOR_FILTER_MANAGER_METHOD(Restore, restore)
VANTOR_FILTER_MANAGER_METHOD(RestoreFromFile, restoreFromFile)
VANTOR_FILTER_MANAGER_METHOD(Clear, clear)
VANTOR_FILTER_MANAGER_METHOD(RenameBVIDs, renameBVIDs)
VANTOR_FILTER_MANAGER_METHOD(RemoveFilterSpecification, removeFilterSpecification)
VANTOR_FILTER_MANAGER_METHOD(RemoveAnnotation, removeAnnotation)
#undef VANTOR_FILTER_MANAGER_METHOD
// clang-format on

class FilterManagerWrapper::Construct final : public ConstructMethod<FilterManager> {
public:
    using ConstructMethod::ConstructMethod;
};

class FilterManagerWrapper::CreateIntoFilters final
    : public CreateIntoMethod<FilterManagerBinding, FilterSpecification, &appendToFilters> {
public:
    using CreateIntoMethod::CreateIntoMethod;
};

}  // namespace vantor::filter::ki
