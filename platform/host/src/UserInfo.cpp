/*
 * Finds the name of the current user, preferring the account database over the USER environment
 * variable. The choice between the two is a separate function that takes both candidates as plain
 * strings, and it raises an error when neither holds a name.
 */
#include "host/UserInfo.hpp"

#include "Catalog.hpp"

#include "lt/I18n.hpp"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

// The account name of the effective user, or "" when the account database has none.
std::string accountName() {
    long const suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no suggestion; 1024 bytes is then the starting size.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        int const error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small. It doubles until it reaches at least 1 MiB, so
        // from 1024 bytes there are at most ten retries; after that the lookup counts as having no
        // name.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_name == nullptr) {
            return {};
        }
        // pw_name points into the local buffer, so the name is copied into the returned string
        // before the buffer goes away.
        return found->pw_name;
    }
}

}  // namespace

namespace host::detail {

// Null and empty candidates are treated alike, so callers can pass a failed lookup or an unset
// variable directly.
std::u16string chooseUserName(char const* accountName, char const* userVariable) {
    if (accountName != nullptr && *accountName != '\0') {
        return lt::i18n::to_ustring(accountName);
    }
    if (userVariable != nullptr && *userVariable != '\0') {
        return lt::i18n::to_ustring(userVariable);
    }
    host::impl::fail("host:userinfo", "NoUserName");
}

}  // namespace host::detail

namespace colvano::comments::core::util {

std::u16string UserInfo::getUserName() {
    std::string const account = accountName();
    return host::detail::chooseUserName(account.c_str(), std::getenv("USER"));
}

}  // namespace colvano::comments::core::util
