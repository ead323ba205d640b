// VantorFilterManager: the handle, the element's construction and destruction, accessors and
// setters.
#include "vantor/filter/VantorFilterManagerImpl.hpp"

#include "ElementSupport.hpp"

namespace vantor::filter {

// ---- handle ----

VantorFilterManager::VantorFilterManager(Impl* impl) noexcept : FilterManager(impl) {
}

// The downcast is unchecked and relies on the handle having been built around an Impl of this
// class. A null pointer stays null through the cast.
VantorFilterManager::Impl* VantorFilterManager::get() const noexcept {
    return static_cast<Impl*>(m_impl);
}

VantorFilterManager VantorFilterManager::create(okf::zero::Model const& model,
                                                boost::uuids::uuid const& id) {
    return detail::createElement<VantorFilterManager>(model, id);
}

// The value is a function-local static, so the returned reference stays valid after the call.
boost::uuids::uuid const& VantorFilterManager::Uuid() {
    static boost::uuids::uuid const nil{};
    return nil;
}

// ---- element ----

VantorFilterManager::Impl::Impl(okf::zero::Model const& model, boost::uuids::uuid const& id)
    : FilterManager::Impl(model, id), m_modelName() {
}

// The FilterManager part is built from the parent staging part, and the name is read through
// getModelName, so a name whose bit was not set starts out empty.
VantorFilterManager::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& id)
    : FilterManager::Impl(builder.getParent(), id), m_modelName(builder.getModelName()) {
}

VantorFilterManager::Impl::~Impl() {
    // A stray addRef or removeRef while the fields go must not free the element twice.
    markDeleting();
}

okf::zero::meta::Class const& VantorFilterManager::Impl::getMetaClass() const {
    return VantorFilterManager::metaClass();
}

// The handle's constructor wants a non-const Impl, hence the const_cast; a const element can thus
// give out a handle that allows changes.
VantorFilterManager VantorFilterManager::Impl::This() const {
    return VantorFilterManager(const_cast<Impl*>(this));
}

// A proxy is refused before anything is compared. Setting the name it already has returns early,
// so no change is announced for it.
void VantorFilterManager::Impl::setModelName(std::u16string const& modelName) {
    detail::refuseProxy(*this);
    if (m_modelName == modelName)
        return;
    // Opened while the field still holds the old name and committed only after the new one is in
    // place; swapping these steps would announce the change too late to see the old value.
    detail::AnnouncedChange change(*this, MODEL_NAME_INDEX);
    m_modelName = modelName;
    change.commit();
}

}  // namespace vantor::filter
