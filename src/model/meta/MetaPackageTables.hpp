// The rows from which MetaPackageVantor_filter builds its elements.
//
// One row per metamodel element, in creation order: a class row lists its own properties and
// operations, an operation row carries its arguments. Every row names the package member (slot)
// that receives the element's handle, so each element's attributes are written down once and
// both phases (instantiation, weaving) are plain walks over the same rows. Property, operation
// and argument rows are compile-time constants; the class rows are made on first use.
#pragma once

#include <cstddef>
#include <cstdint>

#include <boost/uuid/uuid.hpp>

#include "vantor/filter/MetaPackageVantor_filter.hpp"

#include "PackageIdentity.hpp"

namespace vantor::filter::metapackage {

using Package = MetaPackageVantor_filter;

template <class Row>
struct Rows {
    Row const* first = nullptr;
    std::size_t count = 0;
    Row const* begin() const noexcept { return first; }
    Row const* end() const noexcept { return first + count; }
};

template <class Row, std::size_t N>
constexpr Rows<Row> rowsOf(Row const (&rows)[N]) noexcept {
    return {rows, N};
}

/// The type of a typed element: a registered type looked up by qualified name when the package
/// is woven, or one of this package's classes (its slot). Neither: no type (a void operation).
struct TypeRef {
    char16_t const* name = nullptr;
    okf::zero::meta::Class Package::*cls = nullptr;
    constexpr bool isNone() const noexcept { return name == nullptr && cls == nullptr; }
};
constexpr TypeRef named(char16_t const* qualifiedName) noexcept {
    return {qualifiedName, nullptr};
}
constexpr TypeRef ofClass(okf::zero::meta::Class Package::*cls) noexcept {
    return {nullptr, cls};
}

/// Bounds, and whether the element is made ordered when woven.
struct Multiplicity {
    std::uint32_t lower = 1;
    std::uint32_t upper = 1;
    bool ordered = false;
};
inline constexpr Multiplicity ONE{1, 1, false};
/// The two list arguments.
inline constexpr Multiplicity ORDERED_LIST{0, okf::zero::meta::UNBOUNDED, true};
/// The result of `getFilterResults`.
inline constexpr Multiplicity UNORDERED_LIST{0, okf::zero::meta::UNBOUNDED, false};

/// The qualified names of the registered types that the package's elements are given.
inline constexpr char16_t STRING[] = u"String";
inline constexpr char16_t BOOLEAN[] = u"Boolean";
inline constexpr char16_t DATE_TIME[] = u"DateTime";
inline constexpr char16_t UINTEGER8[] = u"UInteger8";
inline constexpr char16_t UINTEGER16[] = u"UInteger16";
inline constexpr char16_t FILTER_TYPE[] = u"vantor.filter.FilterType";
inline constexpr char16_t FILTER_MODE[] = u"vantor.filter.FilterMode";
inline constexpr char16_t IFILTER[] = u"vantor.filter.IFilter";

// ---- properties -------------------------------------------------------------------------------

/// Value kinds given at creation: the whole multiplicity of a property.
inline constexpr okf::zero::meta::ValueFlags SINGLE = okf::zero::meta::ValueFlags::SINGLE;
inline constexpr okf::zero::meta::ValueFlags MANY = okf::zero::meta::ValueFlags::MANY;

/// Flags of a property row (set to true in the first phase, except containment, which is given
/// at creation).
enum PropertyFlag : unsigned {
    CONTAINMENT = 1u << 0,
    ORDERED = 1u << 1,
    UNIQUE = 1u << 2,
    TRANSIENT = 1u << 3,
    DERIVED_READ_ONLY = 1u << 4,
};

/// Whether and how a property's default is set: not at all, explicitly empty, or a literal.
struct Default {
    enum Kind { NONE, EMPTY, LITERAL };
    Kind kind = NONE;
    char16_t const* literal = nullptr;
};
inline constexpr Default NO_DEFAULT{Default::NONE, nullptr};
inline constexpr Default EMPTY_DEFAULT{Default::EMPTY, nullptr};
constexpr Default literal(char16_t const* text) noexcept {
    return {Default::LITERAL, text};
}

struct PropertyRow {
    okf::zero::meta::Property Package::*slot;
    char16_t const* name;
    TypeRef type;
    okf::zero::meta::ValueFlags valueFlags;
    unsigned flags;  ///< PropertyFlag bits
    Default defaultValue;
    int index;  ///< property index; 0 for the derived properties, which have none
    char const* uuid;

    constexpr bool has(PropertyFlag flag) const noexcept { return (flags & flag) != 0; }
};

// ---- operations and arguments -----------------------------------------------------------------

struct ArgumentRow {
    okf::zero::meta::Argument Package::*slot = nullptr;  ///< null: unused row
    char16_t const* name = nullptr;
    char16_t const* type = nullptr;  ///< every argument has a registered type
    Multiplicity multiplicity;
    boost::uuids::uuid uuid{};
};

/// The result of an operation: a type with bounds, or none.
struct Result {
    TypeRef type;
    Multiplicity multiplicity;
};
inline constexpr Result NO_RESULT{};
constexpr Result one(TypeRef type) noexcept {
    return {type, ONE};
}
constexpr Result unorderedList(TypeRef type) noexcept {
    return {type, UNORDERED_LIST};
}

enum Visibility : bool { NOT_PUBLIC = false, PUBLIC = true };

inline constexpr std::size_t MAX_ARGUMENTS = 5;

struct OperationRow {
    okf::zero::meta::Operation Package::*slot;
    char16_t const* name;
    Visibility visibility;
    Result result;
    boost::uuids::uuid uuid;
    ArgumentRow arguments[MAX_ARGUMENTS];  ///< in order; the unused rows at the end have no slot

    constexpr std::size_t argumentCount() const noexcept {
        std::size_t n = 0;
        while (n < MAX_ARGUMENTS && arguments[n].slot != nullptr)
            ++n;
        return n;
    }
    Rows<ArgumentRow> argumentRows() const noexcept { return {arguments, argumentCount()}; }
};

/// Operation rows of each class that has operations (OperationTable.cpp).
Rows<OperationRow> vantorFilterManagerOperations() noexcept;
Rows<OperationRow> vantorFilterSpecificationOperations() noexcept;
Rows<OperationRow> filterManagerOperations() noexcept;
Rows<OperationRow> filterSpecificationOperations() noexcept;

// ---- classes ----------------------------------------------------------------------------------

struct ClassRow {
    okf::zero::meta::Class Package::*slot;
    char16_t const* name;
    char const* qualifiedName;
    char const* uuid;
    /// Null: the framework's class of okf::zero::ModelElement.
    okf::zero::meta::Class Package::*superclass;
    Rows<PropertyRow> properties;
    Rows<OperationRow> operations;
    /// The invoker step of each of the class's operations; null for a class without operations.
    void (Package::*bindInvokers)(okf::zero::meta::Operation const&) const;
};

// ---- type registration (TypeRegistration.cpp) -------------------------------------------------

/// Registers the class in `slot` with its collection and builder factories, then its names
/// (namespace form, `qualifiedName`, and an empty third name).
void registerClassType(okf::zero::meta::MetaRegistry& registry,
                       okf::zero::meta::Class Package::*slot, okf::zero::meta::Class const& cls,
                       char const* qualifiedName);

}  // namespace vantor::filter::metapackage

/// Access to the class rows for the package's own members (ClassTable.cpp).
struct MetaPackageVantor_filter::Tables {
    /// The six classes in creation, weaving and registration order.
    static vantor::filter::metapackage::Rows<vantor::filter::metapackage::ClassRow> classes();
};
