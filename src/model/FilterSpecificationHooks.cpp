// FilterSpecification: the hooks the framework calls to destroy and link elements.
//
// Destruction order: the framework announces the containments and leaves the container
// (notifyDestroying, aboutToDestroy), then doDestroy destroys the filtered item and then the
// metadata, before the base destroys the specification itself.
#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::meta::Property;

void FilterSpecification::Impl::doDestroy(bool notify, bool disassociate) {
    if (m_filteredItem) {
        notifyModifying(FILTERED_ITEM_INDEX);
        m_filteredItem->destroyRecursively(notify, false, disassociate);
        basicSetFilteredItem(IFilter());
    }
    if (m_metadata) {
        notifyModifying(METADATA_INDEX);
        m_metadata->destroyRecursively(notify, false, disassociate);
        basicSetMetadata(Metadata());
    }
    ModelElement::Impl::doDestroy(notify, disassociate);
}

void FilterSpecification::Impl::inverseAdd(ModelElement const& element, Property const& property) {
    MetaPackageVantor_filter const& p = detail::package();
    // The element is converted before the announcement: one of the wrong class is refused
    // without a change being recorded.
    if (is(property, p.prop_FilterSpecification_filteredItem)) {
        IFilter const item = detail::typed<IFilter>(element);
        notifyModifying(FILTERED_ITEM_INDEX);
        basicSetFilteredItem(item);
        return;
    }
    if (is(property, p.prop_FilterSpecification_metadata)) {
        Metadata const metadata = detail::typed<Metadata>(element);
        notifyModifying(METADATA_INDEX);
        basicSetMetadata(metadata);
        return;
    }
    ModelElement::Impl::inverseAdd(element, property);
}

void FilterSpecification::Impl::inverseRemove(ModelElement const& element,
                                              Property const& property) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_filteredItem)) {
        notifyModifying(FILTERED_ITEM_INDEX);
        basicSetFilteredItem(IFilter());
        return;
    }
    if (is(property, p.prop_FilterSpecification_metadata)) {
        notifyModifying(METADATA_INDEX);
        basicSetMetadata(Metadata());
        return;
    }
    ModelElement::Impl::inverseRemove(element, property);
}

void FilterSpecification::Impl::disassociateIncoming() {
}

void FilterSpecification::Impl::convertReferencesToProxies(bool,
                                                           boost::optional<okf::zero::ProxyId>&) {
}

void FilterSpecification::Impl::basicDisassociateAll() {
    basicSetFilteredItem(IFilter());
    basicSetMetadata(Metadata());
}

}  // namespace vantor::filter
