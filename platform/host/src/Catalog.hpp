// The host stand-in's own message components and how its sources raise them.
#pragma once

#include "lithar/core/Except.hpp"

#include <string>
#include <utility>

namespace host::impl {

/// Registers "host:blockdiagram", "host:functions", "host:loadsave", "host:userinfo",
/// "bvsv:diagnostic" and "bvsv:string" (idempotent).
void registerHostCatalogs();

/// Throws a `MessageException` of (component, key, arguments...).
template <class... Args>
[[noreturn]] void fail(char const* component, char const* key, Args&&... args) {
    registerHostCatalogs();
    lithar::core::except::throwMessage(
        lithar::core::except::MessageID::make(component, key, std::forward<Args>(args)...));
}

/// A handle as text, for messages (which take integers and strings only).
std::string handleText(double handle);

}  // namespace host::impl
