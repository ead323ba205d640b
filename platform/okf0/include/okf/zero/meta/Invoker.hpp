// Operation invokers: the bridge from framework values to a member operation of an element.
//
// An invoker is bound to one metamodel operation and one member of an `Impl` class. Invoking:
//  1. the wrong number of values raises "InvalidValue";
//  2. the target is cast to the `Impl` class and held; null, another class or dead: "InvalidValue";
//  3. each value is converted to its argument kind (UTF-16 string, list of strings, enumeration
//     as its 32-bit number, bool); an incompatible value raises "CannotCastIncompatibleTypes";
//  4. the member is called (a pointer to a virtual member dispatches virtually);
//  5. the result becomes one value of the operation's result type (a list: one collection value
//     holding the elements in order); none for void;
//  6. the target is released. Exceptions of the member pass through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "okf/zero/Messages.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

class AbstractMethodInvoker {
public:
    virtual ~AbstractMethodInvoker();
    virtual boost::optional<Value> invoke(ModelElement::Impl* target,
                                          std::vector<Value> const& arguments) const = 0;
    virtual Operation const& getOperation() const noexcept = 0;
};

namespace detail {
/// Converts one value to the argument type A (decayed); defined for std::u16string,
/// std::vector<std::u16string>, bool, integral and enumeration types, and element handles.
template <class A>
A convertArgument(Value const& value, Argument const& argument);
/// Wraps a result of type R into a value of the operation's result type.
template <class R>
Value wrapResult(R&& result, Operation const& operation);
}  // namespace detail

template <class R, class ImplT, bool IsConst, class... Args>
class InvokerImpl : public AbstractMethodInvoker {
public:
    using Member = std::conditional_t<IsConst, R (ImplT::*)(Args...) const, R (ImplT::*)(Args...)>;

    InvokerImpl(Operation const& operation, Member member)
        : m_operation(operation), m_member(member) {}

    Operation const& getOperation() const noexcept override { return m_operation; }

    boost::optional<Value> invoke(ModelElement::Impl* target,
                                  std::vector<Value> const& arguments) const override {
        // The operation's declared arguments must match the member too: a binding whose
        // operation lost or never got its arguments is refused like a wrong call.
        if (arguments.size() != sizeof...(Args) || !m_operation.get() ||
            m_operation->getArguments().size() != sizeof...(Args)) {
            reportException(messages::InvalidValue());
        }
        auto* impl = dynamic_cast<ImplT*>(target);
        if (!impl || !impl->isAlive())
            reportException(messages::InvalidValue());
        ModelElement hold(impl);  // the member may well destroy its own target
        return call(impl, arguments, std::index_sequence_for<Args...>{});
    }

private:
    template <std::size_t... I>
    boost::optional<Value> call(ImplT* impl, [[maybe_unused]] std::vector<Value> const& arguments,
                                std::index_sequence<I...>) const {
        [[maybe_unused]] auto const& declared = m_operation->getArguments();
        // Braced initialisation converts left to right, so the first bad value is reported.
        std::tuple<std::decay_t<Args>...> converted{
            detail::convertArgument<std::decay_t<Args>>(arguments[I], declared[I])...};
        if constexpr (std::is_void_v<R>) {
            (impl->*m_member)(std::get<I>(converted)...);
            return boost::none;
        } else {
            return detail::wrapResult((impl->*m_member)(std::get<I>(converted)...), m_operation);
        }
    }

    Operation m_operation;
    Member m_member;
};

/// Invoker of a non-const member of `Handle::Impl`.
template <class R, class Handle, class... Args>
class Invoker : public InvokerImpl<R, typename Handle::Impl, false, Args...> {
public:
    using InvokerImpl<R, typename Handle::Impl, false, Args...>::InvokerImpl;
};

/// Invoker of a const member of `Handle::Impl`.
template <class R, class Handle, class... Args>
class ConstInvoker : public InvokerImpl<R, typename Handle::Impl, true, Args...> {
public:
    using InvokerImpl<R, typename Handle::Impl, true, Args...>::InvokerImpl;
};

}  // namespace okf::zero::meta

#include "okf/zero/meta/InvokerDetail.hpp"  // definitions of convertArgument / wrapResult
