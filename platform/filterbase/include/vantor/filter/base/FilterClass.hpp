// The shape shared by the seventeen concrete filter classes, written once.
//
// `VANTOR_FILTER_CLASS(Name, Kind)` declares, in namespace vantor::filter:
//  - the handle `Name` (an IFilter) with `create` (a new element in a model, in a transaction of
//    its own; a nil uuid gets a fresh identity) and `metaClass` ("vantor.filter.<Name>", whose
//    first use builds and registers the filter package of its part);
//  - the element `Name::Impl` (an IFilter::Impl) with the three operations every filter
//    defines: `isFiltered`, `getType` (`FilterType::Kind`) and `renameBVIDs`;
//  - the builder `Name::Builder`, the shared IFilter builder for this class.
// A concrete class adds no property of its own: reflection, change tracking and staging are
// IFilter's.
#pragma once

#include "vantor/filter/base/IFilter.hpp"

// clang-format off
#define VANTOR_FILTER_CLASS(Name, Kind)                                                  \
    class Name : public IFilter {                                                        \
    public:                                                                              \
        class Impl;                                                                      \
        class Builder;                                                                   \
        static constexpr FilterType TYPE = FilterType::Kind;                             \
                                                                                         \
        Name() noexcept = default;                                                       \
        explicit Name(Impl* impl) noexcept;                                              \
        Impl* get() const noexcept;                                                      \
        Impl* operator->() const noexcept { return get(); }                              \
        Impl& operator*() const noexcept { return *get(); }                              \
                                                                                         \
        static Name create(okf::zero::Model const& model, boost::uuids::uuid const& id); \
        static okf::zero::meta::Class const& metaClass();                                \
    };                                                                                   \
                                                                                         \
    class Name::Impl : public IFilter::Impl {                                            \
    public:                                                                              \
        Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);               \
        Impl(IFilter::Impl::BuilderImpl& builder, boost::uuids::uuid const& id);         \
        ~Impl() override;                                                                \
        Name This() const;                                                               \
        okf::zero::meta::Class const& getMetaClass() const override;                     \
        bool isFiltered(std::u16string const& data) const override;                      \
        FilterType getType() const override;                                             \
        void renameBVIDs(std::u16string const& newModelName) override;                   \
    };                                                                                   \
                                                                                         \
    class Name::Builder : public IFilter::Impl::BuilderBase<Name> {                      \
    public:                                                                              \
        using IFilter::Impl::BuilderBase<Name>::BuilderBase;                             \
    };                                                                                   \
                                                                                         \
    inline Name::Name(Impl* impl) noexcept : IFilter(impl) {}                            \
    inline Name::Impl* Name::get() const noexcept { return static_cast<Impl*>(m_impl); }
// clang-format on
