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
        case 1:
            // Copies the handle and not the element: the saved slot refers to the same item, and a
            // proxy stays unresolved.
            own->m_filteredItem = m_filteredItem;
            return;
        case 2:
            own->m_metadata = m_metadata;
            return;
        case 3:
            own->m_mode = m_mode;
            return;
        default:
            ModelElement::Impl::copyValue(storage, index);
    }
}

// Writes the fields directly instead of calling the setters, which would announce the restoration
// as a new change and alter containment.
void FilterSpecification::Impl::copyStateFromStorage(BaseStorage* storage) {
    // Keeps the model referenced until the end, whatever the following assignments release.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    // Tested because an unsaved slot may still hold the constructor's 0, which would replace the
    // element's real mode.
    if (own->isChanged(3))
        m_mode = own->m_mode;
    if (own->isChanged(1))
        m_filteredItem = own->m_filteredItem;
    if (own->isChanged(2))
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

// Compares saved values with the element's present ones. If item A was replaced by B and then set
// again, both handles point to A and flag 1 is cleared.
void FilterSpecification::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* specification = static_cast<FilterSpecification::Impl const*>(element);
    if (isChanged(3) && specification->m_mode == m_mode)
        clearChanged(3);
    // Addresses are compared on the stored handles; using the getter could resolve a proxy during
    // mere bookkeeping.
    if (isChanged(1) && specification->m_filteredItem.get() == m_filteredItem.get()) {
        clearChanged(1);
    }
    if (isChanged(2) && specification->m_metadata.get() == m_metadata.get())
        clearChanged(2);
    BaseStorage::revertUnchanged(element);
}

Value FilterSpecification::Impl::Storage::getOldValue(Property const& property,
                                                      ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    // Both tests are needed: with the flag clear the slot has no valid old value, and the question
    // goes to the base.
    if (is(property, p.prop_FilterSpecification_filteredItem) && isChanged(1)) {
        return detail::linkValue(property, m_filteredItem);
    }
    if (is(property, p.prop_FilterSpecification_metadata) && isChanged(2)) {
        return detail::linkValue(property, m_metadata);
    }
    if (is(property, p.prop_FilterSpecification_mode) && isChanged(3)) {
        // Same integer form as in getPropertyValue, so old and new modes can be compared as
        // generic values.
        return detail::attributeValue(property, static_cast<std::int64_t>(m_mode));
    }
    return BaseStorage::getOldValue(property, tag);
}

}  // namespace vantor::filter
