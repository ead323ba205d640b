// FilterManager: the hooks the framework calls to invalidate, destroy and link elements.
//
// Destruction order: the framework announces the containments and leaves the container
// (notifyDestroying, aboutToDestroy), then doDestroy destroys every specification of `filters`,
// in list order and each with its own children, before the base destroys the manager itself.
#include "vantor/filter/FilterManagerImpl.hpp"

#include <vector>

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ElementImpl;
using okf::zero::ModelElement;
using okf::zero::meta::Property;

void FilterManager::Impl::invalidate() {
    if (ElementImpl::m_callback)
        ElementImpl::m_callback(this, m_filters.get());
    ModelElement::Impl::invalidate();
}

void FilterManager::Impl::doDestroy(bool notify, bool disassociate) {
    {
        // A copy, since each specification leaves the list as it dies. It is released before
        // the manager itself dies, so the base finds no reference of ours on the children.
        std::vector<ModelElement> const specifications = m_filters->basicElements();
        for (ModelElement const& specification : specifications) {
            if (!specification->isProxy())
                specification->destroyRecursively(notify, false, disassociate);
        }
        m_filters->_basicClear();
    }
    ModelElement::Impl::doDestroy(notify, disassociate);
}

void FilterManager::Impl::inverseAdd(ModelElement const& element, Property const& property) {
    if (is(property, detail::package().prop_FilterManager_filters)) {
        notifyModifying(FILTERS_INDEX);
        m_filters->_basicAdd(element);
        return;
    }
    ModelElement::Impl::inverseAdd(element, property);
}

void FilterManager::Impl::inverseRemove(ModelElement const& element, Property const& property) {
    if (is(property, detail::package().prop_FilterManager_filters)) {
        m_filters->_basicRemove(element);
        return;
    }
    ModelElement::Impl::inverseRemove(element, property);
}

void FilterManager::Impl::disassociateIncoming() {
}

void FilterManager::Impl::convertReferencesToProxies(bool, boost::optional<okf::zero::ProxyId>&) {
}

void FilterManager::Impl::basicDisassociateAll() {
    m_filters->_basicClear();
}

}  // namespace vantor::filter
