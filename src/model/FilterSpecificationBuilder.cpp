// FilterSpecification: staging in builders, creation of the staged filtered item and metadata,
// createIntoFilteredItem and createIntoMetadata.
#include "FilterSpecificationBuilderBase.hpp"

#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::ModelElement;
using okf::zero::Value;
using okf::zero::meta::Property;

// ---- staging ----

FilterSpecification::Impl::BuilderImpl::BuilderImpl(ModelElement::Builder& builder) noexcept
    : m_builder(builder), m_mode(FilterMode::Justify), m_filteredItem(), m_metadata() {
}

FilterSpecification::Impl::BuilderImpl::~BuilderImpl() = default;

// Stores the value without marking it as set. The caller has to set bit 3 of the set mask, or
// getMode ignores what was stored.
void FilterSpecification::Impl::BuilderImpl::doSetMode(FilterMode const& mode) {
    m_mode = mode;
}

// Takes ownership of the child builder; one staged earlier is destroyed by the assignment.
void FilterSpecification::Impl::BuilderImpl::doSetFilteredItem(
    std::unique_ptr<ModelElement::Builder> child) {
    m_filteredItem = std::move(child);
}

void FilterSpecification::Impl::BuilderImpl::doSetMetadata(
    std::unique_ptr<ModelElement::Builder> child) {
    m_metadata = std::move(child);
}

FilterMode FilterSpecification::Impl::BuilderImpl::getMode() const {
    return m_builder.getSetMask().test(MODE_INDEX) ? m_mode : FilterMode::Justify;
}

// More than a getter: it creates the element from the staged builder. The builder stays staged
// afterwards, so cascadeCreation calls this once and hands the result straight to the setter.
IFilter FilterSpecification::Impl::BuilderImpl::getFilteredItem() const {
    if (!m_filteredItem)
        return IFilter();
    return detail::typed<IFilter>(detail::createChild(m_builder, *m_filteredItem));
}

Metadata FilterSpecification::Impl::BuilderImpl::getMetadata() const {
    if (!m_metadata)
        return Metadata();
    return detail::typed<Metadata>(detail::createChild(m_builder, *m_metadata));
}

int FilterSpecification::Impl::BuilderImpl::doSetOrAdd(Property const& property,
                                                       Value const& value) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_mode)) {
        doSetMode(detail::toFilterMode(value));
        return MODE_INDEX;
    }
    return -1;
}

int FilterSpecification::Impl::BuilderImpl::doSetOrAdd(
    Property const& property, std::unique_ptr<ModelElement::Builder>& child) {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterSpecification_filteredItem) &&
        detail::conforms(child, property)) {
        doSetFilteredItem(std::move(child));
        return FILTERED_ITEM_INDEX;
    }
    if (is(property, p.prop_FilterSpecification_metadata) && detail::conforms(child, property)) {
        doSetMetadata(std::move(child));
        return METADATA_INDEX;
    }
    return -1;
}

FilterSpecification::Builder::Builder() = default;

FilterSpecification::Builder::Builder(okf::zero::Model const& model) : BuilderBase(model) {
}

// The template's member definitions live in an internal header, so they are instantiated here for
// the plain builder.
template class FilterSpecification::Impl::BuilderBase<FilterSpecification::Builder>;

// ---- element side ----

void FilterSpecification::Impl::cascadeCreation(BuilderImpl& builder) {
    // The filtered item always comes before the metadata.
    boost::dynamic_bitset<> const& mask = builder.getBuilderPart().getSetMask();
    if (mask.test(FILTERED_ITEM_INDEX))
        setFilteredItem(builder.getFilteredItem());
    if (mask.test(METADATA_INDEX))
        setMetadata(builder.getMetadata());
}

IFilter FilterSpecification::Impl::createIntoFilteredItem(IFilter::BuilderWrapper wrapper,
                                                          boost::uuids::uuid const& id) {
    // Creation and linking share one transaction, and commit is reached only after both succeed.
    okf::zero::Transaction transaction;
    IFilter const item =
        detail::typed<IFilter>(detail::createInto(*this, wrapper.getBuilder(), id, transaction));
    // Going through the setter gives the new item its container and records the change on this
    // specification.
    setFilteredItem(item);
    transaction.commit();
    return item;
}

// Works as createIntoFilteredItem does, but links through setMetadata, so metadata already present
// is released from this container first.
Metadata FilterSpecification::Impl::createIntoMetadata(Metadata::BuilderWrapper wrapper,
                                                       boost::uuids::uuid const& id) {
    okf::zero::Transaction transaction;
    Metadata const metadata =
        detail::typed<Metadata>(detail::createInto(*this, wrapper.getBuilder(), id, transaction));
    setMetadata(metadata);
    transaction.commit();
    return metadata;
}

}  // namespace vantor::filter
