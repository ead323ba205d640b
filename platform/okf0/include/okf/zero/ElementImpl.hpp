// The reference-counted root of every model element.
//
// The count is intrusive and atomic; copying an element never copies its count. An element is
// freed by its virtual `removeRef` (declared on ModelElement::Impl) when the count reaches zero.
// The destructor of every element class first stores REFCOUNT_DELETING into the count, so that a
// stray addRef/removeRef during destruction is recognisable and never frees twice.
#pragma once

#include <atomic>
#include <cstdint>

#include "okf/zero/Fwd.hpp"

namespace okf::zero {

class ElementImpl {
public:
    /// Marker stored into the count while an element is being destroyed.
    static constexpr std::int32_t REFCOUNT_DELETING = INT32_MIN / 2;

    /// Process-wide callback that `invalidate` calls with the element and one of its owned
    /// collections (a manager's `filters`, a specification's `checks`), when set.
    using Callback = void (*)(ElementImpl* element, AbstractCollection* collection);
    static Callback m_callback;

    ElementImpl(ElementImpl const&) = delete;
    ElementImpl& operator=(ElementImpl const&) = delete;

    /// One more reference.
    void addRef() const noexcept { m_refCount.fetch_add(1, std::memory_order_relaxed); }

    /// The current count (for tests and diagnostics only).
    std::int32_t refCount() const noexcept { return m_refCount.load(std::memory_order_relaxed); }

    /// A fresh random (version 4) identifier.
    static boost::uuids::uuid generateNewUuid();

protected:
    ElementImpl() noexcept = default;
    ~ElementImpl() = default;

    /// Drops one reference; true when it was the last (the caller then deletes the element).
    bool releaseRef() const noexcept {
        return m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }

    /// Stores REFCOUNT_DELETING followed by a full fence; called first by element destructors.
    void markDeleting() noexcept {
        m_refCount.store(REFCOUNT_DELETING, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }

    mutable std::atomic<std::int32_t> m_refCount{0};
};

}  // namespace okf::zero
