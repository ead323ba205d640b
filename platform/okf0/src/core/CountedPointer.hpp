// The reference bookkeeping that the framework's counted handles (Model, ModelElement) share:
// a raw pointer slot whose target is kept by addRef / removeRef.
#pragma once

namespace okf::zero::detail {

template <class T>
void retain(T* target) noexcept {
    if (target)
        target->addRef();
}

template <class T>
void release(T* target) noexcept {
    if (target)
        target->removeRef();
}

/// Makes `slot` hold `value` (counted); the reference is taken before the old one is dropped,
/// so assigning a handle to itself is safe.
template <class T>
void assignCounted(T*& slot, T* value) noexcept {
    retain(value);
    T* old = slot;
    slot = value;
    release(old);
}

/// Moves the reference of `source` into `slot`, dropping the one `slot` held.
template <class T>
void moveCounted(T*& slot, T*& source) noexcept {
    if (&slot == &source)
        return;
    T* old = slot;
    slot = source;
    source = nullptr;
    release(old);
}

}  // namespace okf::zero::detail
