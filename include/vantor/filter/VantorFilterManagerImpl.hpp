// VantorFilterManager::Impl: the manager element of the checking tool, with its old-value
// storage and its builder.
//
// Properties: those of FilterManager (`fileName` 1, `filters` 2), then `modelName` 3 (string).
// Each operation below handles `modelName` and hands every other property to
// FilterManager::Impl. The hooks of FilterManager (invalidate, destruction, inverse links)
// serve this class unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterResult.hpp"
#include "vantor/filter/VantorFilterManager.hpp"
#include "vantor/filter/VantorFilterSpecification.hpp"
#include "vantor/filter/base/FilterMode.hpp"
#include "vantor/filter/base/FilterType.hpp"

namespace vantor::filter {

class VantorFilterManager::Impl : public FilterManager::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    /// Property indices of the class's own properties, numbered after its base class's.
    static constexpr unsigned MODEL_NAME_INDEX = 3;
    /// The highest property index of the class.
    static constexpr unsigned PROPERTY_COUNT = MODEL_NAME_INDEX;

    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// Builds the element from a builder's staged values (the filters come in cascadeCreation).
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
    std::unique_ptr<Changes> createChanges() const override;
    std::unique_ptr<okf::zero::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(okf::zero::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    /// A new handle on this element.
    VantorFilterManager This() const;

    // ---- accessors ----
    std::u16string const& getModelName() const noexcept { return m_modelName; }
    void setModelName(std::u16string const& modelName);

    // ---- creation from builders ----
    void cascadeCreation(BuilderImpl& builder);

private:
    std::u16string m_modelName;

public:
    // ---- operations ----
    // The check-oriented queries and changes. Every search walks `filters` in list order and
    // the first hit decides, through the specifications' virtual check operations, so that
    // plain specifications (which list no checks) never match. ".*" is a wildcard only where a
    // check is asked to be filtered or justified; finding a specification compares exactly.

    /// True at the first specification whose isCheckFiltered holds for `check` and `data`.
    bool isCheckFiltered(std::u16string const& check, std::u16string const& data) const;
    /// The same test as isCheckFiltered (note the order of the arguments); the mode of the
    /// specification is not consulted.
    bool isCheckJustified(std::u16string const& data, std::u16string const& check) const;
    /// A new result in the filter service's transient model for `data`, with the first
    /// specification that filters `check` on it (status true), or none (status false).
    FilterResult getFilterResult(std::u16string const& check, std::u16string const& data) const;
    /// One new result per item of `dataArray`, in its order; `mode` does not change them.
    std::vector<FilterResult> getFilterResults(std::u16string const& check,
                                               std::vector<std::u16string> const& dataArray,
                                               FilterMode const& mode) const;
    /// The first non-zero isCheckType: 1 when that specification lists `check`, 2 when it
    /// does not; 0 when no specification with checks has this type and identifier.
    unsigned char hasVantorFilterSpecification(FilterType const& type, std::u16string const& id,
                                               std::u16string const& check) const;
    /// The specification that gives hasVantorFilterSpecification its answer; null for 0.
    VantorFilterSpecification getVantorFilterSpecification(FilterType const& type,
                                                           std::u16string const& id,
                                                           std::u16string const& check) const;
    /// A new specification in the element's model, not appended to `filters`: a filtered item
    /// of `type` named `id`, `mode`, and metadata with `reason` as summary, the local time to
    /// the second and the current user's name. A type that selects no filter class is refused
    /// ("vantor:filter" "UnknownFilterType") before anything is created; a local time that
    /// cannot be determined raises std::runtime_error, leaving the specification without
    /// metadata.
    VantorFilterSpecification createSpecification(std::u16string const& id, FilterType const& type,
                                                  FilterMode const& mode,
                                                  std::u16string const& reason);
    /// Lists `check` for `type` and `id`: nothing when listed already; otherwise added to the
    /// first specification of any kind with this type and identifier when a specification with
    /// checks has them, else appended as a new specification with `mode` and `reason`.
    void addVantorFilterSpecification(std::u16string const& id, FilterType const& type,
                                      FilterMode const& mode, std::u16string const& reason,
                                      std::u16string const& check);
    /// addVantorFilterSpecification as an exclusion.
    void excludeCheck(std::u16string const& id, FilterType const& type,
                      std::u16string const& reason, std::u16string const& check);
    /// addVantorFilterSpecification for each check, in order.
    void addVantorFilterSpecificationArray(std::u16string const& id, FilterType const& type,
                                           FilterMode const& mode, std::u16string const& reason,
                                           std::vector<std::u16string> const& checks);
    /// Unless some specification has identifier `id` (of any type, mode or check list), appends
    /// a justification of a block filter named `id` that lists `check`.
    void justifyViolation(std::u16string const& id, std::u16string const& reason,
                          std::u16string const& check);
    /// justifyViolation with `checkID` as both the identifier and the check.
    void justifyCheck(std::u16string const& checkID, std::u16string const& reason);
    /// The whole model that holds the manager, as JSON text.
    std::u16string saveAsJSONString() const;
    /// Parses JSON text into the element's model (nothing is cleared first; `fileName` and
    /// `modelName` stay). A failed parse leaves the model as it was.
    void restoreFromJSONString(std::u16string const& jsonString) const;
};

/// The values of a VantorFilterManager's properties before the transaction that changed them.
class VantorFilterManager::Impl::Storage : public FilterManager::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class VantorFilterManager::Impl;
    std::u16string m_modelName;
};

/// The staged model name of a VantorFilterManager that does not exist yet.
class VantorFilterManager::Impl::BuilderImpl {
public:
    explicit BuilderImpl(FilterManager::Impl::BuilderImpl& parent) noexcept : m_parent(parent) {}
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    void doSetModelName(std::u16string const& modelName);

    /// The staged model name when staged, else "".
    std::u16string getModelName() const;

    /// Stages a property this level knows; its index, or -1 (nothing changed).
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// This level has no containment: always -1.
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    FilterManager::Impl::BuilderImpl& getParent() const noexcept { return m_parent; }

private:
    FilterManager::Impl::BuilderImpl& m_parent;
    std::u16string m_modelName;
};

/// The builder of a VantorFilterManager class: FilterManager's levels, then this class's
/// staging part.
template <class B>
class VantorFilterManager::Impl::BuilderBase : public FilterManager::Impl::BuilderBase<B>,
                                               protected VantorFilterManager::Impl::BuilderImpl {
public:
    static constexpr std::size_t SET_MASK_SIZE = VantorFilterManager::Impl::PROPERTY_COUNT + 1;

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
    B& setModelName(std::u16string const& modelName);
};

class VantorFilterManager::Builder
    : public VantorFilterManager::Impl::BuilderBase<VantorFilterManager::Builder> {
public:
    Builder();
    explicit Builder(okf::zero::Model const& model);
};

extern template class FilterManager::Impl::BuilderBase<VantorFilterManager::Builder>;
extern template class VantorFilterManager::Impl::BuilderBase<VantorFilterManager::Builder>;

}  // namespace vantor::filter
