// Registration of the package's classes with the metamodel registry: per class its collection and
// builder factories, then its names. The framework calls the factories back, at any later time
// and on any thread; they hold no state and touch only what they make.
#include <memory>

#include "okf/zero/Collections.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "MetaPackageTables.hpp"

namespace vantor::filter::metapackage {
namespace {

/// An ordered property gets a sequence that keeps the property's uniqueness; any other an empty
/// unordered set. Either comes with its generic interface. The caller owns the result.
template <class X>
okf::zero::AbstractOwnedCollection* makeCollection(okf::zero::ModelElement const& owner,
                                                   okf::zero::meta::Property const& property) {
    // Order alone picks the container. For an unordered property the uniqueness flag is not
    // consulted, because a set is made either way.
    if (property->isOrdered()) {
        // A property that is ordered but not unique gives ElementSequence<X>(owner, property,
        // false). The unique_ptr frees the sequence if creating its generic interface throws.
        auto sequence =
            std::make_unique<okf::zero::ElementSequence<X>>(owner, property, property->isUnique());
        // The interface is built from the sequence it is then stored in. The sequence lives on the
        // heap and keeps its address when it is released, so a reference taken here remains valid.
        sequence->setGenericInterface(
            std::make_unique<typename okf::zero::ElementSequence<X>::GenericSequence>(*sequence));
        // Released only as the last step, after everything that can throw.
        return sequence.release();
    }
    auto set = std::make_unique<okf::zero::UnorderedElementSet<X>>(owner, property);
    // The set takes the general WrapperInterface, where the sequence has a nested interface type
    // of its own.
    set->setGenericInterface(std::make_unique<okf::zero::WrapperInterface>(*set));
    return set.release();
}

// Returns the class's own Builder through the base pointer, so that all classes share one factory
// signature.
template <class X>
std::unique_ptr<okf::zero::ModelElement::Builder> makeBuilder(okf::zero::Model const& model) {
    return std::make_unique<typename X::Builder>(model);
}

using Collection = okf::zero::AbstractOwnedCollection*;
using Owner = okf::zero::ModelElement const&;
using Property = okf::zero::meta::Property const&;
using Builder = std::unique_ptr<okf::zero::ModelElement::Builder>;
using Model = okf::zero::Model const&;

// From here to the table, each pair of functions fixes X to one model class, which gives plain
// functions whose addresses can be stored in `registrations`. A new model class needs its own pair
// and a row.
Collection createVantorFilterManagerCollection(Owner owner, Property property) {
    return makeCollection<VantorFilterManager>(owner, property);
}
Builder createVantorFilterManagerBuilder(Model model) {
    return makeBuilder<VantorFilterManager>(model);
}

Collection createVantorFilterSpecificationCollection(Owner owner, Property property) {
    return makeCollection<VantorFilterSpecification>(owner, property);
}
Builder createVantorFilterSpecificationBuilder(Model model) {
    return makeBuilder<VantorFilterSpecification>(model);
}

Collection createFilterManagerCollection(Owner owner, Property property) {
    return makeCollection<FilterManager>(owner, property);
}
Builder createFilterManagerBuilder(Model model) {
    return makeBuilder<FilterManager>(model);
}

Collection createFilterResultCollection(Owner owner, Property property) {
    return makeCollection<FilterResult>(owner, property);
}
Builder createFilterResultBuilder(Model model) {
    return makeBuilder<FilterResult>(model);
}

Collection createFilterSpecificationCollection(Owner owner, Property property) {
    return makeCollection<FilterSpecification>(owner, property);
}
Builder createFilterSpecificationBuilder(Model model) {
    return makeBuilder<FilterSpecification>(model);
}

Collection createMetadataCollection(Owner owner, Property property) {
    return makeCollection<Metadata>(owner, property);
}
Builder createMetadataBuilder(Model model) {
    return makeBuilder<Metadata>(model);
}

// The slot is the key. As a pointer to member it identifies the class without a package instance,
// so the table can be a compile-time constant.
struct Registration {
    okf::zero::meta::Class Package::*slot;
    okf::zero::meta::CollectionFactory collectionFactory;
    okf::zero::meta::BuilderFactory builderFactory;
    // The form with `::`; the dotted name is passed in by the caller of registerClassType.
    char const* namespaceName;
};

// Rows are found by slot, so their order has no effect here; the order of registration comes from
// the class rows.
constexpr Registration registrations[] = {
    {&Package::cls_VantorFilterManager, createVantorFilterManagerCollection,
     createVantorFilterManagerBuilder, "vantor::filter::VantorFilterManager"},
    {&Package::cls_VantorFilterSpecification, createVantorFilterSpecificationCollection,
     createVantorFilterSpecificationBuilder, "vantor::filter::VantorFilterSpecification"},
    {&Package::cls_FilterManager, createFilterManagerCollection, createFilterManagerBuilder,
     "vantor::filter::FilterManager"},
    {&Package::cls_FilterResult, createFilterResultCollection, createFilterResultBuilder,
     "vantor::filter::FilterResult"},
    {&Package::cls_FilterSpecification, createFilterSpecificationCollection,
     createFilterSpecificationBuilder, "vantor::filter::FilterSpecification"},
    {&Package::cls_Metadata, createMetadataCollection, createMetadataBuilder,
     "vantor::filter::Metadata"},
};

}  // namespace

// `slot` selects the factories, while `cls` is the handle that gets registered, so both must
// belong to the same class. If no row has the slot, the loop ends and nothing is registered or
// reported.
void registerClassType(okf::zero::meta::MetaRegistry& registry,
                       okf::zero::meta::Class Package::*slot, okf::zero::meta::Class const& cls,
                       char const* qualifiedName) {
    for (Registration const& registration : registrations) {
        // Compares member pointers, not handles, so the result does not depend on what the slots
        // currently hold.
        if (registration.slot != slot)
            continue;
        registry.registerType(cls, registration.collectionFactory, registration.builderFactory);
        // For cls_Metadata the first name is "vantor::filter::Metadata", followed by the caller's
        // `qualifiedName`.
        registry.registerTypeNames(cls, registration.namespaceName, qualifiedName, "");
        // Each slot occurs once in the table, so the first match is the only one.
        return;
    }
}

}  // namespace vantor::filter::metapackage
