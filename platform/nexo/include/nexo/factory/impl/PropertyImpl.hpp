// The property object with getter and setter adapters over plain accessor functions.
//
// A library writes, per property, a getter `T get(X* self)` and, unless read-only, a setter
// `void set(X* self, T value)` (T by value or `T const&`), over a handle type X (requirements in
// impl/HandleConversion.hpp), and makes
//   std::unique_ptr<PropertyGetter> getter(new GetterAdapter<X, T>(&get));
//   std::unique_ptr<PropertySetter> setter(new SetterAdapter<X, T>(&set));
//   auto* property = new PropertyImpl("name", "", 0, getter.get(), setter.get());
//   getter.release();
//   setter.release();
// (null setter: read-only). The property object owns its adapters (allocated like method
// objects, released with `ylFree`) from the moment its constructor returns; until then they are
// the caller's, so that an allocation that fails on the way (the setter's, the property's) leaves
// nothing behind. The class object's `addProperty` owns the property.
//
// What the adapters do: convert the receiver (an interface query with the interned name of the
// class the property was added to, on object 0 of the receiver value; an empty handle when there
// is none), pass it to `validateSelfPointer`, then call the accessor and convert the value with
// `ValueTraits<T>` (or the traits given as third template argument):
//   std::u16string  "NexoFactoryString scalar"  new character array / `extractString`
//   bool            "logical scalar"            logical scalar / a logical or real numeric scalar
//   std::uint8_t    "uint8 scalar"              uint8 scalar / a real numeric scalar
//   std::uint16_t   "uint16 scalar"             uint16 scalar / a real numeric scalar
//   kxArray*        "any"                       passed as it is (getter: a new value the adapter
//                                               hands on; setter: the value, lent)
// Other value types (elements, collections, enumerations) take traits of the library's own: a
// class with `static kxArray* toHost(T const&)` and `static T fromHost(kxArray const*)`; the type
// string is then given to the adapter's constructor (for instance a class name).
#pragma once

#include <memory>

#include "nexo/factory/NexoProperty.hpp"
#include "nexo/factory/impl/PropertyAdapters.hpp"

namespace nexo::factory::impl {

/// The property object: name, description, flags, a getter adapter and a setter adapter or null
/// (read-only). Owns both adapters; a null getter makes the property unreadable ("any", `get`
/// raises "NoSuchProperty").
class PropertyImpl : public NexoProperty {
public:
    PropertyImpl(char const* name, char const* description, int flags, PropertyGetter* getter,
                 PropertySetter* setter);
    ~PropertyImpl() override;

    char const* getTypeString() const override;
    kxArray* get(kxArray const* self) const override;
    bool isSettable() const override { return m_setter != nullptr; }
    void set(kxArray const* self, kxArray const* value) const override;

private:
    std::unique_ptr<PropertyGetter> m_getter;
    std::unique_ptr<PropertySetter> m_setter;
};

}  // namespace nexo::factory::impl
