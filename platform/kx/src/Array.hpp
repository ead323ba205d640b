// The inside of a host array, shared by the kx sources only.
#pragma once

#include "kx/Kx.hpp"
#include "kx/Objects.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct kxArray {
    kxClassID classID = kxUnknownClass;
    std::vector<std::size_t> dims{0, 0};
    // Elements of character, logical and numeric arrays, `kx::impl::elementSize` bytes each.
    std::vector<std::byte> data;
    // Field names of a structure array.
    std::vector<std::string> fieldNames;
    // Cells (one per element) or structure fields (element-major: element i, field f at
    // i * fieldNames.size() + f). Null is an unset value.
    // Cells, structure fields, string elements (1-by-L character arrays) or, for an enumeration
    // object, its underlying array at index 0.
    std::vector<std::unique_ptr<kxArray>> slots;
    // The object system's canonical class name of object arrays and enumeration objects.
    char const* className = nullptr;
    // Elements of an object array, each holding one reference (null: unset).
    std::vector<kx::IObject*> objects;

    kxArray() = default;
    kxArray(kxArray const&) = delete;
    kxArray& operator=(kxArray const&) = delete;
    ~kxArray();
};

namespace kx::impl {

/// Bytes per element of character, logical and numeric classes; 0 for the others.
std::size_t elementSize(kxClassID classID) noexcept;
bool isNumericClass(kxClassID classID) noexcept;
/// Structure storage: a plain structure (2) or one with the object bit (18).
bool isStructClass(kxClassID classID) noexcept;

/// The element count of m-by-n, raising "kx:array" "TooLarge" on overflow.
std::size_t checkedCount(std::size_t m, std::size_t n, std::size_t elementBytes);

/// A new m-by-n array of the class, its data zero-filled (character, logical, numeric) or its
/// cells unset.
std::unique_ptr<kxArray> makeArray(kxClassID classID, std::size_t m, std::size_t n);

/// Raises "kx:array" "IndexOutOfRange" unless index < kxGetNumberOfElements(array).
void checkIndex(kxArray const& array, std::size_t index);

/// Raises "kx:array" "NullArray" for a null array given to a function that changes it.
kxArray& checkedTarget(kxArray* array, char const* operation);

}  // namespace kx::impl
