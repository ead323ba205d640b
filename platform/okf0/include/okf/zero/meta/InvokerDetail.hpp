// Argument conversion and result wrapping of the invoker templates (see Invoker.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class A>
A convertArgument(Value const& value, Argument const& argument) {
    value.checkCompatible(argument->getType());
    return value.getValue<A>();
}

template <class R>
Value wrapResult(R&& result, Operation const& operation) {
    using D = std::decay_t<R>;
    Type const& type = operation->getType();
    if constexpr (std::is_same_v<D, bool>) {
        return Value(type, Value::Payload(static_cast<bool>(result)));
    } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
        return Value(type, Value::Payload(static_cast<std::int64_t>(result)));
    } else if constexpr (std::is_same_v<D, std::u16string>) {
        return Value(type, Value::Payload(std::forward<R>(result)));
    } else if constexpr (IsVector<D>::value) {
        std::vector<ModelElement> elements(result.begin(), result.end());
        return Value(type, Value::Payload(std::move(elements)));
    } else {
        static_assert(std::is_base_of_v<ModelElement, D>, "unsupported result type");
        return Value(type, Value::Payload(ModelElement(result)));
    }
}

}  // namespace okf::zero::meta::detail
