// Small helpers shared by the scripting support's units.
#include "Support.hpp"

#include "kx/HostError.hpp"
#include "kx/Kx.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"

namespace okf::zero::ki::detail {

void DestroyHostArray::operator()(kxArray* array) const noexcept {
    kxDestroyArray(array);
}

nexo::internal::Interned intern(std::string_view name) {
    return nexo::internal::makeInterned(name);
}

bool asciiText(std::u16string_view text, std::string& narrow) {
    narrow.clear();
    narrow.reserve(text.size());
    for (char16_t const c : text) {
        // 0x7F is the last ASCII code, so the cast below loses nothing. On a failure narrow holds
        // the characters before the offending one.
        if (c > 0x7F)
            return false;
        narrow.push_back(static_cast<char>(c));
    }
    return true;
}

std::string shortNameOf(std::string const& fullName) {
    std::size_t const dot = fullName.rfind('.');
    // "a.b.C" gives "C", a name without a dot is returned whole, and "a." gives an empty string.
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

// Declared noreturn, so kxErrMsgId must never come back here.
void raiseInvalidHandle() {
    kxErrMsgId("Korvane:class:InvalidHandle");
}

nexo::NXOObject* objectAt(kxArray const* value, std::size_t index) {
    if (index >= kxGetNumberOfElements(value))
        return nullptr;
    return nxGetArrayElement(value, index);
}

HeldObject::~HeldObject() {
    // The pointer is null when the lookup found no object, and then there is no reference to give
    // back.
    if (m_object)
        m_object->release();
}

void giveResult(int* nOut, kxArray** result, kxArray* value) {
    if (result)
        *result = value;
    else
        kxDestroyArray(value);
    if (nOut)
        *nOut = 1;
}

}  // namespace okf::zero::ki::detail
