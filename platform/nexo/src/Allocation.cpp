/*
 * Hands out zero-filled memory or throws bad_alloc, and gives the memory of ZeroedAllocation
 * objects back through ylFree.
 */
#include "nexo/Allocation.hpp"

#include "Registry.hpp"
#include "kx/Memory.hpp"
#include "lithar/core/Except.hpp"

#include <cstdlib>

namespace nexo {

void* allocateZeroed(std::size_t bytes) {
    if (internal::registry().failNextAllocation) {
        internal::registry().failNextAllocation = false;
        throw lithar::core::except::bad_alloc();
    }
    // calloc may answer null for zero bytes, which would read as a failure.
    void* memory = std::calloc(1, bytes == 0 ? 1 : bytes);
    if (memory == nullptr) {
        throw lithar::core::except::bad_alloc();
    }
    return memory;
}

void ZeroedAllocation::operator delete(void* memory) noexcept {
    ylFree(memory);
}

}  // namespace nexo
