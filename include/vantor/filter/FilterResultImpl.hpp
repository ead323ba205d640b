// FilterResult::Impl: the filter result element, with its old-value storage and its builder.
//
// Properties (index: the number announced before a change, the bit of the change mask and of a
// builder's set mask), all transient in the metamodel: `status` 1 (bool, false at first),
// `data` 2 (the item asked about), `specification` 3 (a plain reference to the matching
// FilterSpecification). Every change goes through a setter, which announces it inside a
// transaction of the element's model; the `basic` operations and the hooks are the framework's
// protocol and never announce on their own account.
//
// Ownership: the element holds a counted handle on its specification but never contains it; the
// reference may cross models (results live in the service's transient model). Converting
// references to proxies drops it, and the element's destruction clears it through the setter.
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
#include "vantor/filter/FilterResult.hpp"
#include "vantor/filter/FilterSpecification.hpp"

namespace vantor::filter {

class FilterResult::Impl : public okf::zero::ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices (0 is never used).
    static constexpr unsigned STATUS_INDEX = 1;
    static constexpr unsigned DATA_INDEX = 2;
    static constexpr unsigned SPECIFICATION_INDEX = 3;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = SPECIFICATION_INDEX;

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values; a staged specification is set through
    /// setSpecification.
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
    void inverseAdd(okf::zero::ModelElement const& element,
                    okf::zero::meta::Property const& property) override;
    void inverseRemove(okf::zero::ModelElement const& element,
                       okf::zero::meta::Property const& property) override;
    bool inverseContainsProxyTo(okf::zero::ModelElement const& element,
                                okf::zero::meta::Property const& property) const override;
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
    FilterResult This() const;

    // ---- accessors ----
    bool getStatus() const noexcept { return m_status; }
    void setStatus(bool status);
    std::u16string const& getData() const noexcept { return m_data; }
    void setData(std::u16string const& data);

    /// The specification, a proxy resolved first; a destroyed specification of another model
    /// is dropped from the link.
    FilterSpecification getSpecification() const;
    bool hasSpecification() const noexcept;
    /// Refers to `specification` (null clears the reference); no container changes.
    void setSpecification(FilterSpecification const& specification);
    void basicSetSpecification(FilterSpecification const& specification) noexcept;

    // ---- creation from builders ----
    /// A result contains nothing: nothing to create.
    void cascadeCreation(BuilderImpl& builder);

private:
    bool m_status;
    std::u16string m_data;
    mutable FilterSpecification m_specification;
};

/// The values of a result's properties before the transaction that changed them.
class FilterResult::Impl::Storage : public okf::zero::ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class FilterResult::Impl;
    bool m_status;
    std::u16string m_data;
    FilterSpecification m_specification;
};

/// The staged values of a result that does not exist yet.
class FilterResult::Impl::BuilderImpl {
public:
    explicit BuilderImpl(okf::zero::ModelElement::Builder& builder) noexcept;
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doSetStatus(bool status);
    void doSetData(std::u16string const& data);
    void doSetSpecification(FilterSpecification const& specification);

    /// The staged value when staged, else false / "".
    bool getStatus() const;
    std::u16string getData() const;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// This level has no containment: always -1.
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    okf::zero::ModelElement::Builder& getBuilderPart() const noexcept { return m_builder; }

private:
    friend class FilterResult::Impl;
    okf::zero::ModelElement::Builder& m_builder;
    bool m_status;
    std::u16string m_data;
    FilterSpecification m_specification;
};

/// The builder of a result class: the framework part and the staging part.
template <class B>
class FilterResult::Impl::BuilderBase : public okf::zero::ModelElement::Builder,
                                        protected FilterResult::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE = FilterResult::Impl::PROPERTY_COUNT + 1;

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
    B& setStatus(bool status);
    B& setData(std::u16string const& data);
    B& setSpecification(FilterSpecification const& specification);
};

class FilterResult::Builder : public FilterResult::Impl::BuilderBase<FilterResult::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class FilterResult::Impl::BuilderBase<FilterResult::Builder>;

}  // namespace vantor::filter
