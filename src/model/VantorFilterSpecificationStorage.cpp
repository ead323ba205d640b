// VantorFilterSpecification: change tracking, the old values a transaction saved and their
// restoration.
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::PrimitiveSequence;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

std::unique_ptr<okf::zero::ModelElement::Impl::Changes>
VantorFilterSpecification::Impl::createChanges() const {
    // Sized by PROPERTY_COUNT, one less than the storage below.
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

std::unique_ptr<BaseStorage> VantorFilterSpecification::Impl::createStorage() const {
    // The extra slot is there because indexes start at 1: a flag addressed by index 4 needs five
    // slots, 0 to 4.
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

void VantorFilterSpecification::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case CHECKS_INDEX:
            // An empty list saves nothing: "no saved list" stands for the empty one.
            if (m_checks.empty())
                return;
            own->m_checks = std::make_unique<PrimitiveSequence<std::u16string>>(
                detail::package().prop_VantorFilterSpecification_checks);
            own->m_checks->copyValues(m_checks);
            return;
        default:
            FilterSpecification::Impl::copyValue(storage, index);
    }
}

void VantorFilterSpecification::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    if (own->isChanged(CHECKS_INDEX)) {
        m_checks._basicClear();
        if (own->m_checks)
            m_checks.copyValues(*own->m_checks);
    }
    FilterSpecification::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

VantorFilterSpecification::Impl::Storage::Storage(boost::uuids::uuid const& id,
                                                  okf::zero::Model const& model,
                                                  okf::zero::meta::Class const& metaClass,
                                                  unsigned count)
    : FilterSpecification::Impl::Storage(id, model, metaClass, count), m_checks() {
}

VantorFilterSpecification::Impl::Storage::~Storage() = default;

void VantorFilterSpecification::Impl::Storage::revertUnchanged(
    okf::zero::ModelElement::Impl* element) {
    // Only an empty list that stayed empty counts as unchanged; comparing check lists is not
    // worth it for the rare transaction that restores one.
    auto const* specification = static_cast<VantorFilterSpecification::Impl const*>(element);
    if (isChanged(CHECKS_INDEX) && !m_checks && specification->m_checks.empty())
        clearChanged(CHECKS_INDEX);
    FilterSpecification::Impl::Storage::revertUnchanged(element);
}

Value VantorFilterSpecification::Impl::Storage::getOldValue(Property const& property,
                                                            ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterSpecification_checks) && isChanged(CHECKS_INDEX)) {
        if (!m_checks)
            m_checks = std::make_unique<PrimitiveSequence<std::u16string>>(property);
        return Value(okf::zero::ValueMeta(property), m_checks.get());
    }
    return FilterSpecification::Impl::Storage::getOldValue(property, tag);
}

}  // namespace vantor::filter
