// The counted element handle and the reflection tags.
#include "okf/zero/ModelElement.hpp"

#include "CountedPointer.hpp"

namespace okf::zero {

ModelElement& ModelElement::operator=(ModelElement const& other) noexcept {
    detail::assignCounted(m_impl, other.m_impl);
    return *this;
}

ModelElement& ModelElement::operator=(ModelElement&& other) noexcept {
    detail::moveCounted(m_impl, other.m_impl);
    return *this;
}

void ModelElement::addRef() const noexcept {
    if (m_impl)
        m_impl->addRef();
}

// Leaves m_impl as it is, unlike reset, so after the last reference is dropped the handle must not
// be used to reach the element.
void ModelElement::removeRef() const noexcept {
    if (m_impl)
        m_impl->removeRef();
}

// The handle is emptied before the reference is dropped. Freeing the element can run code that
// comes back to this handle, which then finds null and not a pointer to a dying element.
void ModelElement::reset() noexcept {
    Impl* old = m_impl;
    m_impl = nullptr;
    if (old)
        old->removeRef();
}

ModelElement::Impl::ReflectionPrivateTag const
    ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS;
ModelElement::Impl::ReflectionPrivateTag const
    ModelElement::Impl::ReflectionPrivateTag::IN_MEMORY_ONLY;
ModelElement::Impl::ReflectionPrivateTag const
    ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE;

}  // namespace okf::zero
