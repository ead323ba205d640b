// The builders' memory: kept for the next builder while a BuilderMemory lives on the thread.
#include "BuilderMemory.hpp"

#include <new>

#include "okf/zero/Builder.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define OKF0_KEEP_BUILDER_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OKF0_KEEP_BUILDER_MEMORY 0
#endif
#endif
#ifndef OKF0_KEEP_BUILDER_MEMORY
#define OKF0_KEEP_BUILDER_MEMORY 1
#endif

namespace okf::zero {

namespace detail {
namespace {

thread_local BuilderMemory* t_current = nullptr;

}  // namespace

BuilderMemory::BuilderMemory() noexcept : m_enclosing(t_current) {
    t_current = this;
}

BuilderMemory::~BuilderMemory() {
    t_current = m_enclosing;
    for (Spare& spare : m_spares)
        ::operator delete(spare.memory);
}

void* BuilderMemory::allocate(std::size_t size) {
    if (BuilderMemory* current = t_current) {
        for (Spare& spare : current->m_spares) {
            if (spare.memory != nullptr && spare.size == size) {
                void* memory = spare.memory;
                spare.memory = nullptr;
                return memory;
            }
        }
    }
    return ::operator new(size);
}

void BuilderMemory::release(void* memory, std::size_t size) noexcept {
    if (OKF0_KEEP_BUILDER_MEMORY && memory != nullptr) {
        if (BuilderMemory* current = t_current) {
            for (Spare& spare : current->m_spares) {
                if (spare.memory == nullptr) {
                    spare = Spare{size, memory};
                    return;
                }
            }
        }
    }
    ::operator delete(memory);
}

}  // namespace detail

void* ModelElement::Builder::operator new(std::size_t size) {
    return detail::BuilderMemory::allocate(size);
}

void ModelElement::Builder::operator delete(void* memory, std::size_t size) noexcept {
    detail::BuilderMemory::release(memory, size);
}

}  // namespace okf::zero
