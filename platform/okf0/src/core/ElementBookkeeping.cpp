// Records, containers, death, revival and release of elements.
#include "CoreAccess.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::detail {

// Finds or makes the element's one record for the open transaction. The result is null without a
// model, without a transaction, for an untracked element or when no storage was made, so callers
// must check it.
Record* CoreAccess::record(Element& e) {
    Model::Impl* model = e.m_model;
    if (!model)
        return nullptr;
    std::uint64_t serial = model->m_txSerial;
    if (serial == 0 || !isTracked(e, serial))
        return nullptr;
    Model::Impl::State& s = *model->m_state;
    // The index counts only together with the serial. An element recorded at 2 in transaction 7
    // has m_recordedIn 7, so in transaction 8 it gets a new record and the stale 2 is not used.
    if (e.m_recordedIn == serial)
        return &s.records[e.m_recordIndex];
    std::unique_ptr<Element::Storage> storage = e.createStorage();
    if (!storage)
        return nullptr;
    s.records.push_back(Record{ModelElement(&e), std::move(storage)});
    e.m_recordedIn = serial;
    e.m_recordIndex = static_cast<std::uint32_t>(s.records.size() - 1);
    return &s.records.back();
}

// Keeps the first container of the transaction. For a child moved from A to B and then to C, the
// second call finds A already stored, and undo goes back to A.
void CoreAccess::recordContainer(Element& e) {
    Record* r = record(e);
    if (r && !r->storage->hasOldContainer()) {
        meta::Property const* property =
            e.m_containingProperty.get() ? &e.getContainingProperty() : nullptr;
        r->storage->setOldContainer(e.m_container, property);
    }
}

// Changes the link and both child counts together, but records nothing: callers that need undo
// call recordContainer first. A dead element changes no count and its old container isn't read.
void CoreAccess::linkContainer(Element& e, Element* container, meta::Property const* property) {
    if (e.m_alive && e.m_container)
        --e.m_container->m_childCount;
    e.m_container = container;
    if (property) {
        e.m_containingProperty = ModelElement(property->get());
    } else {
        e.m_containingProperty.reset();
    }
    if (e.m_alive && e.m_container)
        ++e.m_container->m_childCount;
}

void CoreAccess::kill(Element& e, bool notify) {
    if (!e.m_alive)
        return;
    Model::Impl* model = e.m_announced ? e.m_model : nullptr;
    if (model) {
        // Everything that can fail comes before the first change.
        ensureRoom(model->m_state->graveyard);
        if (model->m_txSerial != 0)
            ensureRoom(model->m_state->destroyed);
    }
    // Done while the element is still alive, because linkContainer lowers the container's count
    // for living children only.
    if (e.m_container) {
        recordContainer(e);
        linkContainer(e, nullptr, nullptr);
    }
    e.m_alive = false;
    if (!model)
        return;
    Model::Impl::State& s = *model->m_state;
    unindex(s, e);
    if (model->m_txSerial != 0) {
        // Within a transaction the model keeps its reference and the slot in the order list, so
        // that revive can bring the element back.
        s.destroyed.emplace_back(&e, notify);
    } else {
        // Outside a transaction there is nothing to undo: the model lets go at once.
        release(*model, e);
    }
}

void CoreAccess::revive(Element& e) {
    if (e.m_alive)
        return;
    Model::Impl* model = e.m_model;
    e.m_alive = true;
    // linkContainer doesn't count a dead child, so a container link put back before this point is
    // counted here.
    if (e.m_container)
        ++e.m_container->m_childCount;
    if (!model || !e.m_announced)
        return;
    Model::Impl::State& s = *model->m_state;
    unbury(s, e);
    (e.m_proxy ? s.proxies : s.index).assign(&e);
    ++s.live;
}

void CoreAccess::release(Model::Impl& model, Element& e) {
    Model::Impl::State& s = *model.m_state;
    if (e.m_position < s.order.size() && s.order[e.m_position] == &e) {
        s.order[e.m_position] = nullptr;
        ++s.holes;
    }
    // Keeps the element in memory until the end of this function, even when the model's reference
    // was the last one.
    ModelElement hold(&e);
    // A dead element keeps no element alive: that breaks any cycle of references among dead
    // elements, so that their memory goes with their last handle.
    try {
        e.basicDisassociateAll();
    } catch (...) {}
    e.removeRef();  // the model's reference
}

void CoreAccess::unindex(Model::Impl::State& s, Element& e) {
    (e.m_proxy ? s.proxies : s.index).erase(&e);
    bury(s, e);
    --s.live;
}

void CoreAccess::bury(Model::Impl::State& s, Element& e) {
    e.m_gravePosition = static_cast<std::uint32_t>(s.graveyard.size());
    s.graveyard.push_back(&e);
}

// Fills the gap with the last entry, so removal takes constant time: taking A out of [A, B, C]
// gives [C, B], and C's position becomes 0. An element that isn't at its noted position is left
// alone.
void CoreAccess::unbury(Model::Impl::State& s, Element& e) noexcept {
    std::uint32_t i = e.m_gravePosition;
    if (i >= s.graveyard.size() || s.graveyard[i] != &e)
        return;
    Element* last = s.graveyard.back();
    s.graveyard[i] = last;
    last->m_gravePosition = i;
    s.graveyard.pop_back();
}

// Closes the holes once there are at least 64 and they make up half the list or more. With 64
// holes, a list of 100 shrinks to 36, while one of 200 stays because 128 is below 200. Creation
// order is kept and each m_position rewritten.
void CoreAccess::compact(Model::Impl::State& s) {
    if (s.holes < 64 || s.holes * 2 < s.order.size())
        return;
    std::size_t j = 0;
    for (std::size_t i = 0; i < s.order.size(); ++i) {
        if (Element* e = s.order[i]) {
            e->m_position = static_cast<std::uint32_t>(j);
            s.order[j++] = e;
        }
    }
    s.order.resize(j);
    s.holes = 0;
}

}  // namespace okf::zero::detail
