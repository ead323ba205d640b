/*
 * Tests the exception side of the message system: how MessageException builds its what() text from
 * a MessageID, and how an error is kept with clone() and raised again with rethrow(). The fixture
 * registers one catalog text for the suite, and what() combines the identifier with that text. A
 * last test covers the separate bad_alloc type.
 */
#include "lithar/core/Except.hpp"

#include <cstring>
#include <exception>

#include <gtest/gtest.h>

#include "lithar/core/Msgcat.hpp"

namespace {

using lithar::core::except::IException;
using lithar::core::except::MessageException;
using lithar::core::except::MessageID;

class IExceptionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lithar::core::msgcat::registerCatalog("lithar-test:except",
                                              {{"NoSuchType", "There is no type \"{1}\"."}});
    }

    // The argument is UTF-16 and fills {1}, since placeholders count from 1; what() must give it
    // back as narrow text.
    MessageID const m_id = MessageID::make("lithar-test:except", "NoSuchType", u"UInteger16");
};

TEST_F(IExceptionTest, whatGivesIdentifierAndTextAndIsCached) {
    MessageException const e(m_id);
    EXPECT_STREQ(e.what(), "lithar-test:except:NoSuchType: There is no type \"UInteger16\".");
    // Compares addresses, not characters: the second call has to return the buffer built by the
    // first.
    EXPECT_EQ(e.what(), e.what());
}

TEST_F(IExceptionTest, whatOfUnknownKeyStillNamesTheMessage) {
    MessageException const e(MessageID::make("lithar-test:except", "Unregistered", 3));
    // The identifier appears twice because what() puts it before the text, and the text of an
    // unregistered key is itself the identifier with the arguments in parentheses.
    EXPECT_STREQ(e.what(), "lithar-test:except:Unregistered: lithar-test:except:Unregistered (3)");
}

TEST_F(IExceptionTest, throwMessageThrowsAMessageException) {
    try {
        lithar::core::except::throwMessage(m_id);
        FAIL() << "throwMessage returned";
    } catch (std::exception const& e) {
        // Caught as std::exception to show that ordinary handlers see the error too; the cast then
        // recovers the real type.
        auto const* message = dynamic_cast<MessageException const*>(&e);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->messageID(), m_id);
    }
}

TEST_F(IExceptionTest, cloneAndRethrowKeepTheMessage) {
    MessageException const original(m_id);
    std::unique_ptr<IException> const copy = original.clone();
    EXPECT_EQ(copy->messageID(), m_id);
    EXPECT_STREQ(copy->what(), original.what());

    // The copy outlives a catch block, which is how a stored error is raised again later.
    std::unique_ptr<IException> stored;
    try {
        lithar::core::except::throwMessage(m_id);
    } catch (IException const& e) {
        stored = e.clone();
    }
    ASSERT_NE(stored, nullptr);
    try {
        stored->rethrow();
        FAIL() << "rethrow returned";
    } catch (MessageException const& e) {
        EXPECT_EQ(e.messageID(), m_id);
        // What is thrown is a separate object, so the stored error stays with its unique_ptr and
        // remains usable after the rethrow.
        EXPECT_NE(&e, stored.get());
    }
}

TEST(BadAllocTest, isAStandardBadAlloc) {
    try {
        throw lithar::core::except::bad_alloc();
    } catch (std::bad_alloc const& e) {
        EXPECT_NE(std::strstr(e.what(), "out of memory"), nullptr);
    }
}

}  // namespace
