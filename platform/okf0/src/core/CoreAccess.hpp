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
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/functional/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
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

using UuidHash = boost::hash<boost::uuids::uuid>;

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
    boost::unordered_flat_map<boost::uuids::uuid, ModelElement::Impl*, detail::UuidHash> index;
    boost::unordered_flat_map<boost::uuids::uuid, ModelElement::Impl*, detail::UuidHash> proxies;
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
};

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
