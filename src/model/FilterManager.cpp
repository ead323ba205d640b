// FilterManager: the handle, the element's construction and destruction, accessors and setters.
#include "vantor/filter/FilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using okf::zero::ElementSequence;

// ---- handle ----

FilterManager::FilterManager(Impl* impl) noexcept : ModelElement(impl) {
}

FilterManager::Impl* FilterManager::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

FilterManager FilterManager::create(okf::zero::Model const& model, boost::uuids::uuid const& id) {
    return detail::createElement<FilterManager>(model, id);
}

boost::uuids::uuid const& FilterManager::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

namespace {
// The sequence is tied to its owner and to the metamodel property, whose own uniqueness flag is
// passed on, so that rule is set in the metamodel and not here.
std::unique_ptr<ElementSequence<FilterSpecification>> newFilters(FilterManager::Impl* owner) {
    okf::zero::meta::Property const& property = detail::package().prop_FilterManager_filters;
    return std::make_unique<ElementSequence<FilterSpecification>>(owner, property,
                                                                  property->isUnique());
}
}  // namespace

FilterManager::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : ModelElement::Impl(model, id), m_fileName(), m_filters(newFilters(this)) {
}

// The file name comes through getFileName, which gives an empty text if none was set. The filters
// start empty even when some are staged: cascadeCreation fills them once the element exists and
// has been announced.
FilterManager::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : ModelElement::Impl(builder.getBuilderPart(), id),
      m_fileName(builder.getFileName()),
      m_filters(newFilters(this)) {
}

FilterManager::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& FilterManager::Impl::getMetaClass() const {
    return FilterManager::metaClass();
}

// A handle needs a non-const pointer, so the cast lets const members hand one out; the element can
// then be changed through it.
FilterManager FilterManager::Impl::This() const {
    return FilterManager(const_cast<Impl*>(this));
}

void FilterManager::Impl::setFileName(std::u16string const& fileName) {
    detail::refuseProxy(*this);
    if (m_fileName == fileName)
        return;
    detail::AnnouncedChange change(*this, FILE_NAME_INDEX);
    m_fileName = fileName;
    change.commit();
}

ElementSequence<FilterSpecification> const& FilterManager::Impl::getFilters() const {
    detail::refuseProxy(*this);
    return *m_filters;
}

// Refusing proxies here also covers createIntoFilters, which adds through this accessor.
ElementSequence<FilterSpecification>& FilterManager::Impl::getFiltersMutable() {
    detail::refuseProxy(*this);
    return *m_filters;
}

}  // namespace vantor::filter
