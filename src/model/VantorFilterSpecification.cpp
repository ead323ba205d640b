// VantorFilterSpecification: the handle, the element's construction and destruction.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

// ---- handle ----

VantorFilterSpecification::VantorFilterSpecification(Impl* impl) noexcept
    : FilterSpecification(impl) {
}

VantorFilterSpecification::Impl* VantorFilterSpecification::get() const noexcept {
    // An unchecked downcast. It relies on m_impl having been set to this class's Impl, which is
    // the type the constructor above takes.
    return static_cast<Impl*>(m_impl);
}

VantorFilterSpecification VantorFilterSpecification::create(okf::zero::Model const& model,
                                                            boost::uuids::uuid const& id) {
    return detail::createElement<VantorFilterSpecification>(model, id);
}

boost::uuids::uuid const& VantorFilterSpecification::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

VantorFilterSpecification::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : FilterSpecification::Impl(model, id),
      m_checks(okf::zero::CollectionTag{}, this,
               detail::package().prop_VantorFilterSpecification_checks) {
}

VantorFilterSpecification::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : FilterSpecification::Impl(builder.getParent(), id),
      m_checks(okf::zero::CollectionTag{}, this,
               detail::package().prop_VantorFilterSpecification_checks) {
    if (builder.getParent().getBuilderPart().getSetMask().test(CHECKS_INDEX)) {
        // The element is not announced yet, so the framework records nothing for these.
        m_checks.reserve(builder.m_checks.size());
        for (std::u16string const& check : builder.m_checks)
            m_checks._basicPushBack(check);
    }
}

// The body runs before m_checks and the base are destroyed, so the mark is in place by the time
// they go.
VantorFilterSpecification::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& VantorFilterSpecification::Impl::getMetaClass() const {
    return VantorFilterSpecification::metaClass();
}

VantorFilterSpecification VantorFilterSpecification::Impl::This() const {
    // The handle takes a non-const Impl, so a const method must cast to hand out a handle to its
    // own element.
    return VantorFilterSpecification(const_cast<Impl*>(this));
}

}  // namespace vantor::filter
