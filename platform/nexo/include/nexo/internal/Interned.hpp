// Interned names: the object system's identifiers of classes, packages and members.
//
// `makeInterned` keeps one canonical, zero-terminated copy of every distinct name for the rest of
// the process and returns a pointer to it, so identifiers compare by address. An empty or absent
// name is the null identifier (a default-constructed `Interned`), which callers may also make
// without calling `makeInterned`. Identifiers are plain values: copy them freely; nobody frees
// the names. Thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nexo::internal {

class Interned {
public:
    constexpr Interned() noexcept = default;
    constexpr Interned(std::nullptr_t) noexcept {}

    /// The canonical name; null for the null identifier.
    constexpr char const* get() const noexcept { return m_name; }
    /// The canonical name; "" for the null identifier.
    constexpr char const* c_str() const noexcept { return m_name ? m_name : ""; }
    std::string_view view() const noexcept { return c_str(); }
    constexpr bool isNull() const noexcept { return m_name == nullptr; }
    constexpr explicit operator bool() const noexcept { return m_name != nullptr; }

    friend constexpr bool operator==(Interned a, Interned b) noexcept {
        return a.m_name == b.m_name;
    }
    friend constexpr bool operator!=(Interned a, Interned b) noexcept {
        return a.m_name != b.m_name;
    }

    /// The identifier whose canonical name is `canonical` (a pointer that `get` of an identifier
    /// returned, for instance one kept as an opaque class pointer in a host value).
    static Interned fromCanonical(char const* canonical) noexcept { return Interned(canonical); }

private:
    constexpr explicit Interned(char const* canonical) noexcept : m_name(canonical) {}

    char const* m_name = nullptr;
};

/// The identifier of `name`; null or "" gives the null identifier.
Interned makeInterned(char const* name);
Interned makeInterned(std::string_view name);
inline Interned makeInterned(std::string const& name) {
    return makeInterned(std::string_view(name));
}

}  // namespace nexo::internal

template <>
struct std::hash<nexo::internal::Interned> {
    std::size_t operator()(nexo::internal::Interned id) const noexcept {
        return std::hash<char const*>()(id.get());
    }
};
