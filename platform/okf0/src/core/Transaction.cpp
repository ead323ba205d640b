// Transactions: opening and joining, the outermost commit with its change report, and undo.
//
// Commit (outermost): every record's storage drops the bits whose value came back
// (revertUnchanged); the change set is built (created and destroyed elements, one change per
// remaining bit >= 1 with the old value from getOldValue); the transaction is then over, the
// listeners are told (an exception of a listener is kept and rethrown once the model is in its
// final state), and the elements destroyed in it are released. A failure before the transaction
// is over (revertUnchanged, getOldValue) undoes it and passes on.
//
// Undo (outermost ends without commit, or commits while doomed): the records, newest first,
// write their saved values back (copyStateFromStorage) and restore the saved container; the
// elements created in the transaction die and leave the model (newest first); the elements
// destroyed in it come back, alive and indexed, in their old place in the creation order.
#include "okf/zero/Model.hpp"

#include <exception>

#include "CoreAccess.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"
#include "okf/zero/testing/FaultInjection.hpp"

namespace okf::zero {

namespace {

struct ReleaseModel {
    Model::Impl* model;
    ~ReleaseModel() { model->removeRef(); }
};

ChangeSet buildChangeSet(Model::Impl::State const& s, std::uint64_t serial) {
    using Element = ModelElement::Impl;
    ChangeSet changes;
    changes.structural = s.structural;
    for (Element* e : s.created) {
        if (e->isAlive())
            changes.created.emplace_back(e);
    }
    for (auto const& [e, report] : s.destroyed) {
        if (report && detail::CoreAccess::createdIn(*e) != serial)
            changes.destroyed.emplace_back(e);
    }
    for (detail::Record const& record : s.records) {
        Element* e = record.element.get();
        if (!e->isAlive())
            continue;
        std::uint64_t mask = record.storage->getChangeMask() >> 1;
        for (unsigned i = 1; mask != 0; ++i, mask >>= 1) {
            if (!(mask & 1u))
                continue;
            meta::Property property = e->getPropertyByIndex(i);
            if (!property.get())
                continue;
            auto old = std::make_shared<Value>(record.storage->getOldValue(
                property, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS));
            changes.changes.push_back(PropertyChange{record.element, &property->self(), old});
        }
    }
    return changes;
}

void finish(Model::Impl::State& s, std::uint64_t& txSerial) {
    s.depth = 0;
    s.doomed = false;
    s.structural = false;
    txSerial = 0;
}

}  // namespace

Transaction Model::Impl::beginTransaction(bool flag) {
    State& s = *m_state;
    if (s.tearingDown)
        return Transaction();
    if (isFrozen())
        reportException(messages::ModelFrozen());
    if (s.depth == 0) {
        m_txSerial = ++s.nextTransactionSerial;
        s.doomed = false;
        s.structural = flag;
        // The open transactions keep their model: the first takes the reference and whichever
        // ends last lets it go, so that a nested one costs a counter.
        addRef();
    } else if (flag) {
        s.structural = true;
    }
    ++s.depth;
    return Transaction(this, m_txSerial);
}

bool Model::Impl::isInTransaction() const noexcept {
    return m_state->depth > 0;
}

std::uint64_t Model::Impl::currentTransactionSerial() const noexcept {
    return m_txSerial;
}

void Transaction::commit(boost::optional<std::u16string> const&) {
    if (!m_model)
        return;
    Model::Impl* model = m_model;
    m_model = nullptr;
    Model::Impl::State& s = detail::CoreAccess::state(*model);
    if (s.depth == 0 || m_token != detail::CoreAccess::txSerial(*model))
        return;
    if (s.depth > 1) {
        --s.depth;
        return;
    }
    ReleaseModel release{model};  // the last one open: the transactions' reference goes
    if (s.doomed) {
        detail::CoreAccess::abortOutermost(*model);
        reportException(messages::TransactionAborted());
    }
    detail::CoreAccess::commitOutermost(*model);
}

void Transaction::endOpen() noexcept {
    Model::Impl* model = m_model;
    m_model = nullptr;
    Model::Impl::State& s = detail::CoreAccess::state(*model);
    if (s.depth == 0 || m_token != detail::CoreAccess::txSerial(*model))
        return;
    if (s.depth > 1) {
        --s.depth;
        s.doomed = true;
        return;
    }
    ReleaseModel release{model};
    detail::CoreAccess::abortOutermost(*model);
}

namespace detail {

void CoreAccess::commitOutermost(Model::Impl& model) {
    Model::Impl::State& s = *model.m_state;
    std::uint64_t serial = model.m_txSerial;
    ChangeSet changes;
    try {
        testing::faultPoint(testing::FaultSite::TRANSACTION_COMMIT);
        // Index loop: a storage may (wrongly) announce while reverting; new records are safe.
        for (std::size_t i = 0; i < s.records.size(); ++i) {
            s.records[i].storage->revertUnchanged(s.records[i].element.get());
        }
        if (!s.listeners.empty())
            changes = buildChangeSet(s, serial);
    } catch (...) {
        abortOutermost(model);
        throw;
    }
    // The transaction is over; what it leaves behind is released once the listeners are done
    // (old values may refer to lists that the storages own).
    std::vector<Record> records = std::move(s.records);
    std::vector<Element*> created = std::move(s.created);
    std::vector<std::pair<Element*, bool>> destroyed = std::move(s.destroyed);
    s.records.clear();
    s.created.clear();
    s.destroyed.clear();
    finish(s, model.m_txSerial);

    std::exception_ptr failure;
    if (!changes.created.empty() || !changes.destroyed.empty() || !changes.changes.empty()) {
        Model handle(&model);
        std::vector<ModelListener*> listeners = s.listeners;
        for (ModelListener* listener : listeners) {
            try {
                listener->modelChanged(handle, changes);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    changes = ChangeSet();
    records.clear();
    for (auto const& entry : destroyed) {
        if (!entry.first->isAlive())
            release(model, *entry.first);
    }
    compact(s);
    if (s.afterTransaction) {
        try {
            s.afterTransaction();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CoreAccess::abortOutermost(Model::Impl& model) noexcept {
    Model::Impl::State& s = *model.m_state;
    std::uint64_t serial = model.m_txSerial;
    for (std::size_t i = s.records.size(); i-- > 0;) {
        Record& record = s.records[i];
        Element& e = *record.element;
        try {
            e.copyStateFromStorage(record.storage.get());
        } catch (...) {
            // A class's restore failing cannot be reported from here; the rest still runs.
        }
        if (record.storage->hasOldContainer()) {
            linkContainer(e, record.storage->getOldContainer(),
                          record.storage->getOldContainingProperty());
        }
    }
    std::vector<Element*> created = std::move(s.created);
    std::vector<std::pair<Element*, bool>> destroyed = std::move(s.destroyed);
    s.created.clear();
    s.destroyed.clear();
    for (std::size_t i = created.size(); i-- > 0;) {
        Element& e = *created[i];
        if (e.m_alive) {
            linkContainer(e, nullptr, nullptr);
            e.m_alive = false;
            unindex(s, e);
        }
    }
    for (auto const& entry : destroyed) {
        if (entry.first->m_createdIn != serial)
            revive(*entry.first);
    }
    std::vector<Record> records = std::move(s.records);
    s.records.clear();
    finish(s, model.m_txSerial);
    for (std::size_t i = created.size(); i-- > 0;)
        release(model, *created[i]);
    records.clear();
    compact(s);
    if (s.afterTransaction) {
        try {
            s.afterTransaction();
        } catch (...) {}
    }
}

}  // namespace detail
}  // namespace okf::zero
