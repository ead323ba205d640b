// The scripting method bound to one operation of a model class.
//
// `ModelMethod<Binding, Operation>` derives everything from the operation's C++ signature: the
// type string of each input (after the receiver) and of the output, the conversion of each input
// and the writing of the result. `Binding` names the class's handle type and its receiver and
// `FilterType` conversions. The invoke protocol, in order: the receiver; "InvalidHandle" when it
// holds no live element, before any other input is looked at; the other inputs in their order
// (a trailing input the caller left out takes its type's default: false for a flag); the call
// (through the `Impl`'s virtual slot when the operation is virtual); the output count and the
// result. Handles and temporaries are released on every path; an exception of the operation
// reaches the host unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Conversions.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "nexo/factory/impl/NativeSlots.hpp"

namespace vantor::filter::ki {

namespace detail {

/// How one argument type of an operation crosses from the host.
template <class T>
struct Input;

template <>
struct Input<std::u16string> {
    static char const* typeString() { return STRING_SCALAR; }
    template <class Binding>
    static std::u16string convert(kxArray* const* in, int index) {
        return toString(in[index]);
    }
};
template <>
struct Input<std::vector<std::u16string>> {
    static char const* typeString() { return STRING_VECTOR; }
    template <class Binding>
    static std::vector<std::u16string> convert(kxArray* const* in, int index) {
        return toStrings(in[index]);
    }
};
template <>
struct Input<bool> {
    static char const* typeString() { return LOGICAL_SCALAR; }
    template <class Binding>
    static bool convert(kxArray* const* in, int index) {
        return nexo::factory::impl::nativeLogicalInput(in, index);
    }
};
template <>
struct Input<FilterType> {
    static char const* typeString() { return filterTypeTypeString(); }
    template <class Binding>
    static FilterType convert(kxArray* const* in, int index) {
        return Binding::filterType(in[index]);
    }
};
template <>
struct Input<FilterMode> {
    static char const* typeString() { return filterModeTypeString(); }
    template <class Binding>
    static FilterMode convert(kxArray* const* in, int index) {
        return static_cast<FilterMode>(enumerationValue(in[index], FILTER_MODE_CLASS));
    }
};

/// How an operation's result crosses to the host.
template <class R, class = void>
struct Output {  // element handles
    static char const* typeString() { return classNameOf(R::metaClass()).c_str(); }
    static void write(int* nOut, kxArray** result, R const& value) {
        *nOut = 1;
        if (result != nullptr)
            *result = bindElement(value, R::metaClass());
    }
};
template <class R>
struct NativeOutput {
    static void write(int* nOut, kxArray** result, R value) {
        *nOut = 1;
        if (result != nullptr)
            nexo::factory::impl::writeNativeResult(result, value);
    }
};
template <>
struct Output<bool> : NativeOutput<bool> {
    static char const* typeString() { return LOGICAL_SCALAR; }
};
template <>
struct Output<unsigned char> : NativeOutput<unsigned char> {
    static char const* typeString() { return "uint8 scalar"; }
};
template <>
struct Output<unsigned short> : NativeOutput<unsigned short> {
    static char const* typeString() { return "uint16 scalar"; }
};
template <>
struct Output<void> {
    static char const* typeString() { return "void"; }
};
template <>
struct Output<std::u16string> {
    static char const* typeString() { return STRING_SCALAR; }
    static void write(int* nOut, kxArray** result, std::u16string const& value) {
        *nOut = 1;
        if (result != nullptr)
            *result = fromString(value);
    }
};

/// The parts of a pointer to a member operation.
template <class F>
struct Operation;
template <class R, class C, class... A>
struct Operation<R (C::*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};
template <class R, class C, class... A>
struct Operation<R (C::*)(A...) const> : Operation<R (C::*)(A...)> {};

template <class Binding, class Tuple, std::size_t... I>
Tuple convertInputs([[maybe_unused]] int nIn, [[maybe_unused]] kxArray* const* in,
                    std::index_sequence<I...>) {
    // Braced initialisation converts the inputs in their order; a trailing input left out by
    // the caller takes the default of its type.
    return Tuple{(static_cast<int>(I) + 1 < nIn
                      ? Input<std::tuple_element_t<I, Tuple>>::template convert<Binding>(
                            in, static_cast<int>(I) + 1)
                      : std::tuple_element_t<I, Tuple>{})...};
}

template <class Tuple, std::size_t... I>
void createSignature(char const* receiverType, char const* outputType,
                     nexo::factory::Signature& slot, std::index_sequence<I...>) {
    nexo::factory::impl::Invoker::createSignature(
        "", outputType, {receiverType, Input<std::tuple_element_t<I, Tuple>>::typeString()...},
        slot);
}

}  // namespace detail

/// The receiver of an instance method, or "InvalidHandle" (an empty receiver, an object of
/// another class, an element that is no longer alive).
template <class Binding>
typename Binding::Handle liveReceiver(int nIn, kxArray* const* in) {
    typename Binding::Handle receiver = Binding::receiver(nIn > 0 ? in[0] : nullptr);
    if (!receiver)
        raiseInvalidHandle();
    return receiver;
}

template <class Binding, auto OPERATION>
class ModelMethod : public nexo::factory::NexoMethod {
    using Parts = detail::Operation<decltype(OPERATION)>;
    using Result = typename Parts::Result;
    using Arguments = typename Parts::Arguments;
    static constexpr auto INDICES = std::make_index_sequence<std::tuple_size_v<Arguments>>();

public:
    using NexoMethod::NexoMethod;

    /// Fills the signature: no input names, the receiver's class, one type per argument.
    void createSignature() {
        detail::createSignature<Arguments>(classNameOf(Binding::Handle::metaClass()).c_str(),
                                           detail::Output<Result>::typeString(), signature(),
                                           INDICES);
    }

    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override {
        typename Binding::Handle receiver = liveReceiver<Binding>(nIn, in);
        Arguments arguments = detail::convertInputs<Binding, Arguments>(nIn, in, INDICES);
        auto* impl = receiver.get();
        if constexpr (std::is_void_v<Result>) {
            std::apply([impl](auto const&... a) { (impl->*OPERATION)(a...); }, arguments);
            *nOut = 0;
        } else {
            Result value = std::apply([impl](auto const&... a) { return (impl->*OPERATION)(a...); },
                                      arguments);
            detail::Output<Result>::write(nOut, result, value);
        }
    }
};

}  // namespace vantor::filter::ki
