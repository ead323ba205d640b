// Getter and setter adapters over plain accessor functions, and the value traits that convert
// property values (what each converts, and how a library uses them: impl/PropertyImpl.hpp).
#pragma once

#include "nexo/Allocation.hpp"
#include "nexo/factory/impl/HandleConversion.hpp"
#include "nexo/factory/impl/ValidateSelfPointer.hpp"

#include <cstdint>
#include <string>
#include <type_traits>

struct kxArray;

namespace nexo::factory::impl {

// Declared but not defined, so an adapter whose value type has no specialization and no traits
// argument fails to compile at toHost or fromHost.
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
    // The cast only fits the accessor's parameter type: the array stays the caller's, so a setter
    // must copy what it wants to change or keep.
    static kxArray* fromHost(kxArray const* value) noexcept { return const_cast<kxArray*>(value); }
};

/// The traits' type string, or "any" for traits without one.
template <class Traits, class = void>
struct TraitsTypeString {
    static char const* get() noexcept { return "any"; }
};
// Chosen when Traits::typeString() is a valid expression, since void_t then gives the void that
// the second parameter defaults to. ValueTraits<bool> answers "logical scalar" here; traits with
// only toHost and fromHost take the primary template and answer "any".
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

// decay_t drops reference and const before the traits are chosen: a getter returning
// std::u16string const& uses ValueTraits<std::u16string>.
template <class X, class T, class Traits = ValueTraits<std::decay_t<T>>>
class GetterAdapter : public PropertyGetter {
public:
    using Function = T (*)(X*);

    // Only the pointer is kept, so typeString must outlive the adapter; a string literal does.
    explicit GetterAdapter(Function function, char const* typeString = defaultTypeString<Traits>())
        : m_function(function), m_typeString(typeString) {}

    char const* getTypeString() const override { return m_typeString; }
    kxArray* get(kxArray const* self, internal::Interned owner) const override {
        // The handle holds its own reference until the converted value is returned, so an accessor
        // may return a reference into the element. A receiver with no elements gives an empty
        // handle, and validateSelfPointer raises before the accessor runs.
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
        // The receiver is checked before the value is converted, so with both unusable the
        // receiver's error is the one raised.
        validateSelfPointer(handle);
        // For T const& the converted value is a temporary that ends with this statement, so the
        // accessor must copy what it keeps.
        m_function(&handle, Traits::fromHost(value));
    }

private:
    Function m_function;
    char const* m_typeString;
};

}  // namespace nexo::factory::impl
