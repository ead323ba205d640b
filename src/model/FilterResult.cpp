// FilterResult: the handle, the element's construction and destruction, accessors, setters and
// the link to the specification.
#include "vantor/filter/FilterResultImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

// ---- handle ----

FilterResult::FilterResult(Impl* impl) noexcept : ModelElement(impl) {
}

// The downcast is unchecked. It relies on the handle having been built from an Impl pointer, which
// is what the constructor takes; a null pointer stays null.
FilterResult::Impl* FilterResult::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

FilterResult FilterResult::create(okf::zero::Model const& model, boost::uuids::uuid const& id) {
    return detail::createElement<FilterResult>(model, id);
}

boost::uuids::uuid const& FilterResult::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

FilterResult::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : ModelElement::Impl(model, id), m_status(false), m_data(), m_specification() {
}

// Status and data come through the builder's getters, which fall back to false and the empty
// string when nothing was staged. The link starts out empty and is set in the body, once the other
// fields exist.
FilterResult::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : ModelElement::Impl(builder.getBuilderPart(), id),
      m_status(builder.getStatus()),
      m_data(builder.getData()),
      m_specification() {
    // A staged link goes through the setter, so it gets the same model check and announcement as a
    // later change. Without the mask bit the setter isn't called at all.
    if (builder.getBuilderPart().getSetMask().test(SPECIFICATION_INDEX))
        setSpecification(builder.m_specification);
}

FilterResult::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& FilterResult::Impl::getMetaClass() const {
    return FilterResult::metaClass();
}

// The handle's constructor takes a non-const Impl, hence the cast. The handle returned from this
// const method therefore allows changes to the element.
FilterResult FilterResult::Impl::This() const {
    return FilterResult(const_cast<Impl*>(this));
}

// An equal value returns before any change is opened, so setting false on a new result records
// nothing. Otherwise the change is opened before the assignment, because copyValue reads the live
// field and could no longer see the old value afterwards.
void FilterResult::Impl::setStatus(bool status) {
    detail::refuseProxy(*this);
    if (m_status == status)
        return;
    detail::AnnouncedChange change(*this, STATUS_INDEX);
    m_status = status;
    change.commit();
}

void FilterResult::Impl::setData(std::u16string const& data) {
    detail::refuseProxy(*this);
    if (m_data == data)
        return;
    detail::AnnouncedChange change(*this, DATA_INDEX);
    m_data = data;
    change.commit();
}

FilterSpecification FilterResult::Impl::getSpecification() const {
    return detail::resolveLink(*this, m_specification);
}

// Looks only at the stored handle and resolves nothing, so a link that is still a proxy counts as
// present.
bool FilterResult::Impl::hasSpecification() const noexcept {
    return static_cast<bool>(m_specification);
}

// The comparison is by identity and uses getSpecification, so a stored proxy goes through link
// resolution first. The model check comes before the announcement: if it throws, no change has
// been opened and the old link is still in place.
void FilterResult::Impl::setSpecification(FilterSpecification const& specification) {
    detail::refuseProxy(*this);
    if (getSpecification().get() == specification.get())
        return;
    checkCompatibleModel(specification, detail::package().prop_FilterResult_specification);
    detail::AnnouncedChange change(*this, SPECIFICATION_INDEX);
    basicSetSpecification(specification);
    change.commit();
}

// Writes the field with no check and no announcement. Callers that need the change tracked must
// announce it first, as setSpecification and inverseAdd do.
void FilterResult::Impl::basicSetSpecification(FilterSpecification const& specification) noexcept {
    m_specification = specification;
}

}  // namespace vantor::filter
