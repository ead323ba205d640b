// Metadata: reflective access by metamodel property and by property index.
#include "vantor/filter/MetadataImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// Answers whether the property can be read here, not whether it has content: an empty summary
// still gives true. Properties outside the four are left to the base class.
bool Metadata::Impl::hasPropertyValue(Property const& property,
                                      ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_Metadata_summary))
        return true;
    if (is(property, p.prop_Metadata_user))
        return true;
    if (is(property, p.prop_Metadata_description))
        return true;
    if (is(property, p.prop_Metadata_timeStamp))
        return true;
    return ModelElement::Impl::hasPropertyValue(property, tag);
}

// Reads the live fields directly and wraps them with attributeValue, which is given the property
// as well as the field. The tests must cover the same properties as hasPropertyValue, or one would
// claim a value that the other cannot deliver.
Value Metadata::Impl::getPropertyValue(Property const& property,
                                       ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_Metadata_summary))
        return detail::attributeValue(property, m_summary);
    if (is(property, p.prop_Metadata_user))
        return detail::attributeValue(property, m_user);
    if (is(property, p.prop_Metadata_description)) {
        return detail::attributeValue(property, m_description);
    }
    if (is(property, p.prop_Metadata_timeStamp))
        return detail::attributeValue(property, m_timeStamp);
    return ModelElement::Impl::getPropertyValue(property, tag);
}

// Goes through the setters instead of assigning the fields, so a reflective write follows the same
// path as a direct call to setSummary and its siblings. The value is converted before the setter
// runs; if the conversion throws, the element has not been touched.
void Metadata::Impl::setPropertyValue(Property const& property, Value const& value,
                                      ReflectionPrivateTag const& tag) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_Metadata_summary)) {
        setSummary(detail::toString(value));
        return;
    }
    if (is(property, p.prop_Metadata_user)) {
        setUser(detail::toString(value));
        return;
    }
    if (is(property, p.prop_Metadata_description)) {
        setDescription(detail::toString(value));
        return;
    }
    if (is(property, p.prop_Metadata_timeStamp)) {
        setTimeStamp(detail::toDateTime(value));
        return;
    }
    ModelElement::Impl::setPropertyValue(property, value, tag);
}

// Maps the index constants back to properties. These are the same constants that number the bits
// in the builder's mask and the flags in the storage, so a new property needs a case here as well
// as in those places.
Property Metadata::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case SUMMARY_INDEX:
            return p.prop_Metadata_summary;
        case USER_INDEX:
            return p.prop_Metadata_user;
        case DESCRIPTION_INDEX:
            return p.prop_Metadata_description;
        case TIME_STAMP_INDEX:
            return p.prop_Metadata_timeStamp;
        default:
            // An index not listed above belongs to the base class or to nobody; the base decides.
            return ModelElement::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
