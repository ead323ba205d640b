// Metadata: the handle of a metadata element, the summary (the reason), user, description and
// time stamp of a filter specification.
//
// A handle is one counted pointer to the element (Metadata::Impl, in MetadataImpl.hpp); the
// empty handle is a valid null object. The element belongs to its model and is usually contained
// by a specification; handles keep its memory, not its life.
//
// The static query accessors give the terms of the framework's query engine for each property;
// Constrainables gives the same terms bound to one query.
#pragma once

#include <string>
#include <utility>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/query/Query.hpp"

namespace vantor::filter {

class Metadata : public okf::zero::ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using BuilderWrapper = okf::zero::BuilderWrapper<Metadata>;

    template <class T>
    using AttributeQuery = okf::zero::query::ConstrainableWithAttachment<
        T, okf::zero::query::MetaclassAttachment<Metadata>>;

    Metadata() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit Metadata(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }

    /// New metadata in `model`, announced in a transaction of its own; a nil `id` asks the
    /// framework for a fresh identity.
    static Metadata create(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// "vantor.filter.Metadata"; the first call builds the metamodel package.
    static okf::zero::meta::Class const& metaClass();
    /// The class-wide identifier: the nil uuid.
    static boost::uuids::uuid const& Uuid();

    static AttributeQuery<std::u16string> const& summary();
    static AttributeQuery<std::u16string> const& user();
    static AttributeQuery<std::u16string> const& description();
    static AttributeQuery<boost::posix_time::ptime> const& timeStamp();
};

/// The query terms of metadata bound to one query.
class Metadata::Constrainables : public okf::zero::ModelElement::Constrainables {
public:
    template <class T>
    using Attribute =
        okf::zero::query::ConstrainableWithAttachment<T, okf::zero::query::InstanceAttachment>;

    Constrainables(okf::zero::query::AbstractQuery& query, okf::zero::meta::Class const& cls,
                   okf::zero::query::SearchClassMatchMode matchMode);
    explicit Constrainables(
        std::pair<okf::zero::query::AbstractQuery&,
                  okf::zero::query::SearchClassMatchMode const> const& queryAndMode);

    Attribute<std::u16string> summary;
    Attribute<std::u16string> user;
    Attribute<std::u16string> description;
    Attribute<boost::posix_time::ptime> timeStamp;
};

}  // namespace vantor::filter
