// FilterManager: staging in builders, creation of the staged specifications, createIntoFilters.
#include "FilterManagerBuilderBase.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

FilterManager::Impl::BuilderImpl::~BuilderImpl() = default;

// Stores the text without touching the set mask; getFileName ignores it until bit 1 is set.
void FilterManager::Impl::BuilderImpl::doSetFileName(std::u16string const& fileName) {
    m_fileName = fileName;
}

void FilterManager::Impl::BuilderImpl::doAddFilters(std::unique_ptr<ModelElement::Builder> child) {
    m_filters.push_back(std::move(child));
}

void FilterManager::Impl::BuilderImpl::doClearFilters() noexcept {
    m_filters.clear();
}

std::u16string FilterManager::Impl::BuilderImpl::getFileName() const {
    return m_builder.getSetMask().test(FILE_NAME_INDEX) ? m_fileName : std::u16string();
}

int FilterManager::Impl::BuilderImpl::doSetOrAdd(Property const& property, Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_fileName)) {
        doSetFileName(detail::toString(value));
        return FILE_NAME_INDEX;
    }
    return -1;
}

int FilterManager::Impl::BuilderImpl::doSetOrAdd(Property const& property,
                                                 std::unique_ptr<ModelElement::Builder>& child) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_filters) && detail::conforms(child, property)) {
        doAddFilters(std::move(child));
        return FILTERS_INDEX;
    }
    return -1;
}

FilterManager::Builder::Builder() = default;

FilterManager::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

template class FilterManager::Impl::BuilderBase<FilterManager::Builder>;

// ---- element side ----

void FilterManager::Impl::cascadeCreation(BuilderImpl& builder) {
    if (builder.m_builder.getSetMask().test(FILTERS_INDEX))
        m_filters->reserve(builder.m_filters.size());
    for (std::unique_ptr<ModelElement::Builder> const& child : builder.m_filters) {
        m_filters->addElement(detail::createChild(builder.m_builder, *child));
    }
}

// Creating, checking the class and linking share one transaction. If the builder made another
// class, typed raises; if this element is a proxy, getFiltersMutable does. Either way commit is
// not reached, so the new element does not stay behind without an owner.
FilterSpecification FilterManager::Impl::createIntoFilters(
    FilterSpecification::BuilderWrapper wrapper, boost::uuids::uuid const& id) {
    okf::zero::Transaction transaction;
    ModelElement created = detail::createInto(*this, wrapper.getBuilder(), id, transaction);
    FilterSpecification specification = detail::typed<FilterSpecification>(created);
    getFiltersMutable().add(specification);
    transaction.commit();
    return specification;
}

}  // namespace vantor::filter
