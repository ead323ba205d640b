// Small helpers shared by the scripting support's units.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "nexo/internal/Interned.hpp"

struct kxArray;

namespace nexo {
class NXOObject;
}

namespace okf::zero::ki::detail {

/// A host value owned by native code for the time of a call.
struct DestroyHostArray {
    void operator()(kxArray* array) const noexcept;
};
using OwnedArray = std::unique_ptr<kxArray, DestroyHostArray>;

/// The interned identifier of `name` ("" gives the null identifier).
nexo::internal::Interned intern(std::string_view name);

/// `text` as 8-bit text, for texts that only hold ASCII (identities, date-times); false, with
/// `narrow` unspecified, when a character is not ASCII.
bool asciiText(std::u16string_view text, std::string& narrow);

/// The text after the last "." of a dotted name.
std::string shortNameOf(std::string const& fullName);

/// Raises "Korvane:class" "InvalidHandle" (never returns).
[[noreturn]] void raiseInvalidHandle();

/// Object `index` of `value` with a reference for the caller, or null (no such element, no
/// object).
nexo::NXOObject* objectAt(kxArray const* value, std::size_t index);

/// Holds the reference that `objectAt` gave and releases it.
class HeldObject {
public:
    explicit HeldObject(kxArray const* value, std::size_t index = 0)
        : m_object(objectAt(value, index)) {}
    ~HeldObject();
    HeldObject(HeldObject const&) = delete;
    HeldObject& operator=(HeldObject const&) = delete;
    nexo::NXOObject* get() const noexcept { return m_object; }
    nexo::NXOObject* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    nexo::NXOObject* m_object;
};

/// Hands `value` (owned) to the caller through an invoke's result slot: stored when the slot is
/// given, destroyed otherwise; the output count becomes 1.
void giveResult(int* nOut, kxArray** result, kxArray* value);

}  // namespace okf::zero::ki::detail
