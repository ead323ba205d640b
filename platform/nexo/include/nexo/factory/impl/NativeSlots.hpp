// Native values in result and input slots.
//
// Outputs of type "logical scalar", "uint8 scalar" and "uint16 scalar" are written into the
// result slot as the native value itself, and "logical scalar" inputs arrive in their input slot
// as a native bool (see nexo/factory/NexoMethod.hpp). A slot is one `kxArray*`; these helpers
// copy the value's bytes into, or out of, its start, which is what the object system reads back.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

struct kxArray;

namespace nexo::factory::impl {

template <class T>
void writeNativeResult(kxArray** slot, T value) noexcept {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(kxArray*),
                  "native results fit into the result slot");
    std::memcpy(static_cast<void*>(slot), &value, sizeof value);
}

template <class T>
T readNativeSlot(kxArray* const* slot) noexcept {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(kxArray*),
                  "native values fit into a slot");
    T value;
    std::memcpy(&value, static_cast<void const*>(slot), sizeof value);
    return value;
}

/// The native bool of a "logical scalar" input `in[index]`.
inline bool nativeLogicalInput(kxArray* const* in, int index) noexcept {
    return readNativeSlot<bool>(in + index);
}

}  // namespace nexo::factory::impl
