// Change tracking of IFilter: the storage of the old identifier and the four operations the
// framework calls to save, report, drop and restore it.
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

namespace vantor::filter {

namespace {

// The highest property index (createChanges) and one more (createStorage, the builder's N).
constexpr unsigned CHANGES_COUNT = IFilter::Impl::ID_INDEX;
constexpr unsigned STORAGE_COUNT = IFilter::Impl::ID_INDEX + 1;

}  // namespace

IFilter::Impl::Storage::Storage(boost::uuids::uuid const& id, okf::zero::Model const& model,
                                okf::zero::meta::Class const& metaClass, unsigned count)
    : okf::zero::ModelElement::Impl::Storage(id, model, metaClass, count) {
}

IFilter::Impl::Storage::~Storage() = default;

// In a storage, m_id is the value saved before the change. A filter set from A to B and back to A
// in one transaction compares equal here, so its identifier stops counting as changed. The base
// class then handles the remaining properties.
void IFilter::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    if (isChanged(ID_INDEX) && static_cast<IFilter::Impl*>(element)->getID() == m_id) {
        clearChanged(ID_INDEX);
    }
    okf::zero::ModelElement::Impl::Storage::revertUnchanged(element);
}

okf::zero::Value IFilter::Impl::Storage::getOldValue(okf::zero::meta::Property const& property,
                                                     ReflectionPrivateTag const& tag) const {
    auto const& id = MetaPackageVantor_filter_base::getInstance()->getIFilter_id();
    // Without the changed mark m_id holds no saved value, so the question goes to the base class.
    if (property.get() == id.get() && isChanged(ID_INDEX)) {
        return okf::zero::Value(property->getType(), okf::zero::Value::Payload(m_id));
    }
    return okf::zero::ModelElement::Impl::Storage::getOldValue(property, tag);
}

std::unique_ptr<okf::zero::ModelElement::Impl::Changes> IFilter::Impl::createChanges() const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), CHANGES_COUNT);
}

std::unique_ptr<okf::zero::ModelElement::Impl::Storage> IFilter::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), STORAGE_COUNT);
}

// setID announces the change before it assigns, so m_id is still the old value when it is copied
// here. The cast relies on createStorage, which makes the derived Storage.
void IFilter::Impl::copyValue(okf::zero::ModelElement::Impl::Storage* storage,
                              unsigned index) const {
    if (index == ID_INDEX) {
        static_cast<Storage*>(storage)->m_id = m_id;
        return;
    }
    okf::zero::ModelElement::Impl::copyValue(storage, index);
}

void IFilter::Impl::copyStateFromStorage(okf::zero::ModelElement::Impl::Storage* storage) {
    okf::zero::Model model = getModel();  // held for the whole restore
    auto* own = static_cast<Storage*>(storage);
    // An unmarked storage has no saved identifier, and copying from it would overwrite the current
    // one.
    if (own->isChanged(ID_INDEX)) {
        m_id = own->m_id;
        // The kept target was looked up for the identifier just replaced, so the next question has
        // to resolve it again.
        m_target.clear();
    }
    okf::zero::ModelElement::Impl::copyStateFromStorage(storage);
}

}  // namespace vantor::filter
