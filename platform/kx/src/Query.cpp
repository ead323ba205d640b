#include "Array.hpp"

#include <cstring>

namespace {

template <class T>
T readAs(void const* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

kxClassID kxGetClassID(kxArray const* array) {
    return array ? array->classID : kxUnknownClass;
}

std::size_t kxGetNumberOfElements(kxArray const* array) {
    if (array == nullptr) {
        return 0;
    }
    std::size_t count = 1;
    for (std::size_t d : array->dims) {
        count *= d;
    }
    return count;
}

std::size_t kxGetM(kxArray const* array) {
    return array ? array->dims.front() : 0;
}

std::size_t kxGetN(kxArray const* array) {
    if (array == nullptr) {
        return 0;
    }
    std::size_t n = 1;
    for (std::size_t i = 1; i < array->dims.size(); ++i) {
        n *= array->dims[i];
    }
    return n;
}

std::size_t kxGetNumberOfDimensions(kxArray const* array) {
    return array ? array->dims.size() : 0;
}

std::size_t const* kxGetDimensions(kxArray const* array) {
    return array ? array->dims.data() : nullptr;
}

std::size_t kxGetElementSize(kxArray const* array) {
    return array ? kx::impl::elementSize(array->classID) : 0;
}

bool kxIsChar(kxArray const* array) {
    return kxGetClassID(array) == kxCharClass;
}

bool kxIsLogical(kxArray const* array) {
    return kxGetClassID(array) == kxLogicalClass;
}

bool kxIsStruct(kxArray const* array) {
    return kx::impl::isStructClass(kxGetClassID(array));
}

bool kxIsCell(kxArray const* array) {
    return kxGetClassID(array) == kxCellClass;
}

bool kxIsNumeric(kxArray const* array) {
    return kx::impl::isNumericClass(kxGetClassID(array));
}

bool kxIsDouble(kxArray const* array) {
    return kxGetClassID(array) == kxDoubleClass;
}

bool kxIsEmpty(kxArray const* array) {
    return kxGetNumberOfElements(array) == 0;
}

bool kxIsScalar(kxArray const* array) {
    return array != nullptr && kxGetNumberOfElements(array) == 1;
}

char16_t* kxGetChars(kxArray* array) {
    return const_cast<char16_t*>(kxGetChars(static_cast<kxArray const*>(array)));
}

char16_t const* kxGetChars(kxArray const* array) {
    return kxIsChar(array) ? reinterpret_cast<char16_t const*>(array->data.data()) : nullptr;
}

kxLogical* kxGetLogicals(kxArray* array) {
    return const_cast<kxLogical*>(kxGetLogicals(static_cast<kxArray const*>(array)));
}

kxLogical const* kxGetLogicals(kxArray const* array) {
    return kxIsLogical(array) ? reinterpret_cast<kxLogical const*>(array->data.data()) : nullptr;
}

void* kxGetData(kxArray* array) {
    return const_cast<void*>(kxGetData(static_cast<kxArray const*>(array)));
}

void const* kxGetData(kxArray const* array) {
    return kxIsNumeric(array) ? static_cast<void const*>(array->data.data()) : nullptr;
}

double kxGetScalar(kxArray const* array) {
    if (kxIsEmpty(array) || kx::impl::elementSize(array->classID) == 0) {
        kxErrMsgId("kx:array:NotAScalarValue", static_cast<std::int64_t>(kxGetClassID(array)));
    }
    void const* first = array->data.data();
    switch (array->classID) {
        case kxCharClass:
            return readAs<char16_t>(first);
        case kxLogicalClass:
            return readAs<kxLogical>(first) ? 1.0 : 0.0;
        case kxDoubleClass:
            return readAs<double>(first);
        case kxSingleClass:
            return readAs<float>(first);
        case kxInt8Class:
            return readAs<std::int8_t>(first);
        case kxUInt8Class:
            return readAs<std::uint8_t>(first);
        case kxInt16Class:
            return readAs<std::int16_t>(first);
        case kxUInt16Class:
            return readAs<std::uint16_t>(first);
        case kxInt32Class:
            return readAs<std::int32_t>(first);
        case kxUInt32Class:
            return readAs<std::uint32_t>(first);
        case kxInt64Class:
            return static_cast<double>(readAs<std::int64_t>(first));
        case kxUInt64Class:
            return static_cast<double>(readAs<std::uint64_t>(first));
        default:
            break;
    }
    kxErrMsgId("kx:array:NotAScalarValue", static_cast<std::int64_t>(array->classID));
}
