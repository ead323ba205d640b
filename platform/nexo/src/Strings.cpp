#include "nexo/factory/Strings.hpp"

#include "kx/Objects.hpp"
#include "nexo/Errors.hpp"

#include <atomic>

namespace nexo::factory {

namespace {
std::atomic<bool> m_stringTypesReady{false};
}  // namespace

std::u16string extractString(kxArray const* value) {
    if (kxIsChar(value)) {
        char16_t const* chars = kxGetChars(value);
        return std::u16string(chars, chars + kxGetNumberOfElements(value));
    }
    if (kxIsStringArray(value) && kxGetNumberOfElements(value) == 1) {
        std::size_t length = 0;
        char16_t const* chars = kxGetStringElement(value, 0, &length);
        return std::u16string(chars, chars + length);
    }
    errors::raise(errors::NOT_A_STRING);
}

bool isStringVector(kxArray const* value) {
    return kxIsStringArray(value);
}

std::vector<std::u16string> extractFromStringVector(kxArray const* value) {
    if (!kxIsStringArray(value)) {
        errors::raise(errors::NOT_A_STRING);
    }
    std::vector<std::u16string> strings;
    std::size_t const count = kxGetNumberOfElements(value);
    strings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t length = 0;
        char16_t const* chars = kxGetStringElement(value, i, &length);
        strings.emplace_back(chars, chars + length);
    }
    return strings;
}

void errorMustBeCellArray() {
    errors::raise(errors::MUST_BE_CELL_ARRAY);
}

void errorMustBeString(std::size_t index) {
    errors::raise(errors::MUST_BE_STRING, static_cast<std::int64_t>(index + 1));
}

namespace detail {

void initStringDataTypes() {
    m_stringTypesReady.store(true, std::memory_order_release);
}

bool stringDataTypesReady() noexcept {
    return m_stringTypesReady.load(std::memory_order_acquire);
}

}  // namespace detail
}  // namespace nexo::factory
