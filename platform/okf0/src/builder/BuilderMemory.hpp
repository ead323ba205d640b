// Where the builders made during a load live.
//
// A load makes one builder per element and drops it before the next. While a BuilderMemory lives
// on a thread, the memory of a dropped builder is kept for the next builder of the same size, in
// place of a trip through the general allocator per element; the memory kept goes with the
// BuilderMemory. Every block is an ordinary one of the global operator new, so a builder made
// under one may be dropped anywhere, at any time. Scopes nest (a load within a load).
//
// Relies on ModelElement::Builder's operator new and delete, which come here. Under
// AddressSanitizer nothing is kept, so that the use of a dropped builder is still seen.
#pragma once

#include <cstddef>

namespace okf::zero::detail {

class BuilderMemory {
public:
    BuilderMemory() noexcept;
    ~BuilderMemory();
    BuilderMemory(BuilderMemory const&) = delete;
    BuilderMemory& operator=(BuilderMemory const&) = delete;

    /// Memory for a builder of `size` bytes: a kept block of that size, else a new one.
    static void* allocate(std::size_t size);
    /// Takes back a builder's memory: kept while there is room, else freed.
    static void release(void* memory, std::size_t size) noexcept;

private:
    struct Spare {
        std::size_t size = 0;
        void* memory = nullptr;
    };
    /// A document's few builder classes (a load has one builder at a time, of one of them).
    static constexpr std::size_t SPARES = 4;

    Spare m_spares[SPARES];
    BuilderMemory* m_enclosing;
};

}  // namespace okf::zero::detail
