// Argument conversion and result wrapping of the invoker templates (see Invoker.hpp).
//
// Arguments: a value must carry the argument's declared type (for classes: that class or one
// derived from it) and must be a list exactly when the member takes a vector. A string list may
// come as an owned list or as a value referring to a sequence of strings. Enumerations travel as
// their 32-bit number. Anything else raises "CannotCastIncompatibleTypes" with the value's type.
//
// Results: bool as Boolean, numbers and enumerations as int64 payloads, strings as UTF-16 text,
// element handles as elements, vectors as one owned collection value in order; the value's type
// is the operation's result type.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

/// Raises "CannotCastIncompatibleTypes" with the qualified name of `value`'s type ("" without).
[[noreturn]] void raiseIncompatible(Value const& value);
/// Raises "InvalidValue".
[[noreturn]] void raiseInvalidValue();

template <class A>
A convertArgument(Value const& value, Argument const& argument) {
    if (!argument.get())
        raiseInvalidValue();
    Type const& type = argument->getType();
    if constexpr (IsVector<A>::value) {
        using E = typename A::value_type;
        if (!value.isCollection())
            raiseIncompatible(value);
        value.checkCompatible(type);
        if constexpr (std::is_same_v<E, std::u16string>) {
            return value.strings();
        } else {
            static_assert(std::is_base_of_v<ModelElement, E>, "unsupported list argument type");
            std::vector<ModelElement> elements = value.elements();
            A result;
            result.reserve(elements.size());
            for (ModelElement const& e : elements) {
                if constexpr (std::is_same_v<E, ModelElement>) {
                    result.push_back(e);
                } else {
                    E typed = element_cast<E>(e);
                    if (typed.isNull() && !e.isNull())
                        raiseIncompatible(value);
                    result.push_back(std::move(typed));
                }
            }
            return result;
        }
    } else {
        if (value.isCollection())
            raiseIncompatible(value);
        value.checkCompatible(type);
        if constexpr (std::is_enum_v<A>) {
            return static_cast<A>(static_cast<std::int32_t>(value.getValue<std::int64_t>()));
        } else {
            return value.getValue<A>();
        }
    }
}

template <class R>
Value wrapResult(R&& result, Operation const& operation) {
    using D = std::decay_t<R>;
    Type const& type = operation->getType();
    if constexpr (std::is_same_v<D, bool>) {
        return Value(type, Value::Payload(static_cast<bool>(result)));
    } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
        return Value(type, Value::Payload(static_cast<std::int64_t>(result)));
    } else if constexpr (std::is_floating_point_v<D>) {
        return Value(type, Value::Payload(static_cast<double>(result)));
    } else if constexpr (std::is_same_v<D, std::u16string>) {
        return Value(type, Value::Payload(std::u16string(std::forward<R>(result))));
    } else if constexpr (std::is_same_v<D, boost::posix_time::ptime>) {
        return Value(type, Value::Payload(result));
    } else if constexpr (std::is_same_v<D, std::vector<std::u16string>>) {
        return Value(type, Value::Payload(D(std::forward<R>(result))));
    } else if constexpr (IsVector<D>::value) {
        static_assert(std::is_base_of_v<ModelElement, typename D::value_type>,
                      "unsupported list result type");
        std::vector<ModelElement> elements(result.begin(), result.end());
        return Value(type, Value::Payload(std::move(elements)));
    } else {
        static_assert(std::is_base_of_v<ModelElement, D>, "unsupported result type");
        return Value(type, Value::Payload(ModelElement(result)));
    }
}

}  // namespace okf::zero::meta::detail
