// The implementation side of a model: transactions, element lookup, proxies, freezing,
// listeners. See Model.hpp for the rules the framework keeps.
#pragma once

#include <functional>

#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"

namespace okf::zero {

/// One property of one live element that a committed transaction changed (bit i >= 1 of the
/// element's storage, after revertUnchanged). `property` points at the property's own handle
/// (meta::Property::Impl::self), valid while the property lives: compare properties by
/// element (`*change.property == p`), not by address. `oldValue` comes from the storage's
/// getOldValue; a list value refers to a list that the storage owns and is valid only while
/// the listener runs.
struct PropertyChange {
    ModelElement element;
    meta::Property const* property;  ///< the metamodel's property element
    std::shared_ptr<Value> oldValue;
};

/// What one outermost commit reports: elements created in it and still alive, elements that
/// existed before it and were destroyed in it (destroyRecursively with `notify`), and the
/// property changes of the elements that are still alive, in the order the elements were first
/// changed. `structural`: some level of the transaction was begun with the flag true.
struct ChangeSet {
    std::vector<ModelElement> created;
    std::vector<ModelElement> destroyed;
    std::vector<PropertyChange> changes;
    bool structural = false;
};

class Model::Impl {
public:
    /// Process-wide callback that the end of a model's life calls first, with the model, while
    /// its elements are still alive. Must not throw; whoever sets it keeps the one it replaced
    /// and calls it too.
    using Callback = void (*)(Model::Impl const* model) noexcept;
    static Callback m_callback;

    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;
    ~Impl();

    void addRef() const noexcept;
    void removeRef() const noexcept;

    boost::uuids::uuid const& identifier() const noexcept;
    std::u16string const& getURI() const noexcept;
    void setURI(std::u16string const& uri);
    ModelConstellation const& getConstellation() const noexcept;

    // ---- transactions ----
    /// Opens a transaction, or joins the open one. `flag` true marks a structural transaction
    /// (the metamodel registry's); it is reported to listeners and has no other effect.
    /// Raises "ModelFrozen" on a frozen model.
    Transaction beginTransaction(bool flag);
    bool isInTransaction() const noexcept;
    /// Serial of the open outermost transaction, 0 when none.
    std::uint64_t currentTransactionSerial() const noexcept;

    // ---- elements ----
    /// The live, non-proxy elements without a container, in creation order.
    std::vector<ModelElement> getTopLevelElements() const;
    /// Every live element (proxies included), in creation order.
    std::vector<ModelElement> getElements() const;
    /// Number of live elements (proxies included).
    std::size_t size() const noexcept;
    /// The live element of that identity. `findBehaviour` 1 also finds an element destroyed in
    /// this model whose memory handles still hold. Empty handle when none.
    /// Proxies are not found (createProxy gives the proxy of an identity); with behaviour 1 the
    /// most recently created dead element of that identity is returned when no live one is.
    ModelElement findElement(boost::uuids::uuid const& id, int findBehaviour = 0) const;
    /// Resolves `proxy` for `holder`: a live, non-proxy element with the proxy's identity in
    /// this model, then in the other models of the constellation; the proxy itself when none.
    ModelElement resolveProxy(ModelElement::Impl const* holder, ModelElement const& proxy);
    /// The same lookup without side effects.
    ModelElement peekResolveProxy(ModelElement::Impl const* holder,
                                  ModelElement const& proxy) const;
    /// A proxy element of class `cls` standing for `id` (made through the class's builder
    /// factory, construct-only), registered in this model. Proxies are alive, not modifiable
    /// and never top-level.
    /// A live proxy of `id` whose class conforms to `cls` is returned as it is. Raises
    /// "NoSuchType" when the class has no builder factory.
    ModelElement createProxy(meta::Class const& cls, boost::uuids::uuid const& id);

    // ---- freezing ----
    bool isFrozen() const noexcept;

    // ---- listeners (not owned) ----
    /// Listeners hear of every outermost commit that changed something, after the transaction is
    /// over. A listener that throws does not stop the others nor undo anything; the first such
    /// exception leaves the commit once the model is in its final state.
    void addListener(ModelListener* listener);
    void removeListener(ModelListener* listener);

    struct State;  ///< the framework's bookkeeping, defined in the sources

private:
    friend class Model;
    friend class Transaction;
    friend struct detail::CoreAccess;
    Impl(boost::uuids::uuid const& id, ModelConstellation const& constellation);
    std::unique_ptr<State> m_state;
    /// Serial of the open outermost transaction (0: none), read by every notifyModifying.
    std::uint64_t m_txSerial = 0;
};

}  // namespace okf::zero
