// A scripting property read and written through reflection and a marshaler.
#include "okf/zero/ki/PrimitiveProperty.hpp"

#include <memory>

#include "Support.hpp"
#include "kx/Kx.hpp"
#include "kx/Objects.hpp"
#include "nexo/factory/impl/ValidateSelfPointer.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"

namespace okf::zero::ki {

namespace {

using Tag = ModelElement::Impl::ReflectionPrivateTag;

// get and set both come through here before they dereference the element, because elementOf gives
// a null element for a value that holds no object.
ModelElement liveReceiver(kxArray const* self) {
    ModelElement element = elementOf(self);
    nexo::factory::impl::validateSelfPointer(element);
    return element;
}

}  // namespace

// The marshaler is looked up once, by the property's type, and kept as a plain pointer. The
// registry therefore has to keep that marshaler alive as long as this property exists.
PrimitiveProperty::PrimitiveProperty(char const* name, char const* description, int flags,
                                     meta::Property const& property)
    : nexo::factory::NexoProperty(name, description, flags),
      m_property(property),
      m_marshaler(
          &MetaMarshalerRegistry::getInstance()->getPropertyMarshaler(property->getType())) {
}

PrimitiveProperty::~PrimitiveProperty() = default;

char const* PrimitiveProperty::getTypeString() const {
    return m_property->isMany() ? "NexoFactoryString vector" : m_marshaler->getTypeName().c_str();
}

kxArray* PrimitiveProperty::get(kxArray const* self) const {
    ModelElement const element = liveReceiver(self);
    Value const value = element->getPropertyValue(m_property, Tag::PUBLIC_ACCESS);
    if (!m_property->isMany())
        return m_marshaler->toHost(value);
    // Many-valued properties bypass the marshaler: the entries are read as strings whatever the
    // element type, matching the type string given above.
    std::vector<std::u16string> const entries = value.strings();
    // Owned until release, so an exception while filling destroys the half-filled array.
    detail::OwnedArray array(kxCreateStringArray(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        kxSetStringElement(array.get(), i, entries[i].data(), entries[i].size());
    return array.release();
}

bool PrimitiveProperty::isSettable() const {
    // Many-valued properties can be read but not assigned through this class.
    return !m_property->isReadOnly() && !m_property->isDerived() && !m_property->isMany();
}

void PrimitiveProperty::set(kxArray const* self, kxArray const* value) const {
    // Tested before the receiver is looked at, so a property that cannot be set reports that even
    // on an invalid receiver.
    if (!isSettable())
        reportException(messages::CannotSetReadOnlyProperty(m_property->getQualifiedName()));
    ModelElement const element = liveReceiver(self);
    Value const converted = m_marshaler->toModel(value);  // a refused value stores nothing
    // Opened after the conversion, so a refused value never starts a transaction. The commit is
    // reached once the store has succeeded.
    Transaction tx = element->getModel()->beginTransaction(false);
    element->setPropertyValue(m_property, converted, Tag::PUBLIC_ACCESS);
    tx.commit();
}

}  // namespace okf::zero::ki
