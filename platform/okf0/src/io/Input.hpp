// Getting a document's bytes: whole-file reads and the byte checks done before any parsing.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace okf::zero::io::detail {

/// An allocator whose elements are left as they come when made without a value: room that a
/// read is about to fill is not written twice (a document of megabytes would be zeroed first).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(UninitializedAllocator<U> const&) noexcept {}

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

/// The bytes of a document, as read: its parser may write into them (pugixml terminates its
/// names and values in place).
using Bytes = std::vector<char, UninitializedAllocator<char>>;

/// The whole content of file `path`, with room for one more byte (a terminator); raises
/// "FileError" with the file name and the reason when it cannot be opened or read (a directory
/// included, and a name holding U+0000, which names no file).
Bytes readFile(std::u16string const& path);

/// Offset of the first byte that makes `text` unacceptable as a document: not well-formed UTF-8
/// or, with `xmlCharsOnly`, the start of a character that XML does not allow even as text (a C0
/// control other than tab, line feed and carriage return, U+FFFE, U+FFFF); `npos` when every
/// byte is fine.
std::size_t findBadByte(std::string_view text, bool xmlCharsOnly) noexcept;

}  // namespace okf::zero::io::detail
