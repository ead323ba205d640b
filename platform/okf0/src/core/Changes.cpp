// Change records and the framework's base of old-value storages.
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

// Holds what an open transaction remembers of a changed element: identity, model, class and,
// flagged by bit 0, the container it had. The old container is saved first; a later comparison
// with the present one clears the bit when both agree.
ModelElement::Impl::Changes::Changes(boost::uuids::uuid const& id, Model const& model,
                                     meta::Class const& metaClass, unsigned count)
    : m_id(id), m_model(model), m_metaClass(&metaClass), m_count(count) {
}

ModelElement::Impl::Changes::~Changes() = default;

ModelElement::Impl::Storage::Storage(boost::uuids::uuid const& id, Model const& model,
                                     meta::Class const& metaClass, unsigned count)
    : Changes(id, model, metaClass, count) {
}

ModelElement::Impl::Storage::~Storage() = default;

void ModelElement::Impl::Storage::setOldContainer(ModelElement::Impl* container,
                                                  meta::Property const* property) {
    // The two handles keep the old container and property in memory for as long as this storage
    // lives, which the raw pointers set next rely on.
    m_oldContainerHold = ModelElement(container);
    m_oldPropertyHold = ModelElement(property ? property->get() : nullptr);
    m_oldContainer = container;
    m_oldProperty = property ? &(*property)->self() : nullptr;
    setChanged(0);
}

void ModelElement::Impl::Storage::revertUnchanged(ModelElement::Impl* element) {
    if (!hasOldContainer() || !element)
        return;
    meta::Property const& now = element->getContainingProperty();
    meta::Property::Impl const* oldImpl = m_oldProperty ? m_oldProperty->get() : nullptr;
    // Both must match: an element moved from A to B and back loses the bit, but one that returned
    // to A under another property keeps it.
    if (element->getContainer() == m_oldContainer && now.get() == oldImpl)
        clearChanged(0);
}

Value ModelElement::Impl::Storage::getOldValue(meta::Property const&,
                                               ReflectionPrivateTag const&) const {
    // The base stores no property values, so it answers an empty one whatever is asked.
    return Value();
}

}  // namespace okf::zero
