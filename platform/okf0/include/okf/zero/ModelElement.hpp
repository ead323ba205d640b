// Model elements: the counted handle `ModelElement` and the element base `ModelElement::Impl`.
//
// Every element of every model (the library's six classes, the filter library's filters, the
// metamodel's own packages and classes) is a `ModelElement::Impl` held in exactly one model.
// Client code holds elements through handles: a handle is one pointer, copying it takes a
// reference, destroying it releases one; the empty handle is a valid null object. A handle keeps
// an element's memory, not its life: after `destroy` the element is dead (`operator bool` false)
// until the last handle goes.
//
// The framework's protocol with element classes lives in ModelElement::Impl:
//  - the 26 virtual operations below, in this exact slot order (element classes override the
//    reflective, change-tracking and hook operations; the rest are the framework's). The core
//    calls the hooks at these moments: invalidate when the model goes; notifyDestroying,
//    aboutToDestroy, doDestroy and (from the base doDestroy) disassociateIncoming while an
//    element is destroyed (see destroy); inverseRemove on a container that loses a child (a
//    destroyed child, a child added to another container); basicDisassociateAll when the
//    model lets go of a dead element and when the model goes; didCreate at the end of
//    notifyCreated; the storage operations inside transactions (see Model.hpp). inverseAdd,
//    inverseContainsProxyTo, convertReferencesToProxies and convertToProxy are offered to the
//    rest of the framework; the core does not call them;
//  - notifyCreated / notifyModifying, which element classes call and which drive transactions
//    and change tracking (see Model.hpp);
//  - the `_basic...` container bookkeeping, which never notifies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/ElementImpl.hpp"
#include "okf/zero/Model.hpp"

namespace okf::zero {

namespace meta {
class Class;
class Property;
class Operation;
}  // namespace meta

namespace detail {
struct CoreAccess;  // the framework's own access to element and model internals
}

/// Identity of the element that a proxy stands for.
class ProxyId {
public:
    ProxyId() = default;
    explicit ProxyId(boost::uuids::uuid const& id) : m_id(id) {}
    boost::uuids::uuid const& identifier() const noexcept { return m_id; }

private:
    boost::uuids::uuid m_id{};
};

class ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;

    ModelElement() noexcept = default;
    /// Takes a new reference on `impl` (which may be null).
    explicit ModelElement(Impl* impl) noexcept;
    ModelElement(ModelElement const& other) noexcept;
    ModelElement(ModelElement&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }
    ModelElement& operator=(ModelElement const& other) noexcept;
    ModelElement& operator=(ModelElement&& other) noexcept;
    ~ModelElement();

    /// Manual reference counting for bindings that keep an element alive without a handle.
    /// A null handle does nothing.
    void addRef() const noexcept;
    void removeRef() const noexcept;

    /// True when the handle is not null and the element is alive.
    explicit operator bool() const noexcept;
    bool isNull() const noexcept { return m_impl == nullptr; }

    Impl* get() const noexcept { return m_impl; }
    Impl* operator->() const noexcept { return m_impl; }
    Impl& operator*() const noexcept { return *m_impl; }

    /// Releases the reference and becomes null.
    void reset() noexcept;

    friend bool operator==(ModelElement const& a, ModelElement const& b) noexcept {
        return a.m_impl == b.m_impl;
    }
    friend bool operator!=(ModelElement const& a, ModelElement const& b) noexcept {
        return a.m_impl != b.m_impl;
    }

    /// The framework's root class "okf.zero.ModelElement".
    static meta::Class const& metaClass();

protected:
    Impl* m_impl = nullptr;
};

class ModelElement::Impl : public ElementImpl {
public:
    /// Access tags of reflection, recognised by identity.
    class ReflectionPrivateTag {
    public:
        static ReflectionPrivateTag const PUBLIC_ACCESS;
        static ReflectionPrivateTag const IN_MEMORY_ONLY;    ///< no proxy resolution
        static ReflectionPrivateTag const NO_PROXY_RESOLVE;  ///< no proxy resolution

        /// True for the two tags that forbid proxy resolution.
        bool forbidsProxyResolution() const noexcept {
            return this == &IN_MEMORY_ONLY || this == &NO_PROXY_RESOLVE;
        }
        ReflectionPrivateTag(ReflectionPrivateTag const&) = delete;
        ReflectionPrivateTag& operator=(ReflectionPrivateTag const&) = delete;

    private:
        ReflectionPrivateTag() = default;
    };

    class Changes;
    class Storage;

    /// Constructs an element of `model`; a nil `id` gets a fresh identity. The element is alive
    /// but not yet announced: `notifyCreated` registers it with its model.
    Impl(Model const& model, boost::uuids::uuid const& id);
    /// The same, with the model taken from a builder's framework part.
    Impl(Builder const& builder, boost::uuids::uuid const& id);

    // ---- virtual operations, in slot order ------------------------------------------------

    virtual ~Impl();
    /// A counted handle of the model that holds the element (null once the model is gone).
    virtual Model getModel() const;
    virtual meta::Class const& getMetaClass() const;
    /// Drops one reference; frees the element when the count reaches zero.
    virtual void removeRef() const noexcept;
    virtual void invalidate();
    /// Base: false for every property.
    virtual bool hasPropertyValue(meta::Property const& property,
                                  ReflectionPrivateTag const& tag) const;
    /// Base: raises "NoSuchProperty" with the property's qualified name.
    virtual Value getPropertyValue(meta::Property const& property,
                                   ReflectionPrivateTag const& tag) const;
    /// Base: a many-valued property of the element's class gets the value's elements (or strings)
    /// through the collection's announcing operations; any other property raises
    /// "NoSuchProperty".
    virtual void setPropertyValue(meta::Property const& property, Value const& value,
                                  ReflectionPrivateTag const& tag);
    /// Invokes an operation of the element's class (or a superclass) through its invoker.
    virtual boost::optional<Value> invoke(meta::Operation const& operation,
                                          std::vector<Value> const& arguments);
    virtual boost::uuids::uuid const& identifier() const;
    /// Base: disassociateIncoming, then the element dies and leaves its model.
    virtual void doDestroy(bool notify, bool disassociate);
    virtual void inverseAdd(ModelElement const& element, meta::Property const& property);
    virtual void inverseRemove(ModelElement const& element, meta::Property const& property);
    virtual bool inverseContainsProxyTo(ModelElement const& element,
                                        meta::Property const& property) const;
    /// Base: saves the containment properties and the container into the transaction.
    virtual void notifyDestroying();
    virtual void disassociateIncoming();
    virtual void convertReferencesToProxies(bool flag, boost::optional<ProxyId>& proxyId);
    virtual void aboutToDestroy();
    virtual void didCreate();
    virtual void basicDisassociateAll();
    virtual void convertToProxy();
    virtual std::unique_ptr<Changes> createChanges() const;
    virtual std::unique_ptr<Storage> createStorage() const;
    virtual void copyValue(Storage* storage, unsigned index) const;
    virtual void copyStateFromStorage(Storage* storage);
    /// Base: an empty handle for every index.
    virtual meta::Property getPropertyByIndex(std::uint64_t index) const;

    // ---- framework services ---------------------------------------------------------------

    bool isAlive() const noexcept { return m_alive; }
    bool isProxy() const noexcept { return m_proxy; }
    /// The per-element link to the model that holds it (null once that model is gone).
    Model::Impl* modelLink() const noexcept { return m_model; }
    ModelElement::Impl* getContainer() const noexcept { return m_container; }
    /// The containment property through which the container holds this element (may be null).
    meta::Property const& getContainingProperty() const noexcept;

    /// Announces a new element: registers it with its model (index, top-level list, the open
    /// transaction's creations). Raises "DuplicateIdentifier" when the model already holds a
    /// live element with the same identity.
    void notifyCreated();
    /// Announces that property `index` is about to change. Inside a transaction the framework
    /// makes the element's storage once (createStorage), saves the value once per index
    /// (copyValue) and sets the bit. Outside a transaction, and for elements created in the
    /// open transaction, it costs one branch.
    void notifyModifying(unsigned index);

    /// Destroys the element and everything it contains, in a transaction of its own (joined
    /// when one is open). Order: notifyDestroying, aboutToDestroy, leave the container (the
    /// container's inverseRemove, announced on it), doDestroy (children first, then the base:
    /// disassociateIncoming, death, leaving the model). Undone with the transaction.
    void destroy();
    /// The recursive step; `removeFromContainer` false leaves the container's list alone,
    /// `disassociate` false skips disassociateIncoming, `notify` false keeps the destruction out
    /// of the change report (it is undone all the same).
    void destroyRecursively(bool notify, bool removeFromContainer, bool disassociate);

    /// Refuses `newElement` for `property` of this element: a contained element from another
    /// model raises "IncompatibleModel"; plain references across models are allowed.
    void checkCompatibleModel(ModelElement const& newElement, meta::Property const& property) const;
    /// Makes this element the container of `child` through `property` (no notification; the
    /// change of the child's container is recorded for undo).
    void _setContainedByThis(ModelElement const& child, meta::Property const& property);
    /// The element no longer has a container (it is not destroyed).
    void _basicSetUncontained();
    /// Plain copy of references into `target` from `source` (none: `target` becomes empty); no
    /// containment change, no notification.
    static void _basicCopyValues(ElementSequenceBase& target, ElementSequenceBase const* source);

    /// Makes the element a proxy for `id` (used by the parsers for unresolved references).
    void makeProxy(boost::uuids::uuid const& id);
    ProxyId proxyId() const { return ProxyId(m_id); }

    /// Number of element objects constructed and not yet freed, process-wide (every model,
    /// the metamodel registry's included). Test suites compare it before and after to prove
    /// that nothing leaks.
    static std::int64_t liveElementCount() noexcept;

private:
    friend class Model;
    friend class Transaction;
    friend class ModelElement;
    friend struct detail::CoreAccess;
    struct Detail;  // the framework's per-element bookkeeping, defined in the sources

    // First, so that they fill the padding after the reference count and share the first cache
    // line with the virtual table pointer: a query asks every element it walks whether it is
    // alive and no proxy right before calling one of its virtual operations.
    bool m_alive = true;
    bool m_proxy = false;
    bool m_announced = false;
    Model::Impl* m_model = nullptr;
    ModelElement::Impl* m_container = nullptr;
    /// The containing property's element, counted; getContainingProperty hands out the
    /// property's own handle (see meta::Property::Impl), so no pointer to it is kept beside.
    ModelElement m_containingProperty;
    // Positions in the model's lists: 32 bits serve, since four billion elements would take
    // hundreds of gigabytes, and each element is 16 bytes smaller.
    std::uint32_t m_position = 0;       ///< slot in the model's creation-ordered list
    std::uint32_t m_recordIndex = 0;    ///< the open transaction's record of this element
    std::uint32_t m_gravePosition = 0;  ///< slot among the model's dead elements (when dead)
    /// Live elements whose container this is (no longer kept once the model is gone).
    std::uint32_t m_childCount = 0;
    boost::uuids::uuid m_id{};
    std::uint64_t m_serial = 0;      ///< creation order within the model
    std::uint64_t m_createdIn = 0;   ///< serial of the transaction that created it (0: none)
    std::uint64_t m_recordedIn = 0;  ///< serial of the transaction that holds its storage
};

// The handle's bookkeeping, inline: every reflective read of a link or a typed value copies a
// handle and drops it again.
inline ModelElement::ModelElement(Impl* impl) noexcept : m_impl(impl) {
    if (m_impl)
        m_impl->addRef();
}

inline ModelElement::ModelElement(ModelElement const& other) noexcept : m_impl(other.m_impl) {
    if (m_impl)
        m_impl->addRef();
}

inline ModelElement::~ModelElement() {
    if (m_impl)
        m_impl->removeRef();
}

inline ModelElement::operator bool() const noexcept {
    return m_impl && m_impl->isAlive();
}

/// A change record: which properties of one element a transaction changed.
class ModelElement::Impl::Changes {
public:
    /// `count`: the number of property indices the class uses (see createChanges/createStorage).
    Changes(boost::uuids::uuid const& id, Model const& model, meta::Class const& metaClass,
            unsigned count);
    virtual ~Changes();

    boost::uuids::uuid const& getIdentifier() const noexcept { return m_id; }
    meta::Class const& getMetaClass() const noexcept { return *m_metaClass; }
    unsigned getCount() const noexcept { return m_count; }

    /// Bit i (value 1 << i) set: property index i is recorded. Bit 0 is the framework's (the
    /// old container).
    std::uint64_t getChangeMask() const noexcept { return m_mask; }
    bool isChanged(unsigned index) const noexcept { return (m_mask >> index) & 1u; }
    void setChanged(unsigned index) noexcept { m_mask |= (std::uint64_t{1} << index); }
    void clearChanged(unsigned index) noexcept { m_mask &= ~(std::uint64_t{1} << index); }

    Model const& getModel() const noexcept { return m_model; }

private:
    boost::uuids::uuid m_id;
    Model m_model;  ///< counted
    meta::Class const* m_metaClass;
    unsigned m_count;
    std::uint64_t m_mask = 0;
};

/// The old-value storage of one element in one transaction. Element classes derive their own
/// storage (holding the saved values of their own properties) and chain to this one.
class ModelElement::Impl::Storage : public Changes {
public:
    Storage(boost::uuids::uuid const& id, Model const& model, meta::Class const& metaClass,
            unsigned count);
    ~Storage() override;

    // ---- virtual operations, in slot order ----
    /// Saves the element's container and containing property (bit 0). Framework's own.
    virtual void setOldContainer(ModelElement::Impl* container, meta::Property const* property);
    /// Base: clears bit 0 when the container is unchanged.
    virtual void revertUnchanged(ModelElement::Impl* element);
    /// Base: an empty value (no type, no payload).
    virtual Value getOldValue(meta::Property const& property,
                              ReflectionPrivateTag const& tag) const;

    bool hasOldContainer() const noexcept { return isChanged(0); }
    ModelElement::Impl* getOldContainer() const noexcept { return m_oldContainer; }
    meta::Property const* getOldContainingProperty() const noexcept { return m_oldProperty; }

private:
    ModelElement::Impl* m_oldContainer = nullptr;   ///< kept alive by m_oldContainerHold
    meta::Property const* m_oldProperty = nullptr;  ///< kept alive by m_oldPropertyHold
    ModelElement m_oldContainerHold;
    ModelElement m_oldPropertyHold;
};

/// Casts a handle to a typed handle `T` (T::Impl must be complete); null when the element is not
/// of that class.
template <class T>
T element_cast(ModelElement const& element) {
    return T(dynamic_cast<typename T::Impl*>(element.get()));
}

}  // namespace okf::zero
