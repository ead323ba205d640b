// The process's private temporary directory, where the host stand-in writes extracted package
// parts and migrated filter files that have no model folder to go to.
//
// Made on first use with mkdtemp under $TMPDIR (an absolute path) or /tmp, so it is readable and
// writable by the process's user only (mode 0700). It is removed with its contents when the
// process that made it exits normally (a forked child leaves it alone).
#pragma once

#include <string>

namespace host {

/// The directory's path (UTF-8, no trailing '/'). Failing to make it raises "host:loadsave"
/// "CannotCreateTempDirectory".
std::string const& privateTempDirectory();

/// `text` with every code unit outside [A-Za-z0-9._-] replaced by '_': safe as one file name
/// component once prefixed (it may still be "." or ".." on its own).
std::string safeFileNamePart(std::u16string const& text);

}  // namespace host
