// Host errors: how native code raises an error into the host's scripting language.
//
// `kxErrMsgId` never returns: it throws one exception type, `kx::HostError`, carrying a message ID.
// The identifier is written "component:key" and split at its last ':', so
// "Korvane:class:InvalidHandle" is component "Korvane:class", key "InvalidHandle". Arguments after
// the identifier become the message's arguments ({1}, {2}, ... in the catalog text): integers,
// 8-bit (UTF-8) or UTF-16 strings.
//
// The texts of component "Korvane:class" (the object system's handle errors) and "kx:array" (misuse
// of host arrays) are registered here; other components register their own.
#pragma once

#include "lithar/core/Except.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kx {

/// The exception behind every host error. Copyable; carries its message ID.
class HostError : public lithar::core::except::IException {
public:
    explicit HostError(lithar::core::except::MessageID id);

    lithar::core::except::MessageID const& messageID() const noexcept override { return m_id; }
    std::unique_ptr<lithar::core::except::IException> clone() const override;
    [[noreturn]] void rethrow() const override;

private:
    lithar::core::except::MessageID m_id;
};

/// Splits "component:key" at the last ':' (no ':' gives an empty component).
lithar::core::except::MessageID messageIDFromIdentifier(
    char const* identifier, std::vector<lithar::core::except::MessageArgument> arguments = {});

/// Registers the catalog texts of "Korvane:class" and "kx:array" (idempotent).
void registerHostErrorCatalog();

namespace detail {

[[noreturn]] void raise(char const* identifier,
                        std::vector<lithar::core::except::MessageArgument> arguments);

template <class T>
lithar::core::except::MessageArgument toArgument(T&& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_integral_v<V>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_convertible_v<T, std::u16string>) {
        return std::u16string(std::forward<T>(value));
    } else {
        static_assert(std::is_convertible_v<T, std::string>,
                      "host error arguments are integers, 8-bit or UTF-16 strings");
        return std::string(std::forward<T>(value));
    }
}

}  // namespace detail
}  // namespace kx

/// Raises the host error `identifier` ("component:key") without arguments.
[[noreturn]] void kxErrMsgId(char const* identifier);

/// Raises the host error `identifier` with message arguments. (A typed variadic template rather
/// than C varargs: the arguments keep their types and their count is known.)
template <class First, class... Rest>
[[noreturn]] void kxErrMsgId(char const* identifier, First&& first, Rest&&... rest) {
    kx::detail::raise(identifier, {kx::detail::toArgument(std::forward<First>(first)),
                                   kx::detail::toArgument(std::forward<Rest>(rest))...});
}

/// Raises the host error of a message ID made elsewhere.
[[noreturn]] void kxErrMsgId(lithar::core::except::MessageID const& id);
