#include "Array.hpp"

#include "kx/Matrix.hpp"

#include <cstring>
#include <limits>
#include <utility>

namespace kx::impl {

std::size_t elementSize(kxClassID classID) noexcept {
    switch (classID) {
        case kxCharClass:
            return sizeof(char16_t);
        case kxLogicalClass:
            return sizeof(kxLogical);
        case kxDoubleClass:
            return sizeof(double);
        case kxSingleClass:
            return sizeof(float);
        case kxInt8Class:
        case kxUInt8Class:
            return 1;
        case kxInt16Class:
        case kxUInt16Class:
            return 2;
        case kxInt32Class:
        case kxUInt32Class:
            return 4;
        case kxInt64Class:
        case kxUInt64Class:
            return 8;
        default:
            return 0;
    }
}

bool isNumericClass(kxClassID classID) noexcept {
    return classID >= kxDoubleClass && classID <= kxUInt64Class;
}

bool isStructClass(kxClassID classID) noexcept {
    return (classID & ~kxObjectClassBit) == kxStructClass;
}

std::size_t checkedCount(std::size_t m, std::size_t n, std::size_t elementBytes) {
    std::size_t const limit =
        std::numeric_limits<std::size_t>::max() / (elementBytes ? elementBytes : 1);
    if (n != 0 && m > limit / n) {
        kxErrMsgId("kx:array:TooLarge", static_cast<std::int64_t>(m), static_cast<std::int64_t>(n));
    }
    return m * n;
}

std::unique_ptr<kxArray> makeArray(kxClassID classID, std::size_t m, std::size_t n) {
    std::size_t const size = elementSize(classID);
    std::size_t const count = checkedCount(m, n, size);
    auto array = std::make_unique<kxArray>();
    array->classID = classID;
    array->dims = {m, n};
    if (size != 0) {
        array->data.assign(count * size, std::byte{0});
    } else if (classID == kxObjectClass) {
        array->objects.assign(count, nullptr);
    } else if (classID == kxCellClass || classID == kxStringClass) {
        array->slots.resize(count);
    }
    return array;
}

void checkIndex(kxArray const& array, std::size_t index) {
    std::size_t const count = kxGetNumberOfElements(&array);
    if (index >= count) {
        kxErrMsgId("kx:array:IndexOutOfRange", static_cast<std::int64_t>(index),
                   static_cast<std::int64_t>(count));
    }
}

kxArray& checkedTarget(kxArray* array, char const* operation) {
    if (array == nullptr) {
        kxErrMsgId("kx:array:NullArray", operation);
    }
    return *array;
}

}  // namespace kx::impl

kxArray::~kxArray() {
    for (kx::IObject* object : objects) {
        if (object != nullptr) {
            object->release();
        }
    }
}

namespace {

std::unique_ptr<kxArray> duplicate(kxArray const& source) {
    auto copy = std::make_unique<kxArray>();
    copy->classID = source.classID;
    copy->dims = source.dims;
    copy->data = source.data;
    copy->fieldNames = source.fieldNames;
    copy->className = source.className;
    copy->objects = source.objects;
    for (kx::IObject* object : copy->objects) {
        if (object != nullptr) {
            object->addRef();
        }
    }
    copy->slots.reserve(source.slots.size());
    for (auto const& slot : source.slots) {
        copy->slots.push_back(slot ? duplicate(*slot) : nullptr);
    }
    return copy;
}

}  // namespace

kxArray* kxCreateString_UTF16(char16_t const* text) {
    std::size_t length = 0;
    if (text != nullptr) {
        while (text[length] != u'\0') {
            ++length;
        }
    }
    return matrix::create(text, length);
}

kxArray* kxCreateLogicalScalar(bool value) {
    auto array = kx::impl::makeArray(kxLogicalClass, 1, 1);
    kxLogical const element = value;
    std::memcpy(array->data.data(), &element, sizeof element);
    return array.release();
}

kxArray* kxCreateLogicalMatrix(std::size_t m, std::size_t n) {
    return kx::impl::makeArray(kxLogicalClass, m, n).release();
}

kxArray* kxCreateDoubleScalar(double value) {
    auto array = kx::impl::makeArray(kxDoubleClass, 1, 1);
    std::memcpy(array->data.data(), &value, sizeof value);
    return array.release();
}

kxArray* kxCreateNumericMatrix(std::size_t m, std::size_t n, kxClassID classID,
                               kxComplexity complexity) {
    if (!kx::impl::isNumericClass(classID)) {
        kxErrMsgId("kx:array:NotNumericClass", static_cast<std::int64_t>(classID));
    }
    if (complexity != kxReal) {
        kxErrMsgId("kx:array:ComplexNotSupported");
    }
    return kx::impl::makeArray(classID, m, n).release();
}

kxArray* kxCreateStructMatrix(std::size_t m, std::size_t n, int fieldCount,
                              char const* const* fieldNames) {
    if (fieldCount < 0 || (fieldCount > 0 && fieldNames == nullptr)) {
        kxErrMsgId("kx:array:InvalidFieldName", "");
    }
    auto array = kx::impl::makeArray(kxStructClass, m, n);
    kxArray* const result = array.get();
    for (int f = 0; f < fieldCount; ++f) {
        char const* name = fieldNames[f];
        if (name != nullptr && kxGetFieldNumber(result, name) >= 0) {
            kxErrMsgId("kx:array:DuplicateFieldName", name);
        }
        kxAddField(result, name);
    }
    return array.release();
}

kxArray* kxCreateCellMatrix(std::size_t m, std::size_t n) {
    return kx::impl::makeArray(kxCellClass, m, n).release();
}

kxArray* kxDuplicateArray(kxArray const* array) {
    return array ? duplicate(*array).release() : nullptr;
}

void kxDestroyArray(kxArray* array) {
    // Every array was made by `makeArray` or `duplicate` as a std::unique_ptr and released to its
    // caller; taking it back frees its fields and cells with it.
    std::unique_ptr<kxArray> owned(array);
}
