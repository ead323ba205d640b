// The whole message ID that a call raises as a MessageException, for tests that compare arguments
// too. Needs lithar and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "lithar/core/Except.hpp"

namespace vantor::testing {

template <class Call>
lithar::core::except::MessageID thrownMessage(Call&& call) {
    try {
        call();
    } catch (lithar::core::except::MessageException const& e) {
        return e.messageID();
    }
    ADD_FAILURE() << "no MessageException was thrown";
    return {};
}

}  // namespace vantor::testing
