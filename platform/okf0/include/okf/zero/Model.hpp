// Models, transactions and freezing.
//
// A model owns its elements: it holds one reference on every announced, live element, indexes
// them by identity and keeps them in creation order. Its top-level elements are those that are
// alive, not proxies and have no container. When the last `Model` handle goes, every element
// dies and loses its model link; handles to them stay valid (false).
//
// Transactions are real. `beginTransaction` opens one; a nested one joins the outermost.
// While one is open, `notifyModifying(index)` on an element makes the element's storage once
// (`createStorage`), saves the property's value once per index (`copyValue`) and sets its bit.
// The outermost `commit` calls `revertUnchanged` on every storage, drops records without
// changes, and reports the rest to the model's listeners (old values through `getOldValue`).
// A transaction that ends without commit (an exception passed through it) is undone: saved
// values are written back (`copyStateFromStorage`), containers restored, elements created in it
// removed, elements destroyed in it brought back. A nested transaction that ends without commit
// dooms the outermost, whose commit then undoes everything and raises "TransactionAborted".
//
// Undo restores by state: the element classes' storages write their saved values back, the
// framework puts back containers (bit 0 of a storage), removes what was created and revives
// what was destroyed; the model then equals its state before the transaction, identities,
// lookups and the creation order included.
//
// A frozen model (`Freezer`) refuses transactions with "ModelFrozen" until thawed; thaws nest.
//
// A model's life ends when its last handle goes. Before anything of it is torn down, the
// process-wide `Model::Impl::m_callback` (when set) is called with the model; whoever keeps a
// model by address without a handle (a scripting object) forgets it there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Fwd.hpp"

namespace okf::zero {

/// A group of models among which proxies are resolved. Default construction makes a new group
/// of its own; copies share the group.
class ModelConstellation {
public:
    ModelConstellation();
    struct Group;
    std::shared_ptr<Group> const& group() const noexcept { return m_group; }

private:
    std::shared_ptr<Group> m_group;
};

/// Work queues run deferred framework work; this framework runs everything at once, so the
/// factory exists to be accepted.
class WorkQueueFactory {
public:
    virtual ~WorkQueueFactory();
};
class DefaultWorkQueueFactory : public WorkQueueFactory {};
/// "A work-queue factory holding DefaultWorkQueueFactory".
using WorkQueueFactoryHolder = std::shared_ptr<WorkQueueFactory>;

/// One committed change of a property: the element, the property and its old value.
struct PropertyChange;
/// What an outermost commit reports to the model's listeners.
struct ChangeSet;

class ModelListener {
public:
    virtual ~ModelListener();
    virtual void modelChanged(Model const& model, ChangeSet const& changes) = 0;
};

/// A counted handle of a model.
class Model {
public:
    class Impl;
    class Freezer;
    class Thawer;

    Model() noexcept = default;
    explicit Model(Impl* impl) noexcept;  ///< takes a reference
    Model(Model const& other) noexcept;
    Model(Model&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }
    Model& operator=(Model const& other) noexcept;
    Model& operator=(Model&& other) noexcept;
    ~Model();

    /// An empty model. A nil `id` gets a fresh identity.
    static Model create(boost::uuids::uuid const& id, ModelConstellation const& constellation,
                        WorkQueueFactoryHolder const& workQueueFactory);

    Impl* get() const noexcept { return m_impl; }
    Impl* operator->() const noexcept { return m_impl; }
    explicit operator bool() const noexcept { return m_impl != nullptr; }
    /// The framework's class of models, "okf.zero.Model" (models are not elements; scripting
    /// support names them by this class).
    static meta::Class const& metaClass();
    friend bool operator==(Model const& a, Model const& b) noexcept { return a.m_impl == b.m_impl; }
    friend bool operator!=(Model const& a, Model const& b) noexcept { return a.m_impl != b.m_impl; }

private:
    Impl* m_impl = nullptr;
};

/// An open transaction. Move-only; ending it without `commit` undoes it (see above). While any
/// transaction is open its model stays: the first one opened takes a reference, which goes when
/// the last one ends. The default-constructed one is closed and its commit and end do nothing.
class Transaction {
public:
    // Moving and dropping a handle are inline: most handles are moved out of beginTransaction
    // and dropped once committed, when there is nothing left to end.
    Transaction() noexcept = default;
    Transaction(Transaction&& other) noexcept : m_model(other.m_model), m_token(other.m_token) {
        other.m_model = nullptr;
    }
    Transaction& operator=(Transaction&& other) noexcept {
        if (this != &other) {
            end();
            m_model = other.m_model;
            m_token = other.m_token;
            other.m_model = nullptr;
        }
        return *this;
    }
    Transaction(Transaction const&) = delete;
    Transaction& operator=(Transaction const&) = delete;
    ~Transaction() { end(); }

    /// Applies the transaction ("commit with an empty value": `description` is optional).
    void commit(boost::optional<std::u16string> const& description = boost::none);
    /// Ends the transaction; without a commit it is undone (or dooms the outermost).
    void end() noexcept {
        if (m_model)
            endOpen();
    }
    bool isOpen() const noexcept { return m_model != nullptr; }

private:
    friend class Model;
    Transaction(Model::Impl* model, std::uint64_t token) noexcept
        : m_model(model), m_token(token) {}
    void endOpen() noexcept;
    Model::Impl* m_model = nullptr;
    std::uint64_t m_token = 0;
};

/// Freezes a model for its lifetime; `thaw` lifts the freeze while the returned thawer lives.
class Model::Freezer {
public:
    explicit Freezer(Model const& model);
    ~Freezer();
    Freezer(Freezer const&) = delete;
    Freezer& operator=(Freezer const&) = delete;
    Thawer thaw();

private:
    Model m_model;
};

class Model::Thawer {
public:
    Thawer(Thawer&& other) noexcept;
    Thawer& operator=(Thawer&&) = delete;
    Thawer(Thawer const&) = delete;
    ~Thawer();  ///< freezes the model again

private:
    friend class Freezer;
    explicit Thawer(Model const& model);
    Model m_model;
};

}  // namespace okf::zero
