// FilterManager::Impl::BuilderBase<B>: the template members of the manager builders.
//
// Internal: included where a builder class is instantiated (FilterManager::Builder, and
// VantorFilterManager::Builder, whose parent level this is).
#pragma once

#include "vantor/filter/FilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

// Stages property values for a new manager and turns them into an element. The typed setters and
// the reflective setOrAdd overloads store values in the BuilderImpl part and mark the property's
// index in the framework builder's set mask. Properties that BuilderImpl does not take fall
// through to the framework's own setOrAdd. doCreate finally hands both parts of this one object to
// createFromBuilder.
template <class B>
FilterManager::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : okf::zero::ModelElement::Builder(n),
      FilterManager::Impl::BuilderImpl(static_cast<okf::zero::ModelElement::Builder&>(*this)) {
}

template <class B>
FilterManager::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model, std::size_t n)
    : okf::zero::ModelElement::Builder(model, n),
      FilterManager::Impl::BuilderImpl(static_cast<okf::zero::ModelElement::Builder&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& FilterManager::Impl::BuilderBase<B>::getMetaClass() const {
    return FilterManager::metaClass();
}

template <class B>
void FilterManager::Impl::BuilderBase<B>::setOrAdd(okf::zero::meta::Property const& property,
                                                   okf::zero::Value const& value) {
    int const index = FilterManager::Impl::BuilderImpl::doSetOrAdd(property, value);
    // A negative index means the property was not taken, so the framework stages it and no bit is
    // set here.
    if (index < 0) {
        okf::zero::ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
void FilterManager::Impl::BuilderBase<B>::setOrAdd(
    okf::zero::meta::Property const& property,
    std::unique_ptr<okf::zero::ModelElement::Builder>& child) {
    int const index = FilterManager::Impl::BuilderImpl::doSetOrAdd(property, child);
    // The fallback passes the same child on, so it relies on a negative index leaving the pointer
    // unconsumed.
    if (index < 0) {
        okf::zero::ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
okf::zero::ModelElement FilterManager::Impl::BuilderBase<B>::doCreate(
    bool constructOnly, boost::uuids::uuid const& id) {
    return detail::createFromBuilder<FilterManager::Impl>(
        *this, static_cast<FilterManager::Impl::BuilderImpl&>(*this), constructOnly, id);
}

template <class B>
B& FilterManager::Impl::BuilderBase<B>::setFileName(std::u16string const& fileName) {
    this->doSetFileName(fileName);
    this->getSetMask().set(FilterManager::Impl::FILE_NAME_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& FilterManager::Impl::BuilderBase<B>::addFilters(
    std::unique_ptr<okf::zero::ModelElement::Builder> child) {
    // Routed through setOrAdd so that the mask is updated there.
    this->setOrAdd(detail::package().prop_FilterManager_filters, child);
    return static_cast<B&>(*this);
}

template <class B>
B& FilterManager::Impl::BuilderBase<B>::clearFilters() {
    this->doClearFilters();
    return static_cast<B&>(*this);
}

}  // namespace vantor::filter
