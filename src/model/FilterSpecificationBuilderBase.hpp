// FilterSpecification::Impl::BuilderBase<B>: the template members of the specification
// builders.
//
// Internal: included where a builder class is instantiated (FilterSpecification::Builder, and
// VantorFilterSpecification::Builder, whose parent level this is).
#pragma once

#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

// Joins the framework's generic builder with the staging fields of a specification, for a concrete
// builder class B. A value or child given to setOrAdd is first offered to BuilderImpl, whose
// answer is either an index to mark in the set mask or a negative number that sends the call on to
// the generic builder. The fluent setters end in the same staging and return B, so calls can be
// chained. doCreate finally turns the staged state into an element. A staged value takes effect
// only when its mask bit is set too.
template <class B>
FilterSpecification::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : okf::zero::ModelElement::Builder(n),
      FilterSpecification::Impl::BuilderImpl(
          static_cast<okf::zero::ModelElement::Builder&>(*this)) {
}

// Same as the other constructor, but bound to a model. BuilderImpl merely stores the reference to
// the generic builder part, which is this same object, so both sides see one set mask.
template <class B>
FilterSpecification::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model, std::size_t n)
    : okf::zero::ModelElement::Builder(model, n),
      FilterSpecification::Impl::BuilderImpl(
          static_cast<okf::zero::ModelElement::Builder&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& FilterSpecification::Impl::BuilderBase<B>::getMetaClass() const {
    return FilterSpecification::metaClass();
}

template <class B>
void FilterSpecification::Impl::BuilderBase<B>::setOrAdd(okf::zero::meta::Property const& property,
                                                         okf::zero::Value const& value) {
    int const index = FilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, value);
    // A negative index means nothing was staged, so no bit may be set; converting -1 to size_t
    // would give a huge bit position.
    if (index < 0) {
        okf::zero::ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
void FilterSpecification::Impl::BuilderBase<B>::setOrAdd(
    okf::zero::meta::Property const& property,
    std::unique_ptr<okf::zero::ModelElement::Builder>& child) {
    // On success the child has been moved from and the caller's pointer is empty; on a negative
    // index it is still intact for the generic builder.
    int const index = FilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0) {
        okf::zero::ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

// Passes the same object twice, once as the generic builder and once as its staging part, and
// names the element class to construct.
template <class B>
okf::zero::ModelElement FilterSpecification::Impl::BuilderBase<B>::doCreate(
    bool constructOnly, boost::uuids::uuid const& id) {
    return detail::createFromBuilder<FilterSpecification::Impl>(
        *this, static_cast<FilterSpecification::Impl::BuilderImpl&>(*this), constructOnly, id);
}

template <class B>
B& FilterSpecification::Impl::BuilderBase<B>::setMode(FilterMode const& mode) {
    this->doSetMode(mode);
    this->getSetMask().set(FilterSpecification::Impl::MODE_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& FilterSpecification::Impl::BuilderBase<B>::setFilteredItem(
    std::unique_ptr<okf::zero::ModelElement::Builder> child) {
    // Takes the generic path, so the child gets the conformance check and its mask bit, which a
    // direct call of doSetFilteredItem would skip.
    this->setOrAdd(detail::package().prop_FilterSpecification_filteredItem, child);
    return static_cast<B&>(*this);
}

template <class B>
B& FilterSpecification::Impl::BuilderBase<B>::setMetadata(
    std::unique_ptr<okf::zero::ModelElement::Builder> child) {
    this->setOrAdd(detail::package().prop_FilterSpecification_metadata, child);
    // The cast is valid only if B is the class that derives from this base; it keeps the concrete
    // builder type through a chain of calls.
    return static_cast<B&>(*this);
}

}  // namespace vantor::filter
