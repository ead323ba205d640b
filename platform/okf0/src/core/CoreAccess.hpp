// The framework's private bookkeeping of models and elements, shared by the core's sources.
//
// A model keeps:
//  - `order`: every element it holds a reference on, in creation order. Dead elements stay in
//    their slot until the outermost transaction that killed them commits (undo revives them in
//    place); then the slot is emptied and the list compacted when it has many holes.
//  - `index` (live non-proxy elements by identity), `proxies` (live proxies by the identity they
//    stand for) and `graveyard` (dead elements whose memory handles still hold, for
//    findElement(id, 1), which scans it; an element's destructor takes itself out). The
//    graveyard is a plain list with each element's slot in the element: killing and freeing
//    cost no lookup.
//  - the open transaction: depth, serial, records (element, storage) in the order the elements
//    were first changed, created and destroyed elements.
//
// Element serials, record indices and list positions are fields of the element, so that the hot
// paths (notifyModifying, notifyCreated) cost no lookups.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>
#include <boost/uuid/uuid.hpp>

#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero {

struct ModelConstellation::Group {
    std::mutex mutex;
    std::vector<Model::Impl*> models;  ///< not counted; a model leaves its group as it goes
};

namespace detail {

/// Identities are random: their two halves, mixed once, hash them well enough (Boost's own hash
/// of a uuid folds it in byte by byte, a tenth of a load's lookups).
struct UuidHash {
    std::size_t operator()(boost::uuids::uuid const& id) const noexcept {
        std::uint64_t a, b;
        std::memcpy(&a, id.data, 8);
        std::memcpy(&b, id.data + 8, 8);
        std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }
};

/// Elements by their identity: a flat set of element pointers (8 bytes a slot, where a map
/// from identity to pointer takes 24) that hashes and compares the identity each element holds,
/// so that it is looked up by identity alone. An element's identity must not change while it
/// is in an index (makeProxy takes it out first).
class ElementIndex {
public:
    using Element = ModelElement::Impl;

    /// The element of that identity, or null.
    Element* find(boost::uuids::uuid const& id) const noexcept;
    /// Enters `e` unless an element of its identity is in already; false then.
    bool insert(Element* e) { return m_set.insert(e).second; }
    /// Enters `e`, taking the place of an element of the same identity.
    void assign(Element* e);
    /// Takes `e` out, if it is the one entered under its identity.
    void erase(Element* e) noexcept;
    void reserve(std::size_t n) { m_set.reserve(n); }
    void clear() noexcept { m_set.clear(); }
    std::size_t size() const noexcept { return m_set.size(); }

private:
    struct ByIdentity {
        using is_transparent = void;
        static boost::uuids::uuid const& id(Element const* e) noexcept;
        std::size_t operator()(boost::uuids::uuid const& id) const noexcept {
            return UuidHash()(id);
        }
        std::size_t operator()(Element const* e) const noexcept { return (*this)(id(e)); }
        bool operator()(Element const* a, Element const* b) const noexcept {
            return id(a) == id(b);
        }
        bool operator()(boost::uuids::uuid const& a, Element const* b) const noexcept {
            return a == id(b);
        }
        bool operator()(Element const* a, boost::uuids::uuid const& b) const noexcept {
            return id(a) == b;
        }
    };
    boost::unordered_flat_set<Element*, ByIdentity, ByIdentity> m_set;
};

/// What an open transaction keeps about one changed element.
struct Record {
    ModelElement element;  ///< counted: the element stays in memory until the record goes
    std::unique_ptr<ModelElement::Impl::Storage> storage;
};

}  // namespace detail

struct Model::Impl::State {
    std::atomic<std::int32_t> refCount{0};
    boost::uuids::uuid id{};
    std::u16string uri;
    ModelConstellation constellation;

    std::vector<ModelElement::Impl*> order;
    std::size_t holes = 0;
    std::size_t live = 0;
    std::uint64_t nextElementSerial = 0;
    detail::ElementIndex index;
    detail::ElementIndex proxies;
    std::vector<ModelElement::Impl*> graveyard;

    int depth = 0;
    std::uint64_t nextTransactionSerial = 0;
    bool doomed = false;
    bool structural = false;
    std::vector<detail::Record> records;
    std::vector<ModelElement::Impl*> created;  ///< the model holds their references
    /// Destroyed elements (the model holds their references) and whether to report them.
    std::vector<std::pair<ModelElement::Impl*, bool>> destroyed;

    /// Run after every outermost commit or undo (the metamodel registry prunes its tables).
    std::function<void()> afterTransaction;

    int freezes = 0;
    int thaws = 0;
    bool tearingDown = false;
    std::vector<ModelListener*> listeners;
};

namespace detail {

/// The framework's access to the private parts of elements and models.
struct CoreAccess {
    using Element = ModelElement::Impl;

    static Model::Impl::State& state(Model::Impl const& model) noexcept { return *model.m_state; }
    static std::uint64_t& txSerial(Model::Impl& model) noexcept { return model.m_txSerial; }
    static Model::Impl* create(boost::uuids::uuid const& id, ModelConstellation const& c);

    // ---- element bookkeeping (ElementBookkeeping.cpp) ----
    /// The element's record in the open transaction, made on first use; null when the element
    /// is not tracked (no transaction, created in it, a proxy, not announced).
    static Record* record(Element& element);
    /// Saves the element's container once per transaction (bit 0).
    static void recordContainer(Element& element);
    /// Sets the container fields, keeping the containers' child counts right.
    static void linkContainer(Element& element, Element* container, meta::Property const* property);
    /// The element dies: it leaves its container, the index and the top-level list; the model
    /// keeps its reference until the outermost transaction ends.
    static void kill(Element& element, bool notify);
    /// Undo of a destruction: alive and indexed again.
    static void revive(Element& element);
    /// The model lets go of a dead element: outgoing links dropped, reference released.
    static void release(Model::Impl& model, Element& element);
    static void compact(Model::Impl::State& state);
    /// A dead element leaves the index of live elements (or of proxies) for the graveyard.
    static void unindex(Model::Impl::State& s, Element& e);
    static void bury(Model::Impl::State& s, Element& e);
    static void unbury(Model::Impl::State& s, Element& e) noexcept;

    // ---- transactions (Transaction.cpp) ----
    static void commitOutermost(Model::Impl& model);
    static void abortOutermost(Model::Impl& model) noexcept;

    static bool isTracked(Element const& e, std::uint64_t serial) noexcept {
        return e.m_announced && !e.m_proxy && e.m_createdIn != serial;
    }
    static bool& alive(Element& e) noexcept { return e.m_alive; }
    static bool announced(Element const& e) noexcept { return e.m_announced; }
    static std::uint64_t createdIn(Element const& e) noexcept { return e.m_createdIn; }
    static std::uint32_t childCount(Element const& e) noexcept { return e.m_childCount; }
    static std::uint64_t serial(Element const& e) noexcept { return e.m_serial; }
    static void setModelLink(Element& e, Model::Impl* m) noexcept { e.m_model = m; }
    static boost::uuids::uuid const& id(Element const& e) noexcept { return e.m_id; }
};

inline boost::uuids::uuid const& ElementIndex::ByIdentity::id(Element const* e) noexcept {
    return CoreAccess::id(*e);
}

inline ElementIndex::Element* ElementIndex::find(boost::uuids::uuid const& id) const noexcept {
    auto found = m_set.find(id);
    return found == m_set.end() ? nullptr : *found;
}

inline void ElementIndex::assign(Element* e) {
    auto [slot, inserted] = m_set.insert(e);
    if (!inserted && *slot != e) {
        m_set.erase(slot);
        m_set.insert(e);
    }
}

inline void ElementIndex::erase(Element* e) noexcept {
    auto found = m_set.find(CoreAccess::id(*e));
    if (found != m_set.end() && *found == e)
        m_set.erase(found);
}

/// Makes room for one more entry, so that the push_back that follows cannot fail.
template <class T>
void ensureRoom(std::vector<T>& list) {
    if (list.size() == list.capacity())
        list.reserve(list.capacity() < 64 ? 64 : list.capacity() * 2);
}

/// Element serial text for messages ("8-4-4-4-12").
std::u16string uuidText(boost::uuids::uuid const& id);

}  // namespace detail
}  // namespace okf::zero
