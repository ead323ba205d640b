// The property object with getter and setter adapters over plain accessor functions.
//
// A library writes, per property, a getter `T get(X* self)` and, unless read-only, a setter
// `void set(X* self, T value)` (T by value or `T const&`), over a handle type X (requirements in
// impl/HandleConversion.hpp), and makes
//   new PropertyImpl("name", "", 0, new GetterAdapter<X, T>(&get), new SetterAdapter<X, T>(&set))
// (null setter: read-only). The property object owns its adapters (allocated like method
// objects, released with `ylFree`); the class object's `addProperty` owns the property.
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

#include "nexo/factory/NexoProperty.hpp"
#include "nexo/factory/impl/HandleConversion.hpp"
#include "nexo/factory/impl/ValidateSelfPointer.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace nexo::factory::impl {

template <class T>
struct ValueTraits;

template <>
struct ValueTraits<std::u16string> {
    static char const* typeString() noexcept { return "NexoFactoryString scalar"; }
    static kxArray* toHost(std::u16string const& value);
    static std::u16string fromHost(kxArray const* value);
};
template <>
struct ValueTraits<bool> {
    static char const* typeString() noexcept { return "logical scalar"; }
    static kxArray* toHost(bool value);
    static bool fromHost(kxArray const* value);
};
template <>
struct ValueTraits<std::uint8_t> {
    static char const* typeString() noexcept { return "uint8 scalar"; }
    static kxArray* toHost(std::uint8_t value);
    static std::uint8_t fromHost(kxArray const* value);
};
template <>
struct ValueTraits<std::uint16_t> {
    static char const* typeString() noexcept { return "uint16 scalar"; }
    static kxArray* toHost(std::uint16_t value);
    static std::uint16_t fromHost(kxArray const* value);
};
template <>
struct ValueTraits<kxArray*> {
    static char const* typeString() noexcept { return "any"; }
    static kxArray* toHost(kxArray* value) noexcept { return value; }
    static kxArray* fromHost(kxArray const* value) noexcept { return const_cast<kxArray*>(value); }
};

/// The traits' type string, or "any" for traits without one.
template <class Traits, class = void>
struct TraitsTypeString {
    static char const* get() noexcept { return "any"; }
};
template <class Traits>
struct TraitsTypeString<Traits, std::void_t<decltype(Traits::typeString())>> {
    static char const* get() noexcept { return Traits::typeString(); }
};
template <class Traits>
char const* defaultTypeString() noexcept {
    return TraitsTypeString<Traits>::get();
}

/// Base of getter adapters.
class PropertyGetter : public ZeroedAllocation {
public:
    virtual ~PropertyGetter() = default;
    virtual char const* getTypeString() const = 0;
    /// The value for the receiver value `self`, converted by the class `owner`'s interface query.
    virtual kxArray* get(kxArray const* self, internal::Interned owner) const = 0;
};

/// Base of setter adapters.
class PropertySetter : public ZeroedAllocation {
public:
    virtual ~PropertySetter() = default;
    virtual char const* getTypeString() const = 0;
    virtual void set(kxArray const* self, internal::Interned owner, kxArray const* value) const = 0;
};

template <class X, class T, class Traits = ValueTraits<std::decay_t<T>>>
class GetterAdapter : public PropertyGetter {
public:
    using Function = T (*)(X*);

    explicit GetterAdapter(Function function, char const* typeString = defaultTypeString<Traits>())
        : m_function(function), m_typeString(typeString) {}

    char const* getTypeString() const override { return m_typeString; }
    kxArray* get(kxArray const* self, internal::Interned owner) const override {
        X handle = handleFromValue<X>(self, owner);
        validateSelfPointer(handle);
        return Traits::toHost(m_function(&handle));
    }

private:
    Function m_function;
    char const* m_typeString;
};

template <class X, class T, class Traits = ValueTraits<std::decay_t<T>>>
class SetterAdapter : public PropertySetter {
public:
    using Function = void (*)(X*, T);

    explicit SetterAdapter(Function function, char const* typeString = defaultTypeString<Traits>())
        : m_function(function), m_typeString(typeString) {}

    char const* getTypeString() const override { return m_typeString; }
    void set(kxArray const* self, internal::Interned owner, kxArray const* value) const override {
        X handle = handleFromValue<X>(self, owner);
        validateSelfPointer(handle);
        m_function(&handle, Traits::fromHost(value));
    }

private:
    Function m_function;
    char const* m_typeString;
};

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
    PropertyGetter* m_getter = nullptr;
    PropertySetter* m_setter = nullptr;
};

}  // namespace nexo::factory::impl
