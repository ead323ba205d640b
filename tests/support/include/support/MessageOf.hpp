// Which message a call raised, for tests that expect a message-ID exception. Needs lithar.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "lithar/core/Except.hpp"

namespace vantor::testing {

/// "component/key" of the message-ID exception that `f` throws, or "<no error>".
template <class F, class = std::enable_if_t<std::is_invocable_v<F>>>
std::string messageOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (lithar::core::except::IException const& error) {
        return error.messageID().component() + "/" + error.messageID().key();
    }
    return "<no error>";
}

/// The key alone of the message-ID exception that `f` throws ("" when none is thrown).
template <class F>
std::string thrownKey(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (lithar::core::except::IException const& error) {
        return error.messageID().key();
    }
    return "";
}

}  // namespace vantor::testing
