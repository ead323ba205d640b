#include "Array.hpp"

#include <cstring>
#include <utility>

namespace {

kxArray* slotOf(kxArray const& array, std::size_t index, int field) {
    std::size_t const fields = array.fieldNames.size();
    return array.slots[index * fields + static_cast<std::size_t>(field)].get();
}

}  // namespace

int kxGetNumberOfFields(kxArray const* array) {
    return kxIsStruct(array) ? static_cast<int>(array->fieldNames.size()) : 0;
}

char const* kxGetFieldNameByNumber(kxArray const* array, int number) {
    if (number < 0 || number >= kxGetNumberOfFields(array)) {
        return nullptr;
    }
    return array->fieldNames[static_cast<std::size_t>(number)].c_str();
}

int kxGetFieldNumber(kxArray const* array, char const* name) {
    if (name == nullptr || !kxIsStruct(array)) {
        return -1;
    }
    for (std::size_t f = 0; f < array->fieldNames.size(); ++f) {
        if (array->fieldNames[f] == name) {
            return static_cast<int>(f);
        }
    }
    return -1;
}

int kxAddField(kxArray* array, char const* name) {
    kxArray& target = kx::impl::checkedTarget(array, "kxAddField");
    if (!kx::impl::isStructClass(target.classID)) {
        kxErrMsgId("kx:array:NotAStructure", "kxAddField");
    }
    if (name == nullptr || *name == '\0') {
        kxErrMsgId("kx:array:InvalidFieldName", name ? name : "");
    }
    int const existing = kxGetFieldNumber(array, name);
    if (existing >= 0) {
        return existing;
    }
    // Element-major layout: every element gains one slot at its end.
    std::size_t const oldFields = target.fieldNames.size();
    std::size_t const count = kxGetNumberOfElements(array);
    std::vector<std::unique_ptr<kxArray>> slots(count * (oldFields + 1));
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t f = 0; f < oldFields; ++f) {
            slots[i * (oldFields + 1) + f] = std::move(target.slots[i * oldFields + f]);
        }
    }
    target.fieldNames.emplace_back(name);
    target.slots = std::move(slots);
    return static_cast<int>(oldFields);
}

kxArray* kxGetField(kxArray* array, std::size_t index, char const* name) {
    return const_cast<kxArray*>(kxGetField(static_cast<kxArray const*>(array), index, name));
}

kxArray const* kxGetField(kxArray const* array, std::size_t index, char const* name) {
    int const field = kxGetFieldNumber(array, name);
    if (field < 0) {
        return nullptr;
    }
    kx::impl::checkIndex(*array, index);
    return slotOf(*array, index, field);
}

void kxSetField(kxArray* array, std::size_t index, char const* name, kxArray* value) {
    if (value != nullptr && value == array) {
        kxErrMsgId("kx:array:SelfReference", "kxSetField");
    }
    // Owned from the first line, so that the value is not lost when the call is refused.
    std::unique_ptr<kxArray> owned(value);
    kxArray& target = kx::impl::checkedTarget(array, "kxSetField");
    if (!kx::impl::isStructClass(target.classID)) {
        kxErrMsgId("kx:array:NotAStructure", "kxSetField");
    }
    int const field = kxGetFieldNumber(array, name);
    if (field < 0) {
        kxErrMsgId("kx:array:NoSuchField", name ? name : "");
    }
    kx::impl::checkIndex(target, index);
    target.slots[index * target.fieldNames.size() + static_cast<std::size_t>(field)] =
        std::move(owned);
}

kxArray* kxGetCell(kxArray* array, std::size_t index) {
    return const_cast<kxArray*>(kxGetCell(static_cast<kxArray const*>(array), index));
}

kxArray const* kxGetCell(kxArray const* array, std::size_t index) {
    if (!kxIsCell(array)) {
        return nullptr;
    }
    kx::impl::checkIndex(*array, index);
    return array->slots[index].get();
}

void kxSetCell(kxArray* array, std::size_t index, kxArray* value) {
    if (value != nullptr && value == array) {
        kxErrMsgId("kx:array:SelfReference", "kxSetCell");
    }
    std::unique_ptr<kxArray> owned(value);
    kxArray& target = kx::impl::checkedTarget(array, "kxSetCell");
    if (target.classID != kxCellClass) {
        kxErrMsgId("kx:array:NotACellArray", "kxSetCell");
    }
    kx::impl::checkIndex(target, index);
    target.slots[index] = std::move(owned);
}
