// The reference-counted root of elements: the process-wide callback and fresh identities.
#include "okf/zero/ElementImpl.hpp"

#include <boost/uuid/random_generator.hpp>

#include "CoreAccess.hpp"

namespace okf::zero {

ElementImpl::Callback ElementImpl::m_callback = nullptr;

boost::uuids::uuid ElementImpl::generateNewUuid() {
    // One generator per thread, seeded once from the system's entropy: asking the system for
    // every identity costs a system call each, and the generator is not thread-safe.
    thread_local boost::uuids::random_generator_mt19937 generator;
    return generator();
}

namespace detail {

std::u16string uuidText(boost::uuids::uuid const& id) {
    static char const digits[] = "0123456789abcdef";
    std::u16string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back(u'-');
        text.push_back(static_cast<char16_t>(digits[id.data[i] >> 4]));
        text.push_back(static_cast<char16_t>(digits[id.data[i] & 0xF]));
    }
    return text;
}

}  // namespace detail
}  // namespace okf::zero
