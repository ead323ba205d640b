// FilterManager: change tracking, the old values a transaction saved and their restoration.
#include "vantor/filter/FilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ElementSequence;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

// Keeps the old values of the properties a transaction changes and puts them back on demand. Old
// values move by index from the element into a Storage, which can then restore them, serve them
// reflectively or drop the mark of a value that ended up as it began. Index 1 is fileName and 2 is
// filters throughout, and other indices go to the base. An old list that was empty is saved as a
// null m_filters, so code that reads the saved list has to allow for null.
std::unique_ptr<okf::zero::ModelElement::Impl::Changes> FilterManager::Impl::createChanges() const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

std::unique_ptr<BaseStorage> FilterManager::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

void FilterManager::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case FILE_NAME_INDEX:
            own->m_fileName = m_fileName;
            return;
        case FILTERS_INDEX:
            // An empty list saves nothing: "no saved list" stands for the empty one.
            if (m_filters->empty())
                return;
            own->m_filters = std::make_unique<ElementSequence<FilterSpecification>>(
                detail::package().prop_FilterManager_filters);
            _basicCopyValues(*own->m_filters, m_filters.get());
            return;
        default:
            ModelElement::Impl::copyValue(storage, index);
    }
}

void FilterManager::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    if (own->isChanged(FILE_NAME_INDEX))
        m_fileName = own->m_fileName;
    if (own->isChanged(FILTERS_INDEX))
        _basicCopyValues(*m_filters, own->m_filters.get());
    ModelElement::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

FilterManager::Impl::Storage::Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
                                      okf::zero::meta::Class const& metaClass, unsigned count)
    : BaseStorage(id, model, metaClass, count), m_fileName(), m_filters() {
}

FilterManager::Impl::Storage::~Storage() = default;

void FilterManager::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* manager = static_cast<FilterManager::Impl const*>(element);
    if (isChanged(FILE_NAME_INDEX) && manager->m_fileName == m_fileName)
        clearChanged(FILE_NAME_INDEX);
    if (isChanged(FILTERS_INDEX)) {
        // Only the two cheap cases count as unchanged; any longer list stays reported, even when
        // it holds the same elements in the same order.
        ElementSequence<FilterSpecification> const& current = *manager->m_filters;
        bool const unchanged =
            m_filters ? (m_filters->size() == 1 && current.size() == 1 &&
                         m_filters->getElement(0).get() == current.basicGetElement(0).get())
                      : current.empty();
        if (unchanged)
            clearChanged(FILTERS_INDEX);
    }
    BaseStorage::revertUnchanged(element);
}

Value FilterManager::Impl::Storage::getOldValue(Property const& property,
                                                ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_fileName) && isChanged(FILE_NAME_INDEX)) {
        return detail::attributeValue(property, m_fileName);
    }
    if (is(property, p.prop_FilterManager_filters) && isChanged(FILTERS_INDEX)) {
        if (!m_filters)
            m_filters = std::make_unique<ElementSequence<FilterSpecification>>(property);
        return Value(okf::zero::ValueMeta(property), m_filters.get());
    }
    return BaseStorage::getOldValue(property, tag);
}

}  // namespace vantor::filter
