// FilterSpecification: the handle of a filter specification element, one filter that sets the
// results of checks on one model element aside.
//
// A handle is one counted pointer to the element (FilterSpecification::Impl, in
// FilterSpecificationImpl.hpp); the empty handle is a valid null object. The element belongs to
// its model; handles keep its memory, not its life. A specification owns its `filteredItem` (an
// IFilter of the sibling filter library) and its `metadata`; its `type` and `id` are read from
// the filtered item and never stored.
//
// The static query accessors give the terms of the framework's query engine for each stored
// property; Constrainables gives the same terms bound to one query.
#pragma once

#include <utility>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/query/Query.hpp"
#include "vantor/filter/base/FilterMode.hpp"

namespace vantor::filter {

class IFilter;
class Metadata;

class FilterSpecification : public okf::zero::ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<FilterSpecification>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterSpecification>>;
    template <class T>
    using RelationQuery = okf::zero::query::ConstrainableRelationWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterSpecification>>;

    FilterSpecification() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit FilterSpecification(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// A new specification in `model`, announced in a transaction of its own; a nil `id` asks
    /// the framework for a fresh identity.
    static FilterSpecification create(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// "vantor.filter.FilterSpecification"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<FilterMode> const& mode();
    static RelationQuery<IFilter> const& filteredItem();
    static RelationQuery<Metadata> const& metadata();
};

/// The query terms of a specification bound to one query.
class FilterSpecification::Constrainables : public okf::zero::ModelElement::Constrainables {
public:
    template <class T>
    using Attribute =
        okf::zero::query::ConstrainableWithAttachment<T, okf::zero::query::InstanceAttachment>;
    template <class T>
    using Relation =
        okf::zero::query::ConstrainableRelationWithAttachment<T,
                                                              okf::zero::query::InstanceAttachment>;

    Constrainables(okf::zero::query::AbstractQuery& query, okf::zero::meta::Class const& cls,
                   okf::zero::query::SearchClassMatchMode matchMode);
    explicit Constrainables(
        std::pair<okf::zero::query::AbstractQuery&,
                  okf::zero::query::SearchClassMatchMode const> const& queryAndMode);

    Attribute<FilterMode> mode;
    Relation<IFilter> filteredItem;
    Relation<Metadata> metadata;
};

}  // namespace vantor::filter
