// FilterSpecification: change tracking, the old values a transaction saved and their
// restoration.
#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

// Saves and restores the stored state of a specification for transactions: the filtered item, the
// metadata and the mode. createStorage makes a holder, copyValue copies one field into it, and
// copyStateFromStorage brings the flagged fields back. The derived type and id are not saved,
// since they follow from the filtered item. The holder can also drop flags for values that ended
// up unchanged and answer queries for an old value. All of this relies on the same numbering: 1
// for the item, 2 for the metadata, 3 for the mode.
std::unique_ptr<okf::zero::ModelElement::Impl::Changes> FilterSpecification::Impl::createChanges()
    const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

std::unique_ptr<BaseStorage> FilterSpecification::Impl::createStorage() const {
    // Must create this class's own Storage, because copyValue and copyStateFromStorage cast to it
    // without a check.
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

void FilterSpecification::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case FILTERED_ITEM_INDEX:
            own->m_filteredItem = m_filteredItem;
            return;
        case METADATA_INDEX:
            own->m_metadata = m_metadata;
            return;
        case MODE_INDEX:
            own->m_mode = m_mode;
            return;
        default:
            ModelElement::Impl::copyValue(storage, index);
    }
}

void FilterSpecification::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    if (own->isChanged(MODE_INDEX))
        m_mode = own->m_mode;
    if (own->isChanged(FILTERED_ITEM_INDEX))
        m_filteredItem = own->m_filteredItem;
    if (own->isChanged(METADATA_INDEX))
        m_metadata = own->m_metadata;
    ModelElement::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

FilterSpecification::Impl::Storage::Storage(boost::uuids::uuid const& id,
                                            okf::zero::Model const& model,
                                            okf::zero::meta::Class const& metaClass, unsigned count)
    : BaseStorage(id, model, metaClass, count),
      m_mode(static_cast<FilterMode>(0)),
      m_filteredItem(),
      m_metadata() {
}

FilterSpecification::Impl::Storage::~Storage() = default;

void FilterSpecification::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* specification = static_cast<FilterSpecification::Impl const*>(element);
    if (isChanged(MODE_INDEX) && specification->m_mode == m_mode)
        clearChanged(MODE_INDEX);
    if (isChanged(FILTERED_ITEM_INDEX) &&
        specification->m_filteredItem.get() == m_filteredItem.get()) {
        clearChanged(FILTERED_ITEM_INDEX);
    }
    if (isChanged(METADATA_INDEX) && specification->m_metadata.get() == m_metadata.get())
        clearChanged(METADATA_INDEX);
    BaseStorage::revertUnchanged(element);
}

Value FilterSpecification::Impl::Storage::getOldValue(Property const& property,
                                                      ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_filteredItem) && isChanged(FILTERED_ITEM_INDEX)) {
        return detail::linkValue(property, m_filteredItem);
    }
    if (is(property, p.prop_FilterSpecification_metadata) && isChanged(METADATA_INDEX)) {
        return detail::linkValue(property, m_metadata);
    }
    if (is(property, p.prop_FilterSpecification_mode) && isChanged(MODE_INDEX)) {
        return detail::attributeValue(property, static_cast<std::int64_t>(m_mode));
    }
    return BaseStorage::getOldValue(property, tag);
}

}  // namespace vantor::filter
