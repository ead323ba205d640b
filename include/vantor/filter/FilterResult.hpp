// FilterResult: the handle of a filter result element, the answer for one item: whether it is
// filtered and by which specification.
//
// A handle is one counted pointer to the element (FilterResult::Impl, in FilterResultImpl.hpp);
// the empty handle is a valid null object. Results live in the filter service's transient model;
// their `specification` is a plain reference to a specification of a manager's model, which the
// result never owns.
//
// The static query accessors give the terms of the framework's query engine for each property;
// Constrainables gives the same terms bound to one query.
#pragma once

#include <string>
#include <utility>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/query/Query.hpp"

namespace vantor::filter {

class FilterSpecification;

class FilterResult : public okf::zero::ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<FilterResult>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterResult>>;
    template <class T>
    using RelationQuery = okf::zero::query::ConstrainableRelationWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterResult>>;

    FilterResult() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit FilterResult(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// A new result in `model`, announced in a transaction of its own; a nil `id` asks the
    /// framework for a fresh identity.
    static FilterResult create(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// "vantor.filter.FilterResult"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<bool> const& status();
    static AttributeQuery<std::u16string> const& data();
    static RelationQuery<FilterSpecification> const& specification();
};

/// The query terms of a result bound to one query.
class FilterResult::Constrainables : public okf::zero::ModelElement::Constrainables {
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

    Attribute<bool> status;
    Attribute<std::u16string> data;
    Relation<FilterSpecification> specification;
};

}  // namespace vantor::filter
