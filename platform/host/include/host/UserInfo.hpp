// The current user, as the host's comment tool knows it: the name of the account the process runs
// as (its effective user), or, when the account database has no entry for it, the USER
// environment variable. With neither, "host:userinfo" "NoUserName" is raised.
#pragma once

#include <string>

namespace colvano::comments::core::util {

class UserInfo {
public:
    /// The current user's name (UTF-16, never empty).
    static std::u16string getUserName();
};

}  // namespace colvano::comments::core::util

namespace host::detail {

/// The choice behind `getUserName`: the account name when non-empty, else the variable's value
/// when non-empty, else it raises. Either may be null. Both are UTF-8.
std::u16string chooseUserName(char const* accountName, char const* userVariable);

}  // namespace host::detail
