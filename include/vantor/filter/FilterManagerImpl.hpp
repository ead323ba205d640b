// FilterManager::Impl: the filter manager element, with its old-value storage and its builder.
//
// Properties (index: the number announced before a change, the bit of the change mask and of a
// builder's set mask): `fileName` 1 (string, transient in the metamodel), `filters` 2 (owned,
// ordered FilterSpecification elements). Every change goes through a setter or an owned
// collection, which announce it inside a transaction of the element's model, so that the
// framework can report and undo it; the `basic` operations and the hooks are the framework's
// protocol and never announce on their own account.
//
// Ownership: the element owns its `filters` sequence (created with it, deleted with it), and
// through it the specifications. The storage owns the list it saved. A builder owns its staged
// child builders until it is destroyed, also after their elements have been created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/FilterManager.hpp"
#include "vantor/filter/FilterSpecification.hpp"
#include "vantor/filter/base/FilterMode.hpp"
#include "vantor/filter/base/FilterType.hpp"

namespace vantor::filter {

class FilterManager::Impl : public okf::zero::ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices (0 is never used).
    static constexpr unsigned FILE_NAME_INDEX = 1;
    static constexpr unsigned FILTERS_INDEX = 2;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = FILTERS_INDEX;

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values (the filters come in cascadeCreation).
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
    FilterManager This() const;

    // ---- accessors ----
    std::u16string const& getFileName() const noexcept { return m_fileName; }
    void setFileName(std::u16string const& fileName);

    /// The specifications; both raise "CannotModifyProxy" on an unresolved proxy, also for
    /// reading, since a proxy's list is not the real one.
    okf::zero::ElementSequence<FilterSpecification> const& getFilters() const;
    okf::zero::ElementSequence<FilterSpecification>& getFiltersMutable();
    bool hasFilters() const noexcept { return !m_filters->empty(); }

    // ---- creation from builders ----
    /// Creates the specifications of the staged child builders, in staging order.
    void cascadeCreation(BuilderImpl& builder);
    /// Creates a specification from the wrapper's builder and appends it to `filters`.
    FilterSpecification createIntoFilters(FilterSpecification::BuilderWrapper wrapper,
                                          boost::uuids::uuid const& id);

private:
    std::u16string m_fileName;
    std::unique_ptr<okf::zero::ElementSequence<FilterSpecification>> m_filters;

public:
    // ---- operations ----
    // Every search walks `filters` in list order and the first hit decides; identifiers and
    // types compare exactly. Reading `filters` of an unresolved proxy raises
    // "CannotModifyProxy". The virtual ones follow every generated virtual operation, in the
    // order given here, since the metamodel's invokers call them through these slots.

    /// The number of specifications, truncated to 16 bits (the metamodel's UInteger16).
    virtual unsigned short getFilterCount() const;
    /// The first specification of this type and identifier; a null handle when there is none.
    virtual FilterSpecification getFilterSpecification(FilterType const& type,
                                                       std::u16string const& id) const;
    /// restoreFromFile with the current `fileName`.
    virtual void restore();
    /// Parses the XML file into the element's model (nothing is cleared first; `fileName`
    /// stays). The parser's errors pass through, and a failed parse leaves the model as it was.
    virtual void restoreFromFile(std::u16string const& filename);
    /// Destroys every specification.
    virtual void clear();
    /// Hands the new model name to every filtered item, in list order.
    virtual void renameBVIDs(std::u16string const& newModelName);
    /// Destroys the first specification for which isType holds; false when there is none.
    virtual bool removeFilterSpecification(FilterType const& type, std::u16string const& id);
    /// Destroys the first specification with this identifier, whatever its type; false when
    /// there is none.
    virtual bool removeAnnotation(std::u16string const& id);

    /// Whether some specification covers `data`, whatever its check list.
    bool isFiltered(std::u16string const& data) const;
    bool hasFilterSpecification(FilterType const& type, std::u16string const& id) const;
    /// Whether some specification has this identifier, whatever its type.
    bool hasAnnotation(std::u16string const& id) const;
    /// Appends a plain specification (a new filtered item of `type` named `id`, `mode`, and
    /// metadata whose summary is `reason`) unless one of this type and identifier exists; an
    /// existing one is left as it is. A type that selects no filter class is refused
    /// ("vantor:filter" "UnknownFilterType") before anything changes.
    void addFilterSpecification(std::u16string const& id, FilterType const& type,
                                FilterMode const& mode, std::u16string const& reason);
    /// addFilterSpecification as a justification.
    void justify(std::u16string const& id, FilterType const& type, std::u16string const& reason);
    /// saveToFile with the current `fileName`.
    void save(bool bToJSON);
    /// Makes `filename` the `fileName` (also when the write then fails) and, unless it is
    /// empty, writes the whole model that holds the manager to it, as JSON or XML, inside the
    /// log span "okf0::cpp". The file is replaced atomically: a failed write leaves the
    /// previous file as it was.
    void saveToFile(std::u16string const& filename, bool bToJSON);
};

/// The values of a manager's properties before the transaction that changed them.
class FilterManager::Impl::Storage : public okf::zero::ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class FilterManager::Impl;
    std::u16string m_fileName;
    /// The saved list; none when the list was empty (made on demand by getOldValue).
    mutable std::unique_ptr<okf::zero::ElementSequence<FilterSpecification>> m_filters;
};

/// The staged values of a manager that does not exist yet.
class FilterManager::Impl::BuilderImpl {
public:
    explicit BuilderImpl(okf::zero::ModelElement::Builder& builder) noexcept : m_builder(builder) {}
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doSetFileName(std::u16string const& fileName);
    void doAddFilters(std::unique_ptr<okf::zero::ModelElement::Builder> child);
    void doClearFilters() noexcept;

    /// The staged file name when staged, else "".
    std::u16string getFileName() const;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// Takes a conforming child builder over for a containment this level knows; its index, or
    /// -1 (the child stays with the caller).
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    okf::zero::ModelElement::Builder& getBuilderPart() const noexcept { return m_builder; }

private:
    friend class FilterManager::Impl;
    okf::zero::ModelElement::Builder& m_builder;
    std::u16string m_fileName;
    std::vector<std::unique_ptr<okf::zero::ModelElement::Builder>> m_filters;
};

/// The builder of a manager class: the framework part and the staging part of every level.
template <class B>
class FilterManager::Impl::BuilderBase : public okf::zero::ModelElement::Builder,
                                         protected FilterManager::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE = FilterManager::Impl::PROPERTY_COUNT + 1;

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
    B& setFileName(std::u16string const& fileName);
    /// Through setOrAdd: a builder that does not make specifications is refused there.
    B& addFilters(std::unique_ptr<okf::zero::ModelElement::Builder> child);
    /// Drops the staged specifications; the bit stays set.
    B& clearFilters();
};

class FilterManager::Builder : public FilterManager::Impl::BuilderBase<FilterManager::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class FilterManager::Impl::BuilderBase<FilterManager::Builder>;

}  // namespace vantor::filter
