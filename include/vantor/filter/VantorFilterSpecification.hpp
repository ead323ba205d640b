// VantorFilterSpecification: the handle of a filter specification with a list of check IDs,
// the kind of specification that the checking tool creates and asks.
//
// A handle is one counted pointer to the element (VantorFilterSpecification::Impl, in
// VantorFilterSpecificationImpl.hpp); it is a FilterSpecification handle too. The element
// belongs to its model; handles keep its memory, not its life. Besides what a
// FilterSpecification owns, the element owns its `checks` (ordered check IDs, duplicates kept).
//
// The static query accessors repeat those of FilterSpecification, typed on this class; `checks`
// has none (a list of primitive values).
#pragma once

#include <utility>

#include <boost/uuid/uuid.hpp>

#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter {

class VantorFilterSpecification : public FilterSpecification {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<VantorFilterSpecification>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<VantorFilterSpecification>>;
    template <class T>
    using RelationQuery = okf::zero::query::ConstrainableRelationWithAttachment<
        T, okf::zero::query::MetaclassAttachment<VantorFilterSpecification>>;

    VantorFilterSpecification() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit VantorFilterSpecification(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// A new specification in `model`, announced in a transaction of its own; a nil `id` asks
    /// the framework for a fresh identity.
    static VantorFilterSpecification create(okf::zero::Model const& model,
                                            boost::uuids::uuid const& id);
    /// "vantor.filter.VantorFilterSpecification"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<FilterMode> const& mode();
    static RelationQuery<IFilter> const& filteredItem();
    static RelationQuery<Metadata> const& metadata();
};

/// The query terms of a specification with checks bound to one query: those of
/// FilterSpecification (`checks` has none).
class VantorFilterSpecification::Constrainables : public FilterSpecification::Constrainables {
public:
    Constrainables(okf::zero::query::AbstractQuery& query, okf::zero::meta::Class const& cls,
                   okf::zero::query::SearchClassMatchMode matchMode);
    explicit Constrainables(
        std::pair<okf::zero::query::AbstractQuery&,
                  okf::zero::query::SearchClassMatchMode const> const& queryAndMode);
};

}  // namespace vantor::filter
