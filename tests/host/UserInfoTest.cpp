#include "host/UserInfo.hpp"

#include "HostTestSupport.hpp"

#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace host::test {
namespace {

TEST(UserInfo, NamesTheAccountOfTheProcess) {
    std::u16string const name = colvano::comments::core::util::UserInfo::getUserName();
    EXPECT_FALSE(name.empty());
    if (passwd const* entry = ::getpwuid(::geteuid())) {
        EXPECT_EQ(name,
                  std::u16string(entry->pw_name, entry->pw_name + std::strlen(entry->pw_name)));
    }
}

TEST(UserInfo, FallsBackToTheUserVariableThenFails) {
    struct Case {
        char const* account;
        char const* variable;
        char16_t const* expected;  // null: raises
    };
    Case const cases[] = {
        {"alice", "bob", u"alice"},  {"", "bob", u"bob"}, {nullptr, "bob", u"bob"},
        {nullptr, nullptr, nullptr}, {"", "", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.account ? c.account : "<null>") + " / " +
                     (c.variable ? c.variable : "<null>"));
        if (c.expected) {
            EXPECT_EQ(detail::chooseUserName(c.account, c.variable), c.expected);
        } else {
            EXPECT_EQ(messageOf([&] { detail::chooseUserName(c.account, c.variable); }),
                      "host:userinfo/NoUserName");
        }
    }
}

}  // namespace
}  // namespace host::test
