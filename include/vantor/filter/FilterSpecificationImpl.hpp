// FilterSpecification::Impl: the filter specification element, with its old-value storage and
// its builder.
//
// Properties (index: the number announced before a change, the bit of the change mask and of a
// builder's set mask): `filteredItem` 1 (owned IFilter), `metadata` 2 (owned Metadata), `mode` 3
// (FilterMode, 1 "Justify" at first). The fields keep attributes before links (`mode`,
// `filteredItem`, `metadata`); the indices follow the metamodel. `type` and `id` are derived:
// they have no field and no index, and every read asks the filtered item. Every change goes
// through a setter, which announces it inside a transaction of the element's model; the `basic`
// operations and the hooks are the framework's protocol and never announce on their own
// account.
//
// Ownership: the element holds counted handles on its filtered item and metadata and is their
// container; the storage holds counted handles on the elements it saved. A builder owns its
// staged child builders until it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/FilterSpecification.hpp"
#include "vantor/filter/Metadata.hpp"
#include "vantor/filter/base/FilterType.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter {

class FilterSpecification::Impl : public okf::zero::ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices (0 is never used).
    static constexpr unsigned FILTERED_ITEM_INDEX = 1;
    static constexpr unsigned METADATA_INDEX = 2;
    static constexpr unsigned MODE_INDEX = 3;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = MODE_INDEX;

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values (the children come in cascadeCreation).
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);

    // ---- element operations, in the framework's slot order ----
    ~Impl() override;
    okf::zero::meta::Class const& getMetaClass() const override;
    bool hasPropertyValue(okf::zero::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    okf::zero::Value getPropertyValue(okf::zero::meta::Property const& property,
                                      ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(okf::zero::meta::Property const& property, okf::zero::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    void doDestroy(bool notify, bool disassociate) override;
    void inverseAdd(okf::zero::ModelElement const& element,
                    okf::zero::meta::Property const& property) override;
    void inverseRemove(okf::zero::ModelElement const& element,
                       okf::zero::meta::Property const& property) override;
    void disassociateIncoming() override;
    void convertReferencesToProxies(bool flag,
                                    boost::optional<okf::zero::ProxyId>& proxyId) override;
    void basicDisassociateAll() override;
    std::unique_ptr<Changes> createChanges() const override;
    std::unique_ptr<okf::zero::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(okf::zero::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    /// A new handle on this element.
    FilterSpecification This() const;

    // ---- accessors ----
    FilterMode getMode() const noexcept { return m_mode; }
    void setMode(FilterMode const& mode);

    /// The filtered item, a proxy resolved first (the stored link may be updated).
    IFilter getFilteredItem() const;
    bool hasFilteredItem() const noexcept;
    /// Makes `item` the contained filtered item; the one before loses its container but stays
    /// in the model. A null handle clears the link.
    void setFilteredItem(IFilter const& item);
    void basicSetFilteredItem(IFilter const& item) noexcept;

    Metadata getMetadata() const;
    bool hasMetadata() const noexcept;
    void setMetadata(Metadata const& metadata);
    void basicSetMetadata(Metadata const& metadata) noexcept;

    // ---- derived properties ----
    /// The filtered item's type; FilterType 0 (no filter class) without a live filtered item.
    FilterType getType() const;
    /// A copy of the filtered item's identifier; "" without a live filtered item.
    std::u16string getId() const;

    // ---- creation from builders ----
    /// Creates the staged filtered item, then the staged metadata.
    void cascadeCreation(BuilderImpl& builder);
    /// Creates an item from the wrapper's builder and makes it the filtered item.
    IFilter createIntoFilteredItem(IFilter::BuilderWrapper wrapper, boost::uuids::uuid const& id);
    /// Creates metadata from the wrapper's builder and makes it the metadata.
    Metadata createIntoMetadata(Metadata::BuilderWrapper wrapper, boost::uuids::uuid const& id);

private:
    FilterMode m_mode;
    mutable IFilter m_filteredItem;
    mutable Metadata m_metadata;

public:
    // ---- operations ----
    // The filtering operations. The virtual ones follow every generated virtual operation, in
    // the order isType, addCheck, isCheckType, isCheckFiltered: the metamodel's invokers call
    // them through these slots, so that a specification with checks answers with its own forms
    // wherever a plain specification is asked. Identifiers and check IDs compare exactly.

    /// Whether the filtered item covers `data`; false without a live filtered item. Check IDs
    /// play no part. Inline, since every entry of a query asks it: a live item that is no proxy
    /// is held by this specification for the call (asking a filter changes nothing) and is
    /// asked in place.
    bool isFiltered(std::u16string const& data) const {
        IFilter::Impl const* held = m_filteredItem.get();
        if (held && held->isAlive() && !held->isProxy())
            return held->isFiltered(data);
        return isResolvedItemFiltered(data);
    }
    /// getType() equals `type` and getId() equals `id`; the identifier is read only when the
    /// type matches.
    virtual bool isType(FilterType const& type, std::u16string const& id) const;
    /// A plain specification holds no check list: nothing happens.
    virtual void addCheck(std::u16string const& check);
    /// 0 for a plain specification, which has no check list to consult.
    virtual unsigned char isCheckType(FilterType const& type, std::u16string const& id,
                                      std::u16string const& check) const;
    /// False for a plain specification, which lists no checks.
    virtual bool isCheckFiltered(std::u16string const& check, std::u16string const& data) const;

private:
    /// isFiltered for an item that must be resolved first (a proxy) or is gone.
    bool isResolvedItemFiltered(std::u16string const& data) const;
};

/// The values of a specification's properties before the transaction that changed them.
class FilterSpecification::Impl::Storage : public okf::zero::ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class FilterSpecification::Impl;
    FilterMode m_mode;
    IFilter m_filteredItem;
    Metadata m_metadata;
};

/// The staged values of a specification that does not exist yet.
class FilterSpecification::Impl::BuilderImpl {
public:
    explicit BuilderImpl(okf::zero::ModelElement::Builder& builder) noexcept;
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doSetMode(FilterMode const& mode);
    void doSetFilteredItem(std::unique_ptr<okf::zero::ModelElement::Builder> child);
    void doSetMetadata(std::unique_ptr<okf::zero::ModelElement::Builder> child);

    /// The staged mode when staged, else 1 ("Justify").
    FilterMode getMode() const;
    /// The element of the staged child builder, created in the creation under way; an empty
    /// handle without one.
    IFilter getFilteredItem() const;
    Metadata getMetadata() const;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// Takes a conforming child builder over for a containment this level knows; its index, or
    /// -1 (the child stays with the caller).
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    okf::zero::ModelElement::Builder& getBuilderPart() const noexcept { return m_builder; }

private:
    okf::zero::ModelElement::Builder& m_builder;
    FilterMode m_mode;
    std::unique_ptr<okf::zero::ModelElement::Builder> m_filteredItem;
    std::unique_ptr<okf::zero::ModelElement::Builder> m_metadata;
};

/// The builder of a specification class: the framework part and the staging part of every
/// level.
template <class B>
class FilterSpecification::Impl::BuilderBase : public okf::zero::ModelElement::Builder,
                                               protected FilterSpecification::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE = FilterSpecification::Impl::PROPERTY_COUNT + 1;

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
    B& setMode(FilterMode const& mode);
    /// Through setOrAdd: a builder that does not make filter items is refused there.
    B& setFilteredItem(std::unique_ptr<okf::zero::ModelElement::Builder> child);
    /// Through setOrAdd: a builder that does not make metadata is refused there.
    B& setMetadata(std::unique_ptr<okf::zero::ModelElement::Builder> child);
};

class FilterSpecification::Builder
    : public FilterSpecification::Impl::BuilderBase<FilterSpecification::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class FilterSpecification::Impl::BuilderBase<FilterSpecification::Builder>;

}  // namespace vantor::filter
