// VantorFilterSpecification: reflective access by metamodel property and by property index.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;

// Answers for `checks` from the list itself and passes every other property on to the base class,
// together with the access tag.
bool VantorFilterSpecification::Impl::hasPropertyValue(Property const& property,
                                                       ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterSpecification_checks))
        return hasChecks();
    return FilterSpecification::Impl::hasPropertyValue(property, tag);
}

Value VantorFilterSpecification::Impl::getPropertyValue(Property const& property,
                                                        ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterSpecification_checks)) {
        // Passes the address of the element's current list; `Storage::getOldValue` does the same
        // with the saved list, so both describe `checks` in the same form.
        return Value(okf::zero::ValueMeta(property), &m_checks);
    }
    return FilterSpecification::Impl::getPropertyValue(property, tag);
}

void VantorFilterSpecification::Impl::setPropertyValue(Property const& property, Value const& value,
                                                       ReflectionPrivateTag const& tag) {
    // `checks` is the framework's: it replaces the list through its announcing operations.
    FilterSpecification::Impl::setPropertyValue(property, value, tag);
}

// Maps an index back to its property. CHECKS_INDEX is also the bit in the builder's mask and the
// key in the storage's change tracking, so all three must keep using the same constant. An index
// that is not handled here goes to the base class.
Property VantorFilterSpecification::Impl::getPropertyByIndex(std::uint64_t index) const {
    MetaPackageVantor_filter const& p = detail::package();
    switch (index) {
        case CHECKS_INDEX:
            return p.prop_VantorFilterSpecification_checks;
        default:
            return FilterSpecification::Impl::getPropertyByIndex(index);
    }
}

}  // namespace vantor::filter
