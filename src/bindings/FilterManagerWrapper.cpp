/*
 * Describes the FilterManager scripting class through constant tables of properties, creation
 * methods and model methods, plus a constructor. `defineClass` passes them to
 * `defineElementClass`, and each row carries the function that makes its entry. Property access
 * goes through small functions that take a pointer to a handle, while the methods convert their
 * receiver with `toFilterManagerHandle`. The signature of `addFilterSpecification` is put together
 * here, since its enumeration type strings are looked up at run time.
 */
#include "FilterManagerWrapper.hpp"

#include <memory>
#include <utility>

#include "ClassDefinition.hpp"
#include "Conversions.hpp"
#include "PropertyValues.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter::ki {
namespace {

using W = FilterManagerWrapper;

// `self` points to a handle, not to the element: the dereference gives the handle, and its arrow
// reaches the element.
std::u16string getFileNameAccessor(FilterManager* self) {
    return (*self)->getFileName();
}
void setFileNameAccessor(FilterManager* self, std::u16string fileName) {
    (*self)->setFileName(fileName);
}
// Gives the address of the manager's own collection, not a copy, so the pointer must not be used
// once the element is gone.
okf::zero::AbstractCollection const* getFiltersAccessor(FilterManager* self) {
    return &(*self)->getFilters();
}

// clang-format off
constexpr PropertyRow PROPERTIES[] = {
    {"fileName", &accessorProperty<FilterManager, std::u16string, StringValue,
                                   &getFileNameAccessor, &setFileNameAccessor>},
    {"filters", &accessorProperty<FilterManager, okf::zero::AbstractCollection const*,
                                  CollectionValue<&okf::zero::ki::SET_CLASS>, &getFiltersAccessor>},
};

// The 2 matches the init and uuid inputs, both of which may be left out.
constexpr MethodRow CREATE_INTO[] = {
    {"createIntoFilters", PLAIN, 2, &methodOf<W::CreateIntoFilters>},
};

// The rows share `methodOf` except for `addFilterSpecification`, whose lambda drops the row it is
// given. `defineAddFilterSpecificationMethod` states the name, SEALED and the count 0 again, so a
// change to that row must be made there too.
constexpr MethodRow METHODS[] = {
    {"isFiltered",                SEALED, 0, &methodOf<W::IsFiltered>},
    {"addFilterSpecification",    SEALED, 0,
     [](MethodRow const&) { return defineAddFilterSpecificationMethod(); }},
    {"justify",                   SEALED, 0, &methodOf<W::Justify>},
    {"getFilterCount",            PLAIN,  0, &methodOf<W::GetFilterCount>},
    {"getFilterSpecification",    PLAIN,  0, &methodOf<W::GetFilterSpecification>},
    {"hasFilterSpecification",    SEALED, 0, &methodOf<W::HasFilterSpecification>},
    {"hasAnnotation",             SEALED, 0, &methodOf<W::HasAnnotation>},
    {"save",                      SEALED, 1, &methodOf<W::Save>},
    {"saveToFile",                SEALED, 1, &methodOf<W::SaveToFile>},
    {"restore",                   PLAIN,  0, &methodOf<W::Restore>},
    {"restoreFromFile",           PLAIN,  0, &methodOf<W::RestoreFromFile>},
    {"clear",                     PLAIN,  0, &methodOf<W::Clear>},
    {"renameBVIDs",               PLAIN,  0, &methodOf<W::RenameBVIDs>},
    {"removeFilterSpecification", PLAIN,  0, &methodOf<W::RemoveFilterSpecification>},
    {"removeAnnotation",          PLAIN,  0, &methodOf<W::RemoveAnnotation>},
};
// clang-format on

constexpr ClassTable TABLE{&FilterManager::metaClass,    nullptr,
                           &constructorOf<W::Construct>, rowsOf(PROPERTIES),
                           rowsOf(CREATE_INTO),          rowsOf(METHODS)};

char const* marshalerTypeName(okf::zero::meta::Type const& type) {
    return okf::zero::ki::MetaMarshalerRegistry::getInstance()
        ->getPropertyMarshaler(type)
        .getTypeName()
        .c_str();
}

}  // namespace

FilterManager toFilterManagerHandle(kxArray const* value) {
    return toReceiver<FilterManager>(value);
}

// Runs as the step of `createIntoFilters`, when the specification already exists but the guard
// still holds it. If `add` throws, the guard destroys the new specification.
void appendToFilters(FilterManager const& manager, FilterSpecification const& specification) {
    manager->getFiltersMutable().add(specification);
}

nexo::factory::NexoMethod* defineAddFilterSpecificationMethod() {
    // Owned here until the release at the end, so an exception from a type lookup or from building
    // the signature frees the method.
    std::unique_ptr<W::AddFilterSpecification> method(
        new W::AddFilterSpecification("addFilterSpecification", SEALED, ""));
    MetaPackageVantor_filter_base const* base = MetaPackageVantor_filter_base::getInstance();
    // Each type is held while its marshaler is looked up.
    okf::zero::meta::Type const filterType = base->getFilterType();
    char const* filterTypeString = marshalerTypeName(filterType);
    okf::zero::meta::Type const filterMode = base->getFilterMode();
    char const* filterModeString = marshalerTypeName(filterMode);
    // The receiver counts as the first input, which makes five: manager, string, filter type,
    // filter mode, string.
    nexo::factory::impl::Invoker::createSignature(
        "", "void",
        {classNameOf(FilterManager::metaClass()).c_str(), STRING_SCALAR, filterTypeString,
         filterModeString, STRING_SCALAR},
        method->signature());
    // With no optional inputs, all five have to be given.
    method->signature().setOptionalCount(0);
    return method.release();
}

FilterManagerWrapper::FilterManagerWrapper(std::string shortName, std::string fullName)
    : OKF0WrapperInfo(std::move(shortName), std::move(fullName)) {
}

FilterManagerWrapper::~FilterManagerWrapper() = default;

void FilterManagerWrapper::defineClass(nexo::NXOClass* cls) {
    defineElementClass(cls, getShortName(), TABLE);
}

// Not abstract, in keeping with the constructor that TABLE supplies.
bool FilterManagerWrapper::isAbstract() const {
    return false;
}

}  // namespace vantor::filter::ki
