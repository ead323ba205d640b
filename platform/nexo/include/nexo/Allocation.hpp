// Zero-filled allocation of descriptions, method and property objects.
//
// Every object the library hands to the object system (package and class descriptions, method,
// property and adapter objects) lives in memory from `allocateZeroed` (`calloc`; a null answer
// throws `lithar::core::except::bad_alloc`) and is released with `ylFree`. The base classes
// `NXOPackageInfo`, `NXOClassInfo`, `NexoMethod`, `NexoProperty` and the property adapters route
// their `operator new` / `operator delete` here, so `new Wrapper(...)` allocates this way, a
// throwing constructor frees the memory with `ylFree`, and the object system's `delete` (the
// deleting destructor) ends with `ylFree`. Code that calls `calloc` itself and constructs with
// placement new gets the same release. The test hook `nexo::testing::failNextAllocation` makes
// the next `allocateZeroed` fail.
#pragma once

#include <cstddef>

namespace nexo {

/// `calloc(1, bytes)`, or `lithar::core::except::bad_alloc` when it gives null.
void* allocateZeroed(std::size_t bytes);

/// Class-level allocation functions for the object system's bases (see above).
struct ZeroedAllocation {
    static void* operator new(std::size_t bytes) { return allocateZeroed(bytes); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* memory) noexcept;
    static void operator delete(void*, void*) noexcept {}
};

}  // namespace nexo
