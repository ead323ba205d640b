// VantorFilterManager: change tracking, the old values a transaction saved and their
// restoration.
#include "vantor/filter/VantorFilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

using detail::is;
using okf::zero::Value;
using okf::zero::meta::Property;
using BaseStorage = okf::zero::ModelElement::Impl::Storage;

// The change record is created with this element's identity, model and metaclass, and sized by
// this class's PROPERTY_COUNT.
std::unique_ptr<okf::zero::ModelElement::Impl::Changes> VantorFilterManager::Impl::createChanges()
    const {
    return std::make_unique<Changes>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT);
}

// Must build this class's Storage and not FilterManager's, because the functions below cast to it
// in order to reach m_modelName.
std::unique_ptr<BaseStorage> VantorFilterManager::Impl::createStorage() const {
    return std::make_unique<Storage>(identifier(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

// Copies the name as it stands at the time of the call, so it has to run before setModelName
// assigns the new one. Inherited indices are saved by FilterManager into the same storage object.
void VantorFilterManager::Impl::copyValue(BaseStorage* storage, unsigned index) const {
    auto* own = static_cast<Storage*>(storage);
    switch (index) {
        case MODEL_NAME_INDEX:
            own->m_modelName = m_modelName;
            return;
        default:
            FilterManager::Impl::copyValue(storage, index);
    }
}

void VantorFilterManager::Impl::copyStateFromStorage(BaseStorage* storage) {
    // A counted handle on the model for the whole restore: writing the saved values back
    // releases what the fields held, and the model must outlive whatever that release frees.
    okf::zero::Model const keepModel = getModel();
    auto* own = static_cast<Storage*>(storage);
    // Without this test, an element whose name was not changed would have it replaced by the empty
    // string that the Storage constructor put in place.
    if (own->isChanged(MODEL_NAME_INDEX))
        m_modelName = own->m_modelName;
    // FilterManager then restores the inherited state, still under the model handle held above.
    FilterManager::Impl::copyStateFromStorage(storage);
}

// ---- storage ----

VantorFilterManager::Impl::Storage::Storage(boost::uuids::uuid const& id,
                                            okf::zero::Model const& model,
                                            okf::zero::meta::Class const& metaClass, unsigned count)
    : FilterManager::Impl::Storage(id, model, metaClass, count), m_modelName() {
}

VantorFilterManager::Impl::Storage::~Storage() = default;

// Clears the flag when the live name equals the saved one again, for example after "Plant" became
// "Motor" and then "Plant". The element has to be a VantorFilterManager::Impl, as the cast does
// not check it. The base then does the same job for the inherited part.
void VantorFilterManager::Impl::Storage::revertUnchanged(okf::zero::ModelElement::Impl* element) {
    auto const* manager = static_cast<VantorFilterManager::Impl const*>(element);
    // An unflagged name is left out of the comparison, since the saved field then holds no old
    // value.
    if (isChanged(MODEL_NAME_INDEX) && manager->m_modelName == m_modelName)
        clearChanged(MODEL_NAME_INDEX);
    FilterManager::Impl::Storage::revertUnchanged(element);
}

// The old name is given out only while its flag is set, so once revertUnchanged has cleared the
// flag, the request falls through to FilterManager's storage like any other property.
Value VantorFilterManager::Impl::Storage::getOldValue(Property const& property,
                                                      ReflectionPrivateTag const& tag) const {
    MetaPackageVantor_filter const& p = detail::package();
    if (is(property, p.prop_VantorFilterManager_modelName) && isChanged(MODEL_NAME_INDEX)) {
        return detail::attributeValue(property, m_modelName);
    }
    return FilterManager::Impl::Storage::getOldValue(property, tag);
}

}  // namespace vantor::filter
