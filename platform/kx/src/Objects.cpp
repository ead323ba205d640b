#include "kx/Objects.hpp"

#include "Array.hpp"
#include "kx/Matrix.hpp"
#include "kx/Memory.hpp"
#include "kx/testing/ClassCode.hpp"

#include <cstdlib>
#include <utility>

namespace {

bool isObjectCode(kxClassID classID) noexcept {
    return (classID & kxObjectClassBit) != 0;
}

bool hasClassPointer(kxArray const* array) noexcept {
    return array != nullptr &&
           (array->classID == kxObjectClass || array->classID == kxEnumerationClass);
}

}  // namespace

bool kxIsObject(kxArray const* array) {
    return array != nullptr && isObjectCode(array->classID);
}

char const* kxGetObjectClass(kxArray const* array) {
    return hasClassPointer(array) ? array->className : nullptr;
}

void kxSetObjectClass(kxArray* array, char const* className) {
    kxArray& target = kx::impl::checkedTarget(array, "kxSetObjectClass");
    if (!hasClassPointer(&target)) {
        kxErrMsgId("kx:array:NotAnObjectArray", "kxSetObjectClass");
    }
    target.className = className;
}

kxArray* kxCreateObjectMatrix(std::size_t m, std::size_t n, char const* className) {
    auto array = kx::impl::makeArray(kxObjectClass, m, n);
    array->className = className;
    return array.release();
}

bool kxIsObjectArray(kxArray const* array) {
    return kxGetClassID(array) == kxObjectClass;
}

kx::IObject* kxGetObject(kxArray const* array, std::size_t index) {
    if (!kxIsObjectArray(array)) {
        return nullptr;
    }
    kx::impl::checkIndex(*array, index);
    return array->objects[index];
}

void kxSetObject(kxArray* array, std::size_t index, kx::IObject* object) {
    kxArray& target = kx::impl::checkedTarget(array, "kxSetObject");
    if (!kxIsObjectArray(&target)) {
        kxErrMsgId("kx:array:NotAnObjectArray", "kxSetObject");
    }
    kx::impl::checkIndex(target, index);
    // The new reference first: storing the element that is there already must not free it.
    if (object != nullptr) {
        object->addRef();
    }
    kx::IObject* const previous = std::exchange(target.objects[index], object);
    if (previous != nullptr) {
        previous->release();
    }
}

kxArray* kxCreateEnumeration(char const* className, kxArray const* underlying) {
    if (kxGetClassID(underlying) != kxInt32Class) {
        kxErrMsgId("kx:array:EnumerationNotInt32",
                   static_cast<std::int64_t>(kxGetClassID(underlying)));
    }
    auto array = std::make_unique<kxArray>();
    array->classID = kxEnumerationClass;
    array->dims = underlying->dims;
    array->className = className;
    array->slots.emplace_back(kxDuplicateArray(underlying));
    return array.release();
}

bool kxIsEnumeration(kxArray const* array) {
    return kxGetClassID(array) == kxEnumerationClass;
}

kxArray* kxGetUnderlyingArray(kxArray* array) {
    return const_cast<kxArray*>(kxGetUnderlyingArray(static_cast<kxArray const*>(array)));
}

kxArray const* kxGetUnderlyingArray(kxArray const* array) {
    return kxIsEnumeration(array) ? array->slots.front().get() : nullptr;
}

kxArray* kxCreateStringArray(std::size_t n) {
    auto array = kx::impl::makeArray(kxStringClass, 1, n);
    for (auto& slot : array->slots) {
        slot.reset(matrix::create(nullptr, 0));
    }
    return array.release();
}

bool kxIsStringArray(kxArray const* array) {
    return kxGetClassID(array) == kxStringClass;
}

char16_t const* kxGetStringElement(kxArray const* array, std::size_t index, std::size_t* length) {
    if (!kxIsStringArray(array)) {
        if (length != nullptr) {
            *length = 0;
        }
        return nullptr;
    }
    kx::impl::checkIndex(*array, index);
    kxArray const* text = array->slots[index].get();
    if (length != nullptr) {
        *length = kxGetNumberOfElements(text);
    }
    return kxGetChars(text);
}

void kxSetStringElement(kxArray* array, std::size_t index, char16_t const* chars,
                        std::size_t length) {
    kxArray& target = kx::impl::checkedTarget(array, "kxSetStringElement");
    if (!kxIsStringArray(&target)) {
        kxErrMsgId("kx:array:NotAStringArray", "kxSetStringElement");
    }
    kx::impl::checkIndex(target, index);
    target.slots[index].reset(matrix::create(chars, length));
}

void ylFree(void* memory) noexcept {
    std::free(memory);
}

namespace kx::testing {

kxArray* setClassCode(kxArray* array, std::int32_t classCode) noexcept {
    if (array != nullptr) {
        array->classID = static_cast<kxClassID>(classCode);
    }
    return array;
}

}  // namespace kx::testing
