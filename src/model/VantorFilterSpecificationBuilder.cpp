// VantorFilterSpecification: staging in builders and creation of the staged children.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "FilterSpecificationBuilderBase.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

VantorFilterSpecification::Impl::BuilderImpl::~BuilderImpl() = default;

void VantorFilterSpecification::Impl::BuilderImpl::doAddChecks(std::u16string const& check) {
    // Checks come one by one (a load stages each entry on its own): room for a few at once
    // spares the regrowth of the usual short list.
    if (m_checks.capacity() == 0)
        m_checks.reserve(4);
    m_checks.push_back(check);
}

// Appends the whole list behind what is already staged, in order and with duplicates kept. Room is
// made once: with 2 entries staged and 3 given, it reserves 5.
void VantorFilterSpecification::Impl::BuilderImpl::doAddChecks(
    std::initializer_list<std::u16string> checks) {
    m_checks.reserve(m_checks.size() + checks.size());
    for (std::u16string const& check : checks)
        m_checks.push_back(check);
}

void VantorFilterSpecification::Impl::BuilderImpl::doClearChecks() noexcept {
    m_checks.clear();
}

// Returns the index of the property it staged, or -1 so that the caller can offer the value to the
// next level. A value for `checks` adds one entry, so repeated calls accumulate instead of
// replacing.
int VantorFilterSpecification::Impl::BuilderImpl::doSetOrAdd(Property const& property,
                                                             Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterSpecification_checks)) {
        doAddChecks(detail::toString(value));
        return CHECKS_INDEX;
    }
    return -1;
}

// The one property handled at this level holds strings, not elements, so a child builder is
// declined and left untouched for the base level.
int VantorFilterSpecification::Impl::BuilderImpl::doSetOrAdd(
    Property const&, std::unique_ptr<ModelElement::Builder>&) {
    return -1;
}

// ---- builder ----

template <class B>
VantorFilterSpecification::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : FilterSpecification::Impl::BuilderBase<B>(n),
      VantorFilterSpecification::Impl::BuilderImpl(
          static_cast<FilterSpecification::Impl::BuilderImpl&>(*this)) {
}

// The own staging part is bound to FilterSpecification's staging part inside the same builder
// object, so both levels describe one element.
template <class B>
VantorFilterSpecification::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model,
                                                             std::size_t n)
    : FilterSpecification::Impl::BuilderBase<B>(model, n),
      VantorFilterSpecification::Impl::BuilderImpl(
          static_cast<FilterSpecification::Impl::BuilderImpl&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& VantorFilterSpecification::Impl::BuilderBase<B>::getMetaClass()
    const {
    return VantorFilterSpecification::metaClass();
}

// Tries this class, then FilterSpecification, then the generic builder. The mask bit is set only
// after staging returned, so a conversion that throws leaves the property unmarked.
template <class B>
void VantorFilterSpecification::Impl::BuilderBase<B>::setOrAdd(Property const& property,
                                                               Value const& value) {
    int index = VantorFilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, value);
    if (index < 0)
        index = FilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, value);
    // Must come before the cast below: -1 turned into `std::size_t` would be a huge bit position.
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

// The child is passed by reference from level to level, so a level that declines it leaves the
// caller's pointer intact for the next.
template <class B>
void VantorFilterSpecification::Impl::BuilderBase<B>::setOrAdd(
    Property const& property, std::unique_ptr<ModelElement::Builder>& child) {
    int index = VantorFilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0)
        index = FilterSpecification::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
ModelElement VantorFilterSpecification::Impl::BuilderBase<B>::doCreate(
    bool constructOnly, boost::uuids::uuid const& id) {
    return detail::createFromBuilder<VantorFilterSpecification::Impl>(
        *this, static_cast<VantorFilterSpecification::Impl::BuilderImpl&>(*this), constructOnly,
        id);
}

// The mask bit matters as much as the entry: the element's constructor copies the staged checks
// only when CHECKS_INDEX is set. Returning `B` keeps the concrete builder type for chained calls.
template <class B>
B& VantorFilterSpecification::Impl::BuilderBase<B>::addChecks(std::u16string const& check) {
    this->doAddChecks(check);
    this->getSetMask().set(CHECKS_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& VantorFilterSpecification::Impl::BuilderBase<B>::addChecks(
    std::initializer_list<std::u16string> checks) {
    this->doAddChecks(checks);
    this->getSetMask().set(CHECKS_INDEX);
    return static_cast<B&>(*this);
}

// Leaves the mask alone. After `addChecks` and then `clearChecks` the bit is still set, and the
// constructor copies zero entries.
template <class B>
B& VantorFilterSpecification::Impl::BuilderBase<B>::clearChecks() {
    this->doClearChecks();
    return static_cast<B&>(*this);
}

VantorFilterSpecification::Builder::Builder() = default;

VantorFilterSpecification::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

// The member templates are defined in this source file, so other translation units depend on these
// explicit instantiations.
template class FilterSpecification::Impl::BuilderBase<VantorFilterSpecification::Builder>;
template class VantorFilterSpecification::Impl::BuilderBase<VantorFilterSpecification::Builder>;

// ---- element side ----

void VantorFilterSpecification::Impl::cascadeCreation(BuilderImpl& builder) {
    // Checks are plain strings that the constructor has already copied, so only the base level can
    // have staged children to create.
    FilterSpecification::Impl::cascadeCreation(builder.getParent());
}

}  // namespace vantor::filter
