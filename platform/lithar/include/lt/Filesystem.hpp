// File access of the host's support library: existence tests, native path forms, input streams.
//
// Names are UTF-16 (the model's form) or UTF-8; the native access form on this platform is the
// UTF-8 path itself.
#pragma once

#include <fstream>
#include <string>

namespace lt::filesystem {

/// True when a file (or directory) of that name exists.
bool exists(std::u16string const& name);
bool exists(std::string const& name);

namespace detail {
/// The platform's native access form of a file name (UTF-8 here).
std::string make_native_access_form_with_cleanup(std::u16string const& name);
std::string make_native_access_form_with_cleanup(std::string const& name);
}  // namespace detail

/// An input file stream on a native access form, opened in binary mode. A form that holds a NUL
/// names no file (the system would stop reading the name there and open another one): the
/// stream is then left unopened, in the failed state.
template <class CharT>
class basic_ifstream : public std::basic_ifstream<CharT> {
public:
    basic_ifstream() = default;
    explicit basic_ifstream(std::string const& nativeForm,
                            std::ios_base::openmode mode = std::ios_base::in) {
        if (nativeForm.find('\0') == std::string::npos) {
            this->open(nativeForm, mode | std::ios_base::binary);
        } else {
            this->setstate(std::ios_base::failbit);
        }
    }
};

using ifstream = basic_ifstream<char>;

}  // namespace lt::filesystem
