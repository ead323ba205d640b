// A scripting property served by a metamodel property and its marshaler, without accessor
// functions of the library's own (a Metadata's "timeStamp").
//
// Made with a name, a description, flags and the metamodel property (one reference held until the
// property object is destroyed); the marshaler of the property's type is looked up when it is
// made (`MetaMarshalerRegistry`, "NoSuchType" when there is none). Ownership and allocation as
// for every property object (nexo/factory/NexoProperty.hpp): the class object that
// `addProperty` is given owns it.
// - Declared type: the marshaler's type name for a single-valued property;
//   "NexoFactoryString vector" for a many-valued one.
// - Read: the receiver is asked for its `okf::zero::ModelElement` (interface query by that
//   class's name), which must be alive (else the object system's `validateSelfPointer` error);
//   the value is read reflectively (`getPropertyValue`) and converted by the marshaler (a
//   many-valued property: a 1-by-N string array of the entries' texts).
// - Write (only for a property that is neither read-only nor derived, and single-valued): the
//   receiver as for a read; the host value is converted by the marshaler first (its error
//   leaves the element unchanged), then stored with `setPropertyValue` inside one transaction of
//   the element's model, committed afterwards.
#pragma once

#include <string>

#include "nexo/factory/NexoProperty.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::ki {

class ValueMarshaler;

class PrimitiveProperty : public nexo::factory::NexoProperty {
public:
    PrimitiveProperty(char const* name, char const* description, int flags,
                      meta::Property const& property);
    ~PrimitiveProperty() override;

    char const* getTypeString() const override;
    kxArray* get(kxArray const* self) const override;
    bool isSettable() const override;
    void set(kxArray const* self, kxArray const* value) const override;

    meta::Property const& getProperty() const noexcept { return m_property; }
    ValueMarshaler const& getMarshaler() const noexcept { return *m_marshaler; }

private:
    meta::Property m_property;
    ValueMarshaler const* m_marshaler;
};

}  // namespace okf::zero::ki
