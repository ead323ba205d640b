#include "host/Diagnostic.hpp"
#include "host/DiagnosticException.hpp"
#include "host/FilterCatalog.hpp"

#include "HostTestSupport.hpp"

#include "lithar/core/Msgcat.hpp"

#include <stdexcept>

namespace host::test {
namespace {

using lithar::core::except::IException;
using lithar::core::except::MessageArgument;
using lithar::core::except::MessageException;
using lithar::core::except::MessageID;

TEST(Diagnostic, ThrownAndCaughtItKeepsItsMessageIDAndDetails) {
    MessageID const id = bvcheck::filtercatalog::ModelNotLoaded(u"demo");
    try {
        bvsvThrowIExceptionFromDiagnostic(bvsvCreateDiagnostic(id, u"more"), nullptr);
    } catch (IException const& error) {
        EXPECT_EQ(error.messageID(), id);
        auto const* thrown = dynamic_cast<DiagnosticException const*>(&error);
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->diagnostic().details(), u"more");

        // Catching it and making a diagnostic again loses nothing.
        DiagnosticPtr again(bvsvCreateDiagnosticFromIException(error, true));
        EXPECT_EQ(again->messageID(), id);
        EXPECT_EQ(again->details(), u"more");
        return;
    }
    FAIL() << "nothing was thrown";
}

TEST(Diagnostic, TheEightBitOverloadTakesTheEmptyDetails) {
    DiagnosticPtr diagnostic(bvsvCreateDiagnostic(MessageID("a:b", "C"), ""));
    EXPECT_EQ(diagnostic->details(), u"");
    EXPECT_EQ(diagnostic->cause(), nullptr);
}

TEST(Diagnostic, FromAnIExceptionKeepsTheIDAndACopyOfTheException) {
    MessageException const original(MessageID::make("okf0:messages", "NoSuchType", u"UInteger16"));
    DiagnosticPtr diagnostic(bvsvCreateDiagnosticFromIException(original, true));
    EXPECT_EQ(diagnostic->messageID(), original.messageID());
    ASSERT_NE(diagnostic->cause(), nullptr);
    EXPECT_NE(diagnostic->cause(), &original);
    EXPECT_NE(dynamic_cast<MessageException const*>(diagnostic->cause()), nullptr);

    EXPECT_EQ(messageOf([&] { bvsvThrowIExceptionFromDiagnostic(diagnostic.release(), nullptr); }),
              "okf0:messages/NoSuchType");
}

TEST(Diagnostic, FromACatchClauseKeepsWhatItCan) {
    struct Case {
        char const* what;
        std::function<void()> raise;
        MessageID expected;
    };
    Case const cases[] = {
        {"message-ID exception", [] { kxErrMsgId("Korvane:class:InvalidHandle"); },
         MessageID("Korvane:class", "InvalidHandle")},
        {"thrown diagnostic",
         [] {
             bvsvThrowIExceptionFromDiagnostic(
                 bvsvCreateDiagnostic(bvcheck::filtercatalog::UnableToOpenModel(u"m"), u""),
                 nullptr);
         },
         bvcheck::filtercatalog::UnableToOpenModel(u"m")},
        {"standard exception", [] { throw std::logic_error("bad state"); },
         MessageID::make("bvsv:diagnostic", "UnexpectedException", "bad state")},
        {"other type", [] { throw 3.5; }, MessageID("bvsv:diagnostic", "UnknownException")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        DiagnosticPtr diagnostic;
        try {
            c.raise();
        } catch (...) {
            diagnostic.reset(bvsvCreateDiagnosticFromCatchClause());
        }
        ASSERT_NE(diagnostic, nullptr);
        EXPECT_EQ(diagnostic->messageID(), c.expected);
        EXPECT_FALSE(diagnostic->text().empty());
    }
}

TEST(Diagnostic, OutsideACatchClauseIsAnUnknownException) {
    DiagnosticPtr diagnostic(bvsvCreateDiagnosticFromCatchClause());
    EXPECT_EQ(messageOf(diagnostic.get()), "bvsv:diagnostic/UnknownException");
}

TEST(Diagnostic, ThrowingNullAndDestroyingNullAreSafe) {
    EXPECT_EQ(messageOf([] { bvsvThrowIExceptionFromDiagnostic(nullptr, nullptr); }),
              "bvsv:diagnostic/NullDiagnostic");
    bvsvDestroyDiagnostic(nullptr);
}

TEST(FilterCatalog, MessagesCarryTheirArgumentAndAnEnglishText) {
    struct Case {
        MessageID id;
        char const* key;
    };
    Case const cases[] = {
        {bvcheck::filtercatalog::ModelNotLoaded(u"demo\u00e9"), "ModelNotLoaded"},
        {bvcheck::filtercatalog::UnableToOpenModel(u"demo\u00e9"), "UnableToOpenModel"},
        {bvcheck::filtercatalog::SerializationFileBadFormat(u"demo\u00e9"),
         "SerializationFileBadFormat"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.id.component(), "bvcheck:filtercatalog");
        EXPECT_EQ(c.id.key(), c.key);
        ASSERT_EQ(c.id.arguments().size(), 1u);
        EXPECT_EQ(c.id.arguments()[0], MessageArgument(std::u16string(u"demo\u00e9")));
        EXPECT_NE(lithar::core::msgcat::findText("bvcheck:filtercatalog", c.key), nullptr);
        EXPECT_NE(c.id.text().find("demo\xc3\xa9"), std::string::npos) << c.id.text();
    }
}

}  // namespace
}  // namespace host::test
