// FilterSpecification: the handle, the element's construction and destruction, accessors,
// setters, links and the derived properties.
#include "vantor/filter/FilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

// ---- handle ----

FilterSpecification::FilterSpecification(Impl* impl) noexcept : ModelElement(impl) {
}

// The downcast needs no check because the handle's constructor accepts an Impl pointer of this
// class; a null pointer stays null.
FilterSpecification::Impl* FilterSpecification::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

FilterSpecification FilterSpecification::create(okf::zero::Model const& model,
                                                boost::uuids::uuid const& id) {
    return detail::createElement<FilterSpecification>(model, id);
}

// Returns a reference, so the nil value is a function-local static that outlives the call.
boost::uuids::uuid const& FilterSpecification::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

FilterSpecification::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : ModelElement::Impl(model, id), m_mode(FilterMode::Justify), m_filteredItem(), m_metadata() {
}

// Takes over just the staged mode. The links start empty because cascadeCreation fills them later
// through the setters, which need a constructed element to act as container.
FilterSpecification::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : ModelElement::Impl(builder.getBuilderPart(), id),
      m_mode(builder.getMode()),
      m_filteredItem(),
      m_metadata() {
}

FilterSpecification::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& FilterSpecification::Impl::getMetaClass() const {
    return FilterSpecification::metaClass();
}

// The const_cast lets const methods hand out an ordinary handle to this element, through which it
// can be modified.
FilterSpecification FilterSpecification::Impl::This() const {
    return FilterSpecification(const_cast<Impl*>(this));
}

void FilterSpecification::Impl::setMode(FilterMode const& mode) {
    detail::refuseProxy(*this);
    if (m_mode == mode)
        return;
    detail::AnnouncedChange change(*this, MODE_INDEX);
    m_mode = mode;
    change.commit();
}

IFilter FilterSpecification::Impl::getFilteredItem() const {
    return detail::resolveLink(*this, m_filteredItem);
}

// Looks at the stored handle without resolving it, so an unresolved proxy counts as a filtered
// item.
bool FilterSpecification::Impl::hasFilteredItem() const noexcept {
    return static_cast<bool>(m_filteredItem);
}

void FilterSpecification::Impl::setFilteredItem(IFilter const& item) {
    detail::refuseProxy(*this);
    if (getFilteredItem().get() == item.get())
        return;
    checkCompatibleModel(item, detail::package().prop_FilterSpecification_filteredItem);
    detail::AnnouncedChange change(*this, FILTERED_ITEM_INDEX);
    if (m_filteredItem)
        m_filteredItem->_basicSetUncontained();
    basicSetFilteredItem(item);
    if (item)
        _setContainedByThis(item, detail::package().prop_FilterSpecification_filteredItem);
    change.commit();
}

// Writes the field and nothing else. Announcing the change and keeping the containment in step is
// left to the caller, as setFilteredItem and the inverse hooks do.
void FilterSpecification::Impl::basicSetFilteredItem(IFilter const& item) noexcept {
    m_filteredItem = item;
}

Metadata FilterSpecification::Impl::getMetadata() const {
    return detail::resolveLink(*this, m_metadata);
}

bool FilterSpecification::Impl::hasMetadata() const noexcept {
    return static_cast<bool>(m_metadata);
}

void FilterSpecification::Impl::setMetadata(Metadata const& metadata) {
    detail::refuseProxy(*this);
    if (getMetadata().get() == metadata.get())
        return;
    checkCompatibleModel(metadata, detail::package().prop_FilterSpecification_metadata);
    detail::AnnouncedChange change(*this, METADATA_INDEX);
    if (m_metadata)
        m_metadata->_basicSetUncontained();
    basicSetMetadata(metadata);
    if (metadata)
        _setContainedByThis(metadata, detail::package().prop_FilterSpecification_metadata);
    change.commit();
}

void FilterSpecification::Impl::basicSetMetadata(Metadata const& metadata) noexcept {
    m_metadata = metadata;
}

// ---- derived properties ----
// A specification without a filtered item (built generically, or whose item was taken away)
// answers as if its item were of no filter class: type 0, which selects none, and no identifier.

FilterType FilterSpecification::Impl::getType() const {
    IFilter const item = getFilteredItem();
    return item ? item->getType() : static_cast<FilterType>(0);
}

// Returns a copy of the identifier; detail::hasId makes the same choice between item and empty
// string without copying.
std::u16string FilterSpecification::Impl::getId() const {
    IFilter const item = getFilteredItem();
    return item ? item->getID() : std::u16string();
}

}  // namespace vantor::filter
