// FilterResult: staging in builders.
#include "vantor/filter/FilterResultImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

FilterResult::Impl::BuilderImpl::BuilderImpl(ModelElement::Builder& builder) noexcept
    : m_builder(builder), m_status(false), m_data(), m_specification() {
}

FilterResult::Impl::BuilderImpl::~BuilderImpl() = default;

// The doSet methods store the value but leave the set mask alone. The caller has to set the
// matching bit, or the getters and the element's constructor treat the property as not staged.
void FilterResult::Impl::BuilderImpl::doSetStatus(bool status) {
    m_status = status;
}

void FilterResult::Impl::BuilderImpl::doSetData(std::u16string const& data) {
    m_data = data;
}

void FilterResult::Impl::BuilderImpl::doSetSpecification(FilterSpecification const& specification) {
    m_specification = specification;
}

// The mask decides, not the field: after doSetStatus(true) without the STATUS_INDEX bit, this
// still returns false.
bool FilterResult::Impl::BuilderImpl::getStatus() const {
    return m_builder.getSetMask().test(STATUS_INDEX) ? m_status : false;
}

std::u16string FilterResult::Impl::BuilderImpl::getData() const {
    return m_builder.getSetMask().test(DATA_INDEX) ? m_data : std::u16string();
}

// Returns the index of the property it staged, so that the caller can set that bit in the mask, or
// -1 if the property isn't one of the three handled here. Conversion happens before anything is
// stored, so a value that fails to convert leaves both the field and the mask as they were.
int FilterResult::Impl::BuilderImpl::doSetOrAdd(Property const& property, Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterResult_status)) {
        doSetStatus(detail::toBoolean(value));
        return STATUS_INDEX;
    }
    if (is(property, p.prop_FilterResult_data)) {
        doSetData(detail::toString(value));
        return DATA_INDEX;
    }
    if (is(property, p.prop_FilterResult_specification)) {
        doSetSpecification(detail::toElement<FilterSpecification>(value));
        return SPECIFICATION_INDEX;
    }
    return -1;
}

// None of the three properties is staged from a child builder, so the answer is always -1 and the
// calling setOrAdd passes the child on to the base builder.
int FilterResult::Impl::BuilderImpl::doSetOrAdd(Property const&,
                                                std::unique_ptr<ModelElement::Builder>&) {
    return -1;
}

// ---- builder ----

template <class B>
FilterResult::Impl::BuilderBase<B>::BuilderBase(std::size_t n)
    : ModelElement::Builder(n),
      FilterResult::Impl::BuilderImpl(static_cast<ModelElement::Builder&>(*this)) {
}

// The BuilderImpl part keeps a reference to the ModelElement::Builder part of this same object and
// reads the set mask through it, so both parts share one mask.
template <class B>
FilterResult::Impl::BuilderBase<B>::BuilderBase(okf::zero::Model const& model, std::size_t n)
    : ModelElement::Builder(model, n),
      FilterResult::Impl::BuilderImpl(static_cast<ModelElement::Builder&>(*this)) {
}

template <class B>
okf::zero::meta::Class const& FilterResult::Impl::BuilderBase<B>::getMetaClass() const {
    return FilterResult::metaClass();
}

template <class B>
void FilterResult::Impl::BuilderBase<B>::setOrAdd(Property const& property, Value const& value) {
    // The qualified name calls this exact doSetOrAdd, without virtual dispatch.
    int const index = FilterResult::Impl::BuilderImpl::doSetOrAdd(property, value);
    // A negative index means the property belongs to the base, which then does its own
    // bookkeeping. The early return also keeps -1 from being cast to a huge unsigned bit position
    // below.
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, value);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

template <class B>
void FilterResult::Impl::BuilderBase<B>::setOrAdd(Property const& property,
                                                  std::unique_ptr<ModelElement::Builder>& child) {
    int const index = FilterResult::Impl::BuilderImpl::doSetOrAdd(property, child);
    if (index < 0) {
        ModelElement::Builder::setOrAdd(property, child);
        return;
    }
    this->getSetMask().set(static_cast<std::size_t>(index));
}

// The same object is passed twice: once as the framework's builder and once as the BuilderImpl
// whose staged values the element's constructor reads.
template <class B>
ModelElement FilterResult::Impl::BuilderBase<B>::doCreate(bool constructOnly,
                                                          boost::uuids::uuid const& id) {
    return detail::createFromBuilder<FilterResult::Impl>(
        *this, static_cast<FilterResult::Impl::BuilderImpl&>(*this), constructOnly, id);
}

// Staging the value and setting its bit belong together, since getStatus ignores a value without
// its bit. The cast returns the concrete builder type, so chained calls keep access to all its
// setters; it is valid only if B derives from BuilderBase<B>.
template <class B>
B& FilterResult::Impl::BuilderBase<B>::setStatus(bool status) {
    this->doSetStatus(status);
    this->getSetMask().set(STATUS_INDEX);
    return static_cast<B&>(*this);
}

template <class B>
B& FilterResult::Impl::BuilderBase<B>::setData(std::u16string const& data) {
    this->doSetData(data);
    this->getSetMask().set(DATA_INDEX);
    return static_cast<B&>(*this);
}

// The bit is set even for an empty handle, so the element's constructor then calls
// setSpecification with that empty handle instead of skipping the step.
template <class B>
B& FilterResult::Impl::BuilderBase<B>::setSpecification(FilterSpecification const& specification) {
    this->doSetSpecification(specification);
    this->getSetMask().set(SPECIFICATION_INDEX);
    return static_cast<B&>(*this);
}

FilterResult::Builder::Builder() = default;

FilterResult::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

// The template's members are defined in this source file, so other translation units can link to
// them only through this instantiation. Another builder type based on BuilderBase would need its
// own line here.
template class FilterResult::Impl::BuilderBase<FilterResult::Builder>;

// ---- element side ----

void FilterResult::Impl::cascadeCreation(BuilderImpl&) {
}

}  // namespace vantor::filter
