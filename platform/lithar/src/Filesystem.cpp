// File access on a POSIX host, where a file name's native form is its UTF-8 text.
#include "lt/Filesystem.hpp"

#include <sys/stat.h>

#include "lithar/core/Except.hpp"
#include "lt/I18n.hpp"

namespace lt::filesystem {

bool exists(std::string const& name) {
    // A name with an embedded NUL would silently stat a shorter name.
    if (name.empty() || name.find('\0') != std::string::npos) {
        return false;
    }
    struct stat status;
    return ::stat(name.c_str(), &status) == 0;
}

bool exists(std::u16string const& name) {
    std::string native;
    try {
        native = lt::i18n::to_string(name);
    } catch (lithar::core::except::IException const&) {
        return false;  // a name with unpaired surrogates has no UTF-8 form, so no file has it
    }
    return exists(native);
}

namespace detail {

std::string make_native_access_form_with_cleanup(std::u16string const& name) {
    return lt::i18n::to_string(name);
}

std::string make_native_access_form_with_cleanup(std::string const& name) {
    return name;
}

}  // namespace detail

}  // namespace lt::filesystem
