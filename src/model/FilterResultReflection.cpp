// FilterResult: reflective access by metamodel property and by property index.
#include "vantor/filter/FilterResultImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// Status and data always count as present, even when false or empty. The link is present when a
// handle is stored, resolved or not, so asking never triggers resolution.
bool FilterResult::Impl::hasPropertyValue(Property const& property,
                                          ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterResult_status))
        return true;
    if (is(property, p.prop_FilterResult_data))
        return true;
    if (is(property, p.prop_FilterResult_specification))
        return hasSpecification();
    return ModelElement::Impl::hasPropertyValue(property, tag);
}

Value FilterResult::Impl::getPropertyValue(Property const& property,
                                           ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterResult_status)) {
        return detail::attributeValue(property, m_status);
    }
    if (is(property, p.prop_FilterResult_data)) {
        return detail::attributeValue(property, m_data);
    }
    if (is(property, p.prop_FilterResult_specification)) {
        // The field itself when proxies stay as they are: a conditional would copy it.
        if (tag.forbidsProxyResolution())
            return detail::linkValue(property, m_specification);
        // Here the getter resolves a stored proxy first, so the caller sees the element it stands
        // for where that can be found.
        return detail::linkValue(property, getSpecification());
    }
    return ModelElement::Impl::getPropertyValue(property, tag);
}

// Each property goes through its public setter, so reflective writes also refuse proxies, skip
// equal values and announce the change.
void FilterResult::Impl::setPropertyValue(Property const& property, Value const& value,
                                          ReflectionPrivateTag const& tag) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterResult_status)) {
        setStatus(detail::toBoolean(value));
        return;
    }
    if (is(property, p.prop_FilterResult_data)) {
        setData(detail::toString(value));
        return;
    }
    if (is(property, p.prop_FilterResult_specification)) {
        // Converted before the field is touched: if the conversion throws, the stored link is
        // still there.
        FilterSpecification const specification = detail::toElement<FilterSpecification>(value);
        // Without resolution, a stored proxy would be resolved by the setter's comparison: drop
        // it quietly first when a real element replaces it.
        if (tag.forbidsProxyResolution() && specification && !specification->isProxy() &&
            m_specification && m_specification->isProxy()) {
            // With the proxy gone, the setter compares an empty link with the new element, finds
            // them different and stores the element. If the new value is empty or itself a proxy,
            // this step is skipped and the setter compares against the stored link as usual.
            m_specification.reset();
        }
        setSpecification(specification);
        return;
    }
    ModelElement::Impl::setPropertyValue(property, value, tag);
}

// Translates the index constants that the set mask and the change storage also use back into
// properties. An index that isn't one of these three goes to the base class.
Property FilterResult::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case STATUS_INDEX:
            return p.prop_FilterResult_status;
        case DATA_INDEX:
            return p.prop_FilterResult_data;
        case SPECIFICATION_INDEX:
            return p.prop_FilterResult_specification;
        default:
            return ModelElement::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
