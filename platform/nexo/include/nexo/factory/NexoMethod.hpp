// Methods of factory classes: the attribute word, the signature and the method object.
//
// A library subclasses `NexoMethod` once per scripting method, overrides `invoke`, makes the
// object with `new` (zero-filled `calloc` through `ZeroedAllocation`; a null answer throws
// `lithar::core::except::bad_alloc`, a throwing constructor releases the memory with `ylFree`),
// fills its signature with `impl::Invoker::createSignature` and hands it to the class object's
// `addMethod`, which owns it from then on (and disposes of it with `delete`).
//
// The invoke protocol (what a host, and the front end, do):
// - `nOut` points to the number of outputs produced, 0 on entry; the method sets it (1 for a
//   result, 0 for none);
// - `result` is null when the caller wants no result; otherwise it points to a zeroed,
//   pointer-aligned slot of at least 8 bytes, into which the method writes either a new host value
//   it gives to the caller (`*result = kxCreate...`) or, for the output types "logical scalar",
//   "uint8 scalar" and "uint16 scalar", the native value itself (impl/NativeSlots.hpp). For a
//   constructor `*result` is the object under construction (see BindingRegistry);
// - `nIn` inputs `in[0 .. nIn)`, lent for the call; input 0 is the receiver of an instance
//   method. Inputs typed "logical scalar" arrive as native bools in their slot; every other
//   input arrives as the host value the caller gave, unconverted.
// Before calling `invoke` the caller has checked the input count against the signature (between
// its input count minus the optional count and its input count) and the output count (at most 1
// for a result, 0 for "void").
#pragma once

#include "nexo/Allocation.hpp"
#include "nexo/factory/MethodAttributes.hpp"
#include "nexo/factory/Signature.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct kxArray;

namespace nexo::factory {

/// Base of method objects. Virtual operations, in slot order: destructor, deleting destructor
/// (releases with `ylFree`), `invoke`.
class NexoMethod : public ZeroedAllocation {
public:
    NexoMethod(char const* name, MethodAttributes attributes, char const* description);
    virtual ~NexoMethod();
    virtual void invoke(int* nOut, kxArray** result, int nIn, kxArray** in) = 0;

    std::string const& getName() const noexcept { return m_name; }
    std::string const& getDescription() const noexcept { return m_description; }
    MethodAttributes getAttributes() const noexcept { return m_attributes; }
    /// The method's signature slot, to be filled by `impl::Invoker::createSignature`.
    Signature& signature() noexcept { return m_signature; }
    Signature const& signature() const noexcept { return m_signature; }

    NexoMethod(NexoMethod const&) = delete;
    NexoMethod& operator=(NexoMethod const&) = delete;

private:
    std::string m_name;
    std::string m_description;
    MethodAttributes m_attributes;
    Signature m_signature;
};

}  // namespace nexo::factory
