// The filtered item: what a filter specification covers.
//
// `IFilter` is the counted handle, `IFilter::Impl` the element, a model element of the
// framework (okf::zero) held in exactly one model, which owns it. Its metaclass
// "vantor.filter.IFilter" is abstract; the seventeen concrete filter classes (Filters.hpp)
// derive from it and differ only in how they decide that they cover an item and in how they
// follow a renamed model.
//
// The element carries one stored property, "id" (property index 1): the identifier of what the
// filter names (an element identifier, a block path, a block type, a text), compared exactly,
// code unit by code unit. It is changed only through `setID`, inside a model transaction, so
// that change tracking and undo see it, and is saved and restored by the change-tracking storage
// below. The three own virtual operations come first after the framework's, in the order
// `isFiltered`, `getType`, `renameBVIDs`; invokers and callers rely on that order.
//
// Builders: every concrete filter's `Builder` is an `IFilter::Impl::BuilderBase` over the one
// shared staging part `IFilter::Impl::BuilderImpl`, which stages "id". A builder of the abstract
// class itself (through `IFilter::metaClass()`) makes a `StringFilter`, the filter of an item
// known only by its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Builder.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "vantor/filter/base/FilterMode.hpp"
#include "vantor/filter/base/FilterType.hpp"
#include "vantor/filter/base/TargetCache.hpp"

namespace vantor::filter {

class IFilter : public okf::zero::ModelElement {
public:
    class Impl;
    /// Carries the builder of a filter class to a `createInto...` operation (not owned).
    using BuilderWrapper = okf::zero::BuilderWrapper<IFilter>;

    IFilter() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit IFilter(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const noexcept { return get(); }
    Impl& operator*() const noexcept { return *get(); }

    /// "vantor.filter.IFilter"; the first call builds the base filter package.
    static okf::zero::meta::Class const& metaClass();
};

class IFilter::Impl : public okf::zero::ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class Filter>
    class BuilderBase;

    /// An element of `model` with an empty identifier; a nil `id` gets a fresh identity.
    Impl(okf::zero::Model const& model, boost::uuids::uuid const& id);
    /// An element built from a builder's staged values.
    Impl(BuilderImpl& builder, boost::uuids::uuid const& id);
    ~Impl() override;

    /// A new handle on this element.
    IFilter This() const;

    // ---- framework protocol (reflection and change tracking of "id") -----------------------

    okf::zero::meta::Class const& getMetaClass() const override;
    bool hasPropertyValue(okf::zero::meta::Property const& property,
                          ReflectionPrivateTag const& tag) const override;
    okf::zero::Value getPropertyValue(okf::zero::meta::Property const& property,
                                      ReflectionPrivateTag const& tag) const override;
    /// "id" takes a single String value ("CannotCastIncompatibleTypes" otherwise) through
    /// `setID`; every other property goes to the framework.
    void setPropertyValue(okf::zero::meta::Property const& property, okf::zero::Value const& value,
                          ReflectionPrivateTag const& tag) override;
    std::unique_ptr<Changes> createChanges() const override;
    std::unique_ptr<okf::zero::ModelElement::Impl::Storage> createStorage() const override;
    void copyValue(okf::zero::ModelElement::Impl::Storage* storage, unsigned index) const override;
    void copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) override;
    okf::zero::meta::Property getPropertyByIndex(std::uint64_t index) const override;

    // ---- own virtual operations, in slot order ---------------------------------------------

    /// Whether the filter covers `data` (an element identifier or path, see Filters.hpp).
    /// Reads the loaded block diagrams and nothing else; no side effects.
    virtual bool isFiltered(std::u16string const& data) const = 0;
    /// The kind that selected the filter's class.
    virtual FilterType getType() const = 0;
    /// Adapts the identifier to a model now called `newModelName` (through `setID`). This
    /// base form rewrites an element identifier "<model>:<sid>..." to "<new>:<sid>..." and a
    /// path "<model>/..." to "<new>/..."; anything else is kept.
    virtual void renameBVIDs(std::u16string const& newModelName);

    // ---- the identifier ----------------------------------------------------------------------

    /// Exactly the string last set (empty for a new filter).
    std::u16string const& getID() const noexcept { return m_id; }
    /// Refuses a proxy ("CannotModifyProxy"); does nothing when `id` equals the identifier;
    /// otherwise announces index 1 and assigns, inside a transaction of the element's model.
    void setID(std::u16string const& id);

    /// The property index of "id".
    static constexpr unsigned ID_INDEX = 1;

protected:
    /// What the identifier names in the loaded block diagrams (nothing for an empty one),
    /// resolved on the first question and kept until the identifier or the diagrams change.
    host::ItemRef target() const {
        host::ItemRef found;
        if (m_target.find(host::changeCount(), found))
            return found;
        return resolveTarget();
    }

private:
    host::ItemRef resolveTarget() const;

    // The kept target first, then the identifier: a question reads the one and the length and
    // characters pointer of the other, so they share a cache line more often than not.
    detail::TargetCache m_target;
    std::u16string m_id;
};

/// The old value of "id" within one transaction.
class IFilter::Impl::Storage : public okf::zero::ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
            okf::zero::meta::Class const& metaClass, unsigned count);
    ~Storage() override;

    /// Clears bit 1 when the element's identifier equals the saved one again.
    void revertUnchanged(okf::zero::ModelElement::Impl* element) override;
    /// The saved identifier (a String value) when bit 1 is set; otherwise the framework's.
    okf::zero::Value getOldValue(okf::zero::meta::Property const& property,
                                 ReflectionPrivateTag const& tag) const override;

private:
    friend class IFilter::Impl;
    std::u16string m_id;
};

/// The staging part that every filter builder shares: the identifier.
class IFilter::Impl::BuilderImpl {
public:
    explicit BuilderImpl(okf::zero::ModelElement::Builder& framework) noexcept
        : m_framework(framework) {}
    virtual ~BuilderImpl();
    BuilderImpl(BuilderImpl const&) = delete;
    BuilderImpl& operator=(BuilderImpl const&) = delete;

    /// Replaces the staged identifier (the set mask is the caller's).
    void doSetID(std::u16string const& id) { m_id = id; }
    /// The staged identifier when bit 1 is set, else "".
    std::u16string getID() const;

    /// Stages "id" from a String value and answers 1; -1 for any other property.
    int doSetOrAdd(okf::zero::meta::Property const& property, okf::zero::Value const& value);
    /// A filter contains nothing: always -1, the child builder stays with the caller.
    int doSetOrAdd(okf::zero::meta::Property const& property,
                   std::unique_ptr<okf::zero::ModelElement::Builder>& child);

    okf::zero::ModelElement::Builder& framework() const noexcept { return m_framework; }

private:
    okf::zero::ModelElement::Builder& m_framework;
    std::u16string m_id;
};

/// The builder of the concrete filter class `Filter` (its `Builder` derives from this).
template <class Filter>
class IFilter::Impl::BuilderBase : public okf::zero::ModelElement::Builder,
                                   private IFilter::Impl::BuilderImpl {
public:
    /// Property indices below 2: "id" is the only one.
    static constexpr std::size_t N = 2;

    explicit BuilderBase(okf::zero::Model const& model)
        : okf::zero::ModelElement::Builder(model, N),
          IFilter::Impl::BuilderImpl(static_cast<okf::zero::ModelElement::Builder&>(*this)) {}
    BuilderBase()
        : okf::zero::ModelElement::Builder(N),
          IFilter::Impl::BuilderImpl(static_cast<okf::zero::ModelElement::Builder&>(*this)) {}

    /// Typed staging of "id".
    void setID(std::u16string const& id) {
        doSetID(id);
        getSetMask().set(IFilter::Impl::ID_INDEX);
    }

    okf::zero::meta::Class const& getMetaClass() const override { return Filter::metaClass(); }

    void setOrAdd(okf::zero::meta::Property const& property,
                  okf::zero::Value const& value) override {
        int index = filterLevel().doSetOrAdd(property, value);
        if (index < 0)
            return okf::zero::ModelElement::Builder::setOrAdd(property, value);
        getSetMask().set(static_cast<std::size_t>(index));
    }

    void setOrAdd(okf::zero::meta::Property const& property,
                  std::unique_ptr<okf::zero::ModelElement::Builder>& child) override {
        int index = filterLevel().doSetOrAdd(property, child);
        if (index < 0)
            return okf::zero::ModelElement::Builder::setOrAdd(property, child);
        getSetMask().set(static_cast<std::size_t>(index));
    }

    /// Within a creation under way, a builder yields one element; otherwise this builder starts
    /// (and commits) a creation of its own. `constructOnly` builds without announcing.
    okf::zero::ModelElement doCreate(bool constructOnly, boost::uuids::uuid const& id) override {
        if (Orchestrator* orchestrator = getOrchestrator()) {
            okf::zero::ModelElement existing = orchestrator->getCreatedElement(*this);
            if (existing)
                return existing;
            return construct(constructOnly, id);
        }
        Orchestrator orchestrator(*this);
        okf::zero::ModelElement element = construct(constructOnly, id);
        orchestrator.commit();
        return element;
    }

private:
    IFilter::Impl::BuilderImpl& filterLevel() noexcept { return *this; }

    okf::zero::ModelElement construct(bool constructOnly, boost::uuids::uuid const& id) {
        // A throwing constructor frees the memory; a failing announcement releases the handle.
        okf::zero::ModelElement element(new typename Filter::Impl(filterLevel(), id));
        if (!constructOnly)
            element->notifyCreated();
        return element;
    }
};

inline IFilter::IFilter(Impl* impl) noexcept : okf::zero::ModelElement(impl) {
}
inline IFilter::Impl* IFilter::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

}  // namespace vantor::filter
