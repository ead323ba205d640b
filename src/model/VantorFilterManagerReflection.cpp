// VantorFilterManager: reflective access by metamodel property and by property index.
#include "vantor/filter/VantorFilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// True for modelName even when the name is empty, because the question is whether the property is
// known here. Inherited properties are answered by FilterManager.
bool VantorFilterManager::Impl::hasPropertyValue(Property const& property,
                                                 ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterManager_modelName))
        return true;
    return FilterManager::Impl::hasPropertyValue(property, tag);
}

// Reads the name straight from the field; whatever is not modelName goes up to FilterManager with
// the tag unchanged.
Value VantorFilterManager::Impl::getPropertyValue(Property const& property,
                                                  ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterManager_modelName)) {
        return detail::attributeValue(property, m_modelName);
    }
    return FilterManager::Impl::getPropertyValue(property, tag);
}

// Writes through setModelName, so the reflective path also refuses proxies, ignores an equal name
// and announces a real change. Assigning m_modelName here would bypass all three.
void VantorFilterManager::Impl::setPropertyValue(Property const& property, Value const& value,
                                                 ReflectionPrivateTag const& tag) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterManager_modelName)) {
        setModelName(detail::toString(value));
        return;
    }
    FilterManager::Impl::setPropertyValue(property, value, tag);
}

// Inverse of the index that the builder returns for a property: MODEL_NAME_INDEX leads back to
// modelName, and other indices are resolved by FilterManager.
Property VantorFilterManager::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case MODEL_NAME_INDEX:
            return p.prop_VantorFilterManager_modelName;
        default:
            return FilterManager::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
