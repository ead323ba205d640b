// The implementation side of a model: transactions, element lookup, proxies, freezing,
// listeners. See Model.hpp for the rules the framework keeps.
#pragma once

#include <functional>

#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"

namespace okf::zero {

struct PropertyChange {
    ModelElement element;
    meta::Property const* property;  ///< the metamodel's property element
    std::shared_ptr<Value> oldValue;
};

struct ChangeSet {
    std::vector<ModelElement> created;
    std::vector<ModelElement> destroyed;
    std::vector<PropertyChange> changes;
    bool structural = false;
};

class Model::Impl {
public:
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
    ModelElement createProxy(meta::Class const& cls, boost::uuids::uuid const& id);

    // ---- freezing ----
    bool isFrozen() const noexcept;

    // ---- listeners (not owned) ----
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
