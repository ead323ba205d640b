// Property objects over accessor functions, and how each kind of property value crosses.
//
// `accessorProperty<X, T, Traits, GET, SET>` makes the object system's property object with a
// getter adapter over GET and, unless SET is null (read-only), a setter adapter over SET. The
// adapters convert the receiver (interface query for the class the property belongs to) and
// refuse one without a live element through `validateSelfPointer`, a destroyed element included.
// The traits below give each value's declared type and conversions:
//   StringValue          texts, with their length (an embedded U+0000 survives)
//   LogicalValue         Booleans: a logical or real numeric scalar, non-zero is true
//   ElementValue<T>      elements, bound under their own class; a value written must be empty
//                        (clears the link) or hold an element of T: anything else raises the
//                        framework's "CannotCastIncompatibleTypes" and changes nothing
//   EnumerationValue<E>  enumeration objects of "vantor.filter.FilterType" / "...FilterMode";
//                        a value written of another kind gives 0
//   CollectionValue<C>   the element's own collection, bound as a collection object
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Conversions.hpp"
#include "nexo/factory/impl/PropertyImpl.hpp"
#include "okf/zero/Collections.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"

namespace vantor::filter::ki {

struct StringValue {
    static char const* typeString() noexcept { return STRING_SCALAR; }
    static kxArray* toHost(std::u16string const& value) { return fromString(value); }
    static std::u16string fromHost(kxArray const* value) { return toString(value); }
};

using LogicalValue = nexo::factory::impl::ValueTraits<bool>;

template <class T>
struct ElementValue {
    static char const* typeString() { return classNameOf(T::metaClass()).c_str(); }
    static kxArray* toHost(T const& value) { return bindElement(value, T::metaClass()); }
    static T fromHost(kxArray const* value) {
        if (kxGetNumberOfElements(value) == 0)
            return T();
        T element = toReceiver<T>(value);
        if (element.isNull())
            okf::zero::ki::raiseIncompatible(value);
        return element;
    }
};

/// An enumeration object of class `className` over the value (the class must exist: else the
/// object system's "NoSuchClass").
kxArray* enumerationObject(char const* className, std::int32_t value);

template <class E, char const* const* CLASS>
struct EnumerationValue {
    static char const* typeString() noexcept { return *CLASS; }
    static kxArray* toHost(E value) {
        return enumerationObject(*CLASS, static_cast<std::int32_t>(value));
    }
    static E fromHost(kxArray const* value) {
        return static_cast<E>(enumerationValue(value, *CLASS));
    }
};

template <char const* const* CLASS>
struct CollectionValue {
    static char const* typeString() noexcept { return *CLASS; }
    static kxArray* toHost(okf::zero::AbstractCollection const* collection) {
        return okf::zero::ki::collectionObject(collection);
    }
};

template <class X, class T, class Traits, T (*GET)(X*), void (*SET)(X*, T) = nullptr>
nexo::factory::NexoProperty* accessorProperty(char const* name) {
    using namespace nexo::factory::impl;
    char const* type = Traits::typeString();
    std::unique_ptr<PropertyGetter> getter(new GetterAdapter<X, T, Traits>(GET, type));
    std::unique_ptr<PropertySetter> setter;
    if constexpr (SET != nullptr)
        setter.reset(new SetterAdapter<X, T, Traits>(SET, type));
    auto* property = new PropertyImpl(name, "", 0, getter.get(), setter.get());
    getter.release();
    setter.release();
    return property;
}

}  // namespace vantor::filter::ki
