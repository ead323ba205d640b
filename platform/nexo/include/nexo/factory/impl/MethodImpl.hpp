// The generic method object: an invoke function and one function pointer.
//
// For methods that need no class of their own: the invoke function receives the method object
// (to get the stored function back with `function<F>()`) and the four invoke arguments. Made
// and owned like every method object (nexo/factory/NexoMethod.hpp).
#pragma once

#include "nexo/factory/NexoMethod.hpp"

namespace nexo::factory::impl {

class MethodImpl : public NexoMethod {
public:
    using InvokeFunction = void (*)(MethodImpl const& method, int* nOut, kxArray** result, int nIn,
                                    kxArray** in);
    using AnyFunction = void (*)();

    template <class F>
    MethodImpl(char const* name, MethodAttributes attributes, char const* description,
               InvokeFunction invoke, F* function)
        : NexoMethod(name, attributes, description),
          m_invoke(invoke),
          m_function(reinterpret_cast<AnyFunction>(function)) {}

    void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) override;

    /// The stored function, as the type it was given as.
    template <class F>
    F* function() const noexcept {
        return reinterpret_cast<F*>(m_function);
    }

private:
    InvokeFunction m_invoke;
    AnyFunction m_function;
};

}  // namespace nexo::factory::impl
