// FilterSpecification: reflective access by metamodel property and by property index.
#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// Gives generic code access to a specification by metamodel property: two contained links, the
// mode, and two values derived from the filtered item. Links can be read raw or resolved,
// depending on the tag, and are written through the typed setters so that containment and change
// tracking stay right. The derived type and id can be read but not set. They count as present even
// without a filtered item, since their getters then still give an answer. A property not known
// here goes to ModelElement.
bool FilterSpecification::Impl::hasPropertyValue(Property const& property,
                                                 ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_filteredItem))
        return hasFilteredItem();
    if (is(property, p.prop_FilterSpecification_metadata))
        return hasMetadata();
    if (is(property, p.prop_FilterSpecification_mode))
        return true;
    if (is(property, p.prop_FilterSpecification_type))
        return true;
    if (is(property, p.prop_FilterSpecification_id))
        return true;
    return ModelElement::Impl::hasPropertyValue(property, tag);
}

Value FilterSpecification::Impl::getPropertyValue(Property const& property,
                                                  ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    // The field itself when proxies stay as they are: a conditional expression would copy it.
    if (is(property, p.prop_FilterSpecification_filteredItem)) {
        if (tag.forbidsProxyResolution())
            return detail::linkValue(property, m_filteredItem);
        return detail::linkValue(property, getFilteredItem());
    }
    if (is(property, p.prop_FilterSpecification_metadata)) {
        if (tag.forbidsProxyResolution())
            return detail::linkValue(property, m_metadata);
        return detail::linkValue(property, getMetadata());
    }
    if (is(property, p.prop_FilterSpecification_mode)) {
        return detail::attributeValue(property, static_cast<std::int64_t>(m_mode));
    }
    if (is(property, p.prop_FilterSpecification_type)) {
        return detail::attributeValue(property, static_cast<std::int64_t>(getType()));
    }
    if (is(property, p.prop_FilterSpecification_id)) {
        return detail::attributeValue(property, getId());
    }
    return ModelElement::Impl::getPropertyValue(property, tag);
}

void FilterSpecification::Impl::setPropertyValue(Property const& property, Value const& value,
                                                 ReflectionPrivateTag const& tag) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_filteredItem)) {
        // Conversion comes first, so a value that cannot be converted leaves the stored link as it
        // was if the conversion throws.
        IFilter const item = detail::toElement<IFilter>(value);
        // Without resolution, a stored proxy would be resolved by the setter's comparison: drop
        // it quietly first when a real element replaces it.
        if (tag.forbidsProxyResolution() && item && !item->isProxy() && m_filteredItem &&
            m_filteredItem->isProxy()) {
            m_filteredItem.reset();
        }
        // The setter still does the model check, the containment and the announcement. After the
        // quiet drop it compares against null, so the new item is seen as a change.
        setFilteredItem(item);
        return;
    }
    if (is(property, p.prop_FilterSpecification_metadata)) {
        Metadata const metadata = detail::toElement<Metadata>(value);
        // All conditions must hold. A null or proxy value, or a stored link that is already real,
        // skips the drop and leaves the comparison to the setter.
        if (tag.forbidsProxyResolution() && metadata && !metadata->isProxy() && m_metadata &&
            m_metadata->isProxy()) {
            m_metadata.reset();
        }
        setMetadata(metadata);
        return;
    }
    if (is(property, p.prop_FilterSpecification_mode)) {
        setMode(detail::toFilterMode(value));
        return;
    }
    // `type` and `id` belong to the filtered item; they are refused before any conversion.
    if (is(property, p.prop_FilterSpecification_type)) {
        // Reported instead of passed on, because the type has no field of its own: it changes only
        // with the filtered item.
        okf::zero::reportException(okf::zero::messages::CannotSetReadOnlyProperty(
            u"vantor.filter.FilterSpecification.type"));
    }
    if (is(property, p.prop_FilterSpecification_id)) {
        okf::zero::reportException(okf::zero::messages::CannotSetReadOnlyProperty(
            u"vantor.filter.FilterSpecification.id"));
    }
    ModelElement::Impl::setPropertyValue(property, value, tag);
}

Property FilterSpecification::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case FILTERED_ITEM_INDEX:
            return p.prop_FilterSpecification_filteredItem;
        case METADATA_INDEX:
            return p.prop_FilterSpecification_metadata;
        case MODE_INDEX:
            return p.prop_FilterSpecification_mode;
        default:
            return ModelElement::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
