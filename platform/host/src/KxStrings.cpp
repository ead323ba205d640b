#include "host/KxStrings.hpp"

#include "host/Blocks.hpp"

#include "Catalog.hpp"

#include <cstdint>

namespace {

std::u16string charRow(kxArray const* array, std::size_t row) {
    std::size_t const m = kxGetM(array);
    std::size_t const n = kxGetN(array);
    if (m == 0 && row == 0) {
        return {};
    }
    if (row >= m) {
        host::impl::fail("bvsv:string", "IndexOutOfRange", static_cast<std::int64_t>(row),
                         static_cast<std::int64_t>(m));
    }
    char16_t const* chars = kxGetChars(array);
    std::u16string text;
    text.reserve(n);
    for (std::size_t column = 0; column < n; ++column) {
        text.push_back(chars[row + column * m]);  // column-major
    }
    return text;
}

}  // namespace

bool bvsvKxIsChar(kxArray const* array) {
    return kxIsChar(array);
}

std::u16string bvsvGetUStringFromKxArray(kxArray const* array, int index, int handleMode) {
    if (index < 0) {
        host::impl::fail("bvsv:string", "IndexOutOfRange", static_cast<std::int64_t>(index),
                         static_cast<std::int64_t>(kxGetNumberOfElements(array)));
    }
    std::size_t const position = static_cast<std::size_t>(index);
    if (kxIsChar(array)) {
        return charRow(array, position);
    }
    if (kxIsCell(array)) {
        if (position >= kxGetNumberOfElements(array)) {
            host::impl::fail("bvsv:string", "IndexOutOfRange", static_cast<std::int64_t>(index),
                             static_cast<std::int64_t>(kxGetNumberOfElements(array)));
        }
        kxArray const* cell = kxGetCell(array, position);
        if (!kxIsChar(cell)) {
            host::impl::fail("bvsv:string", "NotText",
                             static_cast<std::int64_t>(kxGetClassID(cell)));
        }
        return charRow(cell, 0);
    }
    if (handleMode != 0 && kxIsNumeric(array) && kxIsScalar(array)) {
        double const handle = kxGetScalar(array);
        if (host::Block const* block = host::blockOfHandle(handle)) {
            return block->path();
        }
        host::impl::fail("bvsv:string", "InvalidHandle", host::impl::handleText(handle));
    }
    host::impl::fail("bvsv:string", "NotText", static_cast<std::int64_t>(kxGetClassID(array)));
}
