// FilterManager: reflective access by metamodel property and by property index.
#include "vantor/filter/FilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// The file name always counts as present, even when it is empty. The list counts only if
// hasFilters says so, and any property not named here is left to the base class.
bool FilterManager::Impl::hasPropertyValue(Property const& property,
                                           ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_fileName))
        return true;
    if (is(property, p.prop_FilterManager_filters))
        return hasFilters();
    return ModelElement::Impl::hasPropertyValue(property, tag);
}

Value FilterManager::Impl::getPropertyValue(Property const& property,
                                            ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_fileName)) {
        return detail::attributeValue(property, m_fileName);
    }
    if (is(property, p.prop_FilterManager_filters)) {
        // Proxies are resolved inside the manager's own list before it is wrapped. A caller whose
        // tag forbids resolution gets the entries as they are stored.
        if (!tag.forbidsProxyResolution())
            m_filters->resolveAllProxies();
        // The value is built from a plain pointer to the live list; m_filters keeps ownership.
        return Value(okf::zero::ValueMeta(property), m_filters.get());
    }
    return ModelElement::Impl::getPropertyValue(property, tag);
}

void FilterManager::Impl::setPropertyValue(Property const& property, Value const& value,
                                           ReflectionPrivateTag const& tag) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterManager_fileName)) {
        // Goes through the setter instead of assigning m_fileName, so a reflective write takes the
        // same path as a direct one.
        setFileName(detail::toString(value));
        return;
    }
    // `filters` is the framework's: it replaces the list through its announcing operations.
    ModelElement::Impl::setPropertyValue(property, value, tag);
}

// These are the same index constants that copyValue and copyStateFromStorage switch on, so the
// mapping here has to agree with theirs.
Property FilterManager::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case FILE_NAME_INDEX:
            return p.prop_FilterManager_fileName;
        case FILTERS_INDEX:
            return p.prop_FilterManager_filters;
        default:
            return ModelElement::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
