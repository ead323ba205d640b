// Reading a term's property from the elements a query scans.
#include "okf/zero/query/Query.hpp"

namespace okf::zero::query::detail {

namespace {

// A null property, or an owner that is not a class, gives a null class, which makes read skip its
// class test.
meta::Class owningClassOf(meta::Property const& property) {
    if (!property.get())
        return meta::Class();
    meta::StructuredType owner = property->getOwningType();
    return meta::Class(dynamic_cast<meta::Class::Impl*>(owner.get()));
}

}  // namespace

PropertyReader::PropertyReader(meta::Property property)
    : m_property(std::move(property)), m_owner(owningClassOf(m_property)) {
}

// An empty optional means the element's class lacks the property, which callers can tell apart
// from a property that is present but holds an empty value.
boost::optional<Value> PropertyReader::read(ModelElement::Impl const& element) const {
    if (m_owner.get()) {
        meta::Class::Impl const* cls = element.getMetaClass().get();
        if (!cls || !cls->isSubclassOf(m_owner.get()))
            return boost::none;
    }
    return element.getPropertyValue(m_property,
                                    ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
}

}  // namespace okf::zero::query::detail
