// A method's attribute word, bits as the object system reads them (0 for most methods, 4 for
// sealed ones, 0x208 for a static method that overrides all signatures).
#pragma once

#include <cstdint>

namespace nexo::factory {

/// A method's attribute word: bits as the object system reads them.
class MethodAttributes {
public:
    static constexpr std::uint32_t NOT_LOCKED = 0x1;
    static constexpr std::uint32_t HIDDEN = 0x2;
    static constexpr std::uint32_t SEALED = 0x4;
    static constexpr std::uint32_t STATIC = 0x8;
    static constexpr std::uint32_t ABSTRACT = 0x10;
    static constexpr std::uint32_t DESTRUCTIBLE = 0x20;
    static constexpr std::uint32_t ACCESS_MASK = 0x1c0;  ///< member access other than the default
    static constexpr std::uint32_t OVERRIDES_ALL_SIGNATURES = 0x200;

    constexpr MethodAttributes(std::uint32_t word = 0) noexcept : m_word(word) {}
    constexpr std::uint32_t word() const noexcept { return m_word; }
    constexpr bool has(std::uint32_t bits) const noexcept { return (m_word & bits) == bits; }
    constexpr bool isStatic() const noexcept { return has(STATIC); }

private:
    std::uint32_t m_word = 0;
};

}  // namespace nexo::factory
