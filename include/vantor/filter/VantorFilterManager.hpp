// VantorFilterManager: the handle of the filter manager through which the checking tool works,
// a FilterManager that also knows the name of the model whose filters it holds.
//
// A handle is one counted pointer to the element (VantorFilterManager::Impl, in
// VantorFilterManagerImpl.hpp); it is a FilterManager handle too. The element belongs to its
// model; handles keep its memory, not its life. It owns its `filters` like every manager.
//
// The static query accessors repeat those of FilterManager, typed on this class, and add
// `modelName`.
#pragma once

#include <string>
#include <utility>

#include <boost/uuid/uuid.hpp>

#include "vantor/filter/FilterManager.hpp"

namespace vantor::filter {

class VantorFilterManager : public FilterManager {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<VantorFilterManager>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<VantorFilterManager>>;
    template <class T>
    using RelationQuery = okf::zero::query::ConstrainableRelationWithAttachment<
        T, okf::zero::query::MetaclassAttachment<VantorFilterManager>>;

    VantorFilterManager() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit VantorFilterManager(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// A new manager in `model`, announced in a transaction of its own; a nil `id` asks the
    /// framework for a fresh identity.
    static VantorFilterManager create(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// "vantor.filter.VantorFilterManager"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<std::u16string> const& fileName();
    static AttributeQuery<std::u16string> const& modelName();
    static RelationQuery<FilterSpecification> const& filters();
};

/// The query terms of a VantorFilterManager bound to one query: those of FilterManager, then
/// `modelName`.
class VantorFilterManager::Constrainables : public FilterManager::Constrainables {
public:
    Constrainables(okf::zero::query::AbstractQuery& query, okf::zero::meta::Class const& cls,
                   okf::zero::query::SearchClassMatchMode matchMode);
    explicit Constrainables(
        std::pair<okf::zero::query::AbstractQuery&,
                  okf::zero::query::SearchClassMatchMode const> const& queryAndMode);

    Attribute<std::u16string> modelName;
};

}  // namespace vantor::filter
