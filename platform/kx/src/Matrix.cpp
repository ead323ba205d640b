#include "kx/Matrix.hpp"

#include "Array.hpp"

#include <cstring>

namespace matrix {

kxArray* create(char16_t const* chars, std::size_t length) {
    if (chars == nullptr && length != 0) {
        kxErrMsgId("kx:array:NullArray", "matrix::create");
    }
    auto array = kx::impl::makeArray(kxCharClass, 1, length);
    if (length != 0) {
        std::memcpy(array->data.data(), chars, length * sizeof(char16_t));
    }
    return array.release();
}

namespace detail {

kxArray* do_create_numeric() {
    return kx::impl::makeArray(kxDoubleClass, 0, 0).release();
}

}  // namespace detail
}  // namespace matrix
