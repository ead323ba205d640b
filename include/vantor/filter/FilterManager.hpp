// FilterManager: the handle of a filter manager element, the owner of the ordered list of filter
// specifications of one model.
//
// A handle is one counted pointer to the element (FilterManager::Impl, in FilterManagerImpl.hpp);
// the empty handle is a valid null object. The element belongs to its model
// (okf::zero::Model), which keeps it alive while it is part of the model; handles keep its memory,
// not its life. The manager owns its `filters` (containment, in order).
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

class FilterManager : public okf::zero::ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<FilterManager>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterManager>>;
    template <class T>
    using RelationQuery = okf::zero::query::ConstrainableRelationWithAttachment<
        T, okf::zero::query::MetaclassAttachment<FilterManager>>;

    FilterManager() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit FilterManager(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// A new manager in `model`, announced in a transaction of its own; a nil `id` asks the
    /// framework for a fresh identity.
    static FilterManager create(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// "vantor.filter.FilterManager"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<std::u16string> const& fileName();
    static RelationQuery<FilterSpecification> const& filters();
};

/// The query terms of a manager bound to one query.
class FilterManager::Constrainables : public okf::zero::ModelElement::Constrainables {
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

    Attribute<std::u16string> fileName;
    Relation<FilterSpecification> filters;
};

}  // namespace vantor::filter
