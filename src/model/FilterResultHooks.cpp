// FilterResult: the hooks the framework calls to link, unlink and convert the reference to the
// specification. The result contains nothing, so its destruction is the framework's; on the way
// the framework calls disassociateIncoming, which clears the reference through the setter.
#include "vantor/filter/FilterResultImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::meta::Property;

void FilterResult::Impl::inverseAdd(ModelElement const& element, Property const& property) {
    if (is(property, detail::package().prop_FilterResult_specification)) {
        // Converted before the announcement: one of the wrong class records no change.
        FilterSpecification const specification = detail::typed<FilterSpecification>(element);
        notifyModifying(SPECIFICATION_INDEX);
        basicSetSpecification(specification);
        return;
    }
    ModelElement::Impl::inverseAdd(element, property);
}

void FilterResult::Impl::inverseRemove(ModelElement const& element, Property const& property) {
    if (is(property, detail::package().prop_FilterResult_specification)) {
        notifyModifying(SPECIFICATION_INDEX);
        basicSetSpecification(FilterSpecification());
        return;
    }
    ModelElement::Impl::inverseRemove(element, property);
}

bool FilterResult::Impl::inverseContainsProxyTo(ModelElement const& element,
                                                Property const& property) const {
    if (!is(property, detail::package().prop_FilterResult_specification)) {
        return ModelElement::Impl::inverseContainsProxyTo(element, property);
    }
    if (m_specification.get() == element.get())
        return true;
    if (!m_specification || !m_specification->isProxy())
        return false;
    okf::zero::Model const model = getModel();
    if (!model)
        return false;
    if (model->peekResolveProxy(this, m_specification) != element)
        return false;
    m_specification = detail::typed<FilterSpecification>(element);
    return true;
}

void FilterResult::Impl::disassociateIncoming() {
    setSpecification(FilterSpecification());
}

void FilterResult::Impl::convertReferencesToProxies(bool, boost::optional<okf::zero::ProxyId>&) {
    m_specification.reset();
}

void FilterResult::Impl::basicDisassociateAll() {
    basicSetSpecification(FilterSpecification());
}

}  // namespace vantor::filter
