// VantorFilterSpecification::Impl: the filter specification element with check IDs, with its
// old-value storage and its builder.
//
// Properties: those of FilterSpecification (`filteredItem` 1, `metadata` 2, `mode` 3), then
// `checks` 4 (ordered UTF-16 check IDs, duplicates and empty strings kept). Each operation below
// handles `checks` and hands every other property to FilterSpecification::Impl. The hooks of
// FilterSpecification serve this class unchanged, except `invalidate`, which reports the
// `checks` sequence.
//
// Ownership: the element owns its `checks` sequence (created with it, deleted with it); the
// storage owns the list it saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter {

class VantorFilterSpecification::Impl : public FilterSpecification::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices of the class's own properties, numbered after its base class's.
    static constexpr unsigned CHECKS_INDEX = 4;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = CHECKS_INDEX;

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values, the staged checks included.
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);

    // ---- element operations, in the framework's slot order ----
    ~Impl() override;
    okf::zero::meta::Class const& getMetaClass() const override;
    void invalidate() override;
    bool hasPropertyValue(okf::zero::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    okf::zero::Value getPropertyValue(okf::zero::meta::Property const& property,
                                      ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(okf::zero::meta::Property const& property, okf::zero::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    std::unique_ptr<Changes> createChanges() const override;
    std::unique_ptr<okf::zero::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(okf::zero::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    /// A new handle on this element.
    VantorFilterSpecification This() const;

    // ---- accessors ----
    /// The check IDs; also readable on a proxy.
    okf::zero::PrimitiveSequence<std::u16string> const& getChecks() const noexcept {
        return m_checks;
    }
    okf::zero::PrimitiveSequence<std::u16string>& getChecksMutable() noexcept { return m_checks; }
    bool hasChecks() const noexcept { return !m_checks.empty(); }

    // ---- creation from builders ----
    void cascadeCreation(BuilderImpl& builder);

private:
    /// In place rather than behind a pointer: every query reads the list of every
    /// specification it walks, and one pointer less to follow is one cache line less per entry.
    okf::zero::PrimitiveSequence<std::u16string> m_checks;

public:
    // ---- operations ----
    /// Appends `check` to `checks`, duplicates included.
    void addCheck(std::u16string const& check) override;
    /// 0 when the type or the identifier differs; otherwise 1 when `checks` lists `check`
    /// exactly (".*" matches only itself here), else 2.
    unsigned char isCheckType(FilterType const& type, std::u16string const& id,
                              std::u16string const& check) const override;
    /// True when an entry of `checks` equal to `check`, or the wildcard entry ".*", is found and
    /// the filtered item covers `data`. The item is not asked without such an entry.
    bool isCheckFiltered(std::u16string const& check, std::u16string const& data) const override;
    /// Makes a new filtered item of `type` named `id` in the element's model and sets it, then
    /// sets `mode`. A type that selects no filter class is refused ("vantor:filter"
    /// "UnknownFilterType") before anything changes. Each step commits on its own.
    void addVantorFilter(std::u16string const& id, FilterType const& type, FilterMode const& mode);
};

/// The values of the properties of a specification with checks before the transaction that
/// changed them.
class VantorFilterSpecification::Impl::Storage : public FilterSpecification::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class VantorFilterSpecification::Impl;
    /// The saved list; none when the list was empty (made on demand by getOldValue).
    mutable std::unique_ptr<okf::zero::PrimitiveSequence<std::u16string>> m_checks;
};

/// The staged check IDs of a specification that does not exist yet.
class VantorFilterSpecification::Impl::BuilderImpl {
public:
    explicit BuilderImpl(FilterSpecification::Impl::BuilderImpl& parent) noexcept
        : m_parent(parent) {}
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doAddChecks(std::u16string const& check);
    void doAddChecks(std::initializer_list<std::u16string> checks);
    void doClearChecks() noexcept;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// This level has no containment: always -1.
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    FilterSpecification::Impl::BuilderImpl& getParent() const noexcept { return m_parent; }

private:
    friend class VantorFilterSpecification::Impl;
    FilterSpecification::Impl::BuilderImpl& m_parent;
    std::vector<std::u16string> m_checks;
};

/// The builder of a specification class with checks: FilterSpecification's levels, then this
/// class's staging part.
template <class B>
class VantorFilterSpecification::Impl::BuilderBase
    : public FilterSpecification::Impl::BuilderBase<B>,
      protected VantorFilterSpecification::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE =
        VantorFilterSpecification::Impl::PROPERTY_COUNT + 1;

    explicit BuilderBase(std::size_t n = SET_MASK_SIZE);
    explicit BuilderBase(okf::zero::Model const& model, std::size_t n = SET_MASK_SIZE);
    ~BuilderBase() override = default;

    okf::zero::meta::Class const& getMetaClass() const override;
    void setOrAdd(okf::zero::meta::Property const& property,
                  okf::zero::Value const& value) override;
    void setOrAdd(okf::zero::meta::Property const& property,
                  std::unique_ptr<okf::zero::ModelElement::Builder>& child) override;
    okf::zero::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override;

    // ---- typed staging (each sets the property's bit, as setOrAdd does) ----
    B& addChecks(std::u16string const& check);
    B& addChecks(std::initializer_list<std::u16string> checks);
    /// Drops the staged checks; the bit stays set.
    B& clearChecks();
};

class VantorFilterSpecification::Builder
    : public VantorFilterSpecification::Impl::BuilderBase<VantorFilterSpecification::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class FilterSpecification::Impl::BuilderBase<VantorFilterSpecification::Builder>;
extern template class VantorFilterSpecification::Impl::BuilderBase<
    VantorFilterSpecification::Builder>;

}  // namespace vantor::filter
