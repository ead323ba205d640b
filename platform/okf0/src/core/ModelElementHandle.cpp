// The counted element handle and the reflection tags.
#include "okf/zero/ModelElement.hpp"

namespace okf::zero {

ModelElement::ModelElement(Impl* impl) noexcept : m_impl(impl) {
    if (m_impl)
        m_impl->addRef();
}

ModelElement::ModelElement(ModelElement const& other) noexcept : m_impl(other.m_impl) {
    if (m_impl)
        m_impl->addRef();
}

ModelElement& ModelElement::operator=(ModelElement const& other) noexcept {
    if (other.m_impl)
        other.m_impl->addRef();
    Impl* old = m_impl;
    m_impl = other.m_impl;
    if (old)
        old->removeRef();
    return *this;
}

ModelElement& ModelElement::operator=(ModelElement&& other) noexcept {
    if (this != &other) {
        Impl* old = m_impl;
        m_impl = other.m_impl;
        other.m_impl = nullptr;
        if (old)
            old->removeRef();
    }
    return *this;
}

ModelElement::~ModelElement() {
    if (m_impl)
        m_impl->removeRef();
}

void ModelElement::addRef() const noexcept {
    if (m_impl)
        m_impl->addRef();
}

void ModelElement::removeRef() const noexcept {
    if (m_impl)
        m_impl->removeRef();
}

ModelElement::operator bool() const noexcept {
    return m_impl && m_impl->isAlive();
}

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
