// Test helper: the message ID that a call raises as a MessageException.
#pragma once

#include <gtest/gtest.h>

#include "lithar/core/Except.hpp"

namespace lithar::testing {

template <class Call>
core::except::MessageID thrownMessage(Call&& call) {
    try {
        call();
    } catch (core::except::MessageException const& e) {
        return e.messageID();
    }
    ADD_FAILURE() << "no MessageException was thrown";
    return {};
}

}  // namespace lithar::testing
