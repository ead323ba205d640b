// FilterResult: change tracking, the old values a transaction saved and their restoration.
#include "vantor/filter/FilterResultImpl.hpp"

#include "ElementSupport.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

std::unique_ptr<okf::zero::ModelElement::Impl::Changes> FilterResult::Impl::createChanges() const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

// The concrete type matters: copyValue and copyStateFromStorage cast the storage they are given to
// this Storage without checking.
std::unique_ptr<BaseStorage> FilterResult::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

// Saves one field as it is at the moment of the call, so it must run before the new value is
// written. Indexes not handled here are saved by the base class.
void FilterResult::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case STATUS_INDEX:
            own->m_status = m_status;
            return;
        case DATA_INDEX:
            own->m_data = m_data;
            return;
        case SPECIFICATION_INDEX:
            // Copies the stored handle without resolving it, so a link that was a proxy is saved,
            // and later restored, as that proxy.
            own->m_specification = m_specification;
            return;
        default:
            ModelElement::Impl::copyValue(storage, index);
    }
}

void FilterResult::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    // Only fields marked as changed are written back. The others still hold the storage's
    // defaults, so without this test a status of true that was never changed would be restored as
    // false. The fields are assigned directly, not through the setters, so restoring announces no
    // new change.
    if (own->isChanged(STATUS_INDEX))
        m_status = own->m_status;
    if (own->isChanged(DATA_INDEX))
        m_data = own->m_data;
    if (own->isChanged(SPECIFICATION_INDEX))
        m_specification = own->m_specification;
    ModelElement::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

FilterResult::Impl::Storage::Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
                                     okf::zero::meta::Class const& metaClass, unsigned count)
    : BaseStorage(id, model, metaClass, count), m_status(false), m_data(), m_specification() {
}

FilterResult::Impl::Storage::~Storage() = default;

// Removes the mark from fields whose live value is back to the saved one. If status went from
// false to true and back to false, saved and live values are both false and the change is no
// longer reported.
void FilterResult::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* result = static_cast<FilterResult::Impl const*>(element);
    if (isChanged(STATUS_INDEX) && result->m_status == m_status)
        clearChanged(STATUS_INDEX);
    if (isChanged(DATA_INDEX) && result->m_data == m_data)
        clearChanged(DATA_INDEX);
    // Links are compared by identity and nothing is resolved, so a saved proxy and a different
    // element object now in its place still count as a change.
    if (isChanged(SPECIFICATION_INDEX) && result->m_specification.get() == m_specification.get())
        clearChanged(SPECIFICATION_INDEX);
    BaseStorage::revertUnchanged(element);
}

// Answers from the saved fields only while their mark is set; an unmarked field may hold just a
// default, so the question goes to the base class. After revertUnchanged has cleared a mark, that
// property takes the base path too.
Value FilterResult::Impl::Storage::getOldValue(Property const& property,
                                               ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_FilterResult_status) && isChanged(STATUS_INDEX)) {
        return detail::attributeValue(property, m_status);
    }
    if (is(property, p.prop_FilterResult_data) && isChanged(DATA_INDEX)) {
        return detail::attributeValue(property, m_data);
    }
    if (is(property, p.prop_FilterResult_specification) && isChanged(SPECIFICATION_INDEX)) {
        // The saved link is returned as it was stored; the tag isn't consulted, and a proxy isn't
        // resolved here.
        return detail::linkValue(property, m_specification);
    }
    return BaseStorage::getOldValue(property, tag);
}

}  // namespace vantor::filter
