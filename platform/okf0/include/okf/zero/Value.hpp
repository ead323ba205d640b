// Typed values of reflection, builders, invokers and old-value reports.
//
// A value carries a metamodel type, whether it is a single value or a collection, and a payload.
// Single values own a copy of their payload. A collection value either refers to an element's
// (or a storage's) own collection without owning it, or owns a detached list (invoker results,
// arguments). Enumeration values carry their 32-bit number; the type tells which enumeration.
//
// `checkCompatible(target)` raises "CannotCastIncompatibleTypes" (okf0:messages) with the
// qualified name of the value's type when the value's type is not `target` (or, for classes, a
// class derived from it). `getValue<T>` is the typed access: a value without payload gives the
// empty value of T ("" / false / 0 / not_a_date_time / null handle / empty list).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "okf/zero/ModelElement.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero {

/// A type handle that a value refers to without taking a reference of its own. For a value that
/// lives shorter than the handle (a loader's values, made per attribute from the type that its
/// class description keeps): counting the type in and out for each would only cost two atomic
/// operations. Copies of such a value count their type as every other value does.
struct BorrowedType {
    meta::Type const& type;
};

/// The value description of a property: its type and multiplicity.
class ValueMeta {
public:
    ValueMeta() = default;
    explicit ValueMeta(meta::Property const& property);
    ValueMeta(meta::Type const& type, bool isCollection, bool isOrdered = true,
              bool isUnique = false)
        : m_type(type), m_collection(isCollection), m_ordered(isOrdered), m_unique(isUnique) {}
    ValueMeta(BorrowedType type, bool isCollection) noexcept
        : m_borrowed(&type.type), m_collection(isCollection) {}
    ValueMeta(ValueMeta const& other)
        : m_type(other.getType()),
          m_collection(other.m_collection),
          m_ordered(other.m_ordered),
          m_unique(other.m_unique) {}
    ValueMeta(ValueMeta&& other) noexcept
        : m_type(other.m_borrowed ? *other.m_borrowed : std::move(other.m_type)),
          m_collection(other.m_collection),
          m_ordered(other.m_ordered),
          m_unique(other.m_unique) {}
    ValueMeta& operator=(ValueMeta const& other) {
        if (this != &other)
            *this = ValueMeta(other);
        return *this;
    }
    ValueMeta& operator=(ValueMeta&& other) noexcept {
        if (this != &other) {
            m_type = other.m_borrowed ? *other.m_borrowed : std::move(other.m_type);
            m_borrowed = nullptr;
            m_collection = other.m_collection;
            m_ordered = other.m_ordered;
            m_unique = other.m_unique;
        }
        return *this;
    }

    meta::Type const& getType() const noexcept { return m_borrowed ? *m_borrowed : m_type; }
    bool isCollection() const noexcept { return m_collection; }
    bool isOrdered() const noexcept { return m_ordered; }
    bool isUnique() const noexcept { return m_unique; }

private:
    meta::Type m_type;                       ///< counted, unless the type is borrowed
    meta::Type const* m_borrowed = nullptr;  ///< the borrowed type's handle, or null
    bool m_collection = false;
    bool m_ordered = true;
    bool m_unique = false;
};

class Value {
public:
    using Payload =
        std::variant<std::monostate, std::u16string, bool, std::int64_t, std::uint64_t, double,
                     boost::posix_time::ptime, ModelElement, std::vector<std::u16string>,
                     std::vector<ModelElement>, AbstractCollection const*>;

    /// No type, no payload.
    Value() = default;
    /// A single value (or, with a list payload, an owned collection value) of `type`. Inline,
    /// as its meta: reflection makes one for every attribute it reads.
    Value(meta::Type const& type, Payload payload)
        : m_meta(type, std::holds_alternative<std::vector<std::u16string>>(payload) ||
                           std::holds_alternative<std::vector<ModelElement>>(payload)),
          m_payload(std::move(payload)) {}
    /// The same with the payload of kind T made in place from `args` (no payload moved).
    template <class T, class... Args>
    Value(meta::Type const& type, std::in_place_type_t<T> kind, Args&&... args)
        : m_meta(type, IS_LIST<T>), m_payload(kind, std::forward<Args>(args)...) {}
    /// The same of a borrowed type (see BorrowedType: the value must not outlive the handle).
    template <class T, class... Args>
    Value(BorrowedType type, std::in_place_type_t<T> kind, Args&&... args)
        : m_meta(type, IS_LIST<T>), m_payload(kind, std::forward<Args>(args)...) {}
    /// A collection value referring to `collection` (not owned; may be null: an empty list).
    Value(ValueMeta meta, AbstractCollection const* collection) noexcept
        : m_meta(std::move(meta)), m_payload(collection) {}

    meta::Type const& getType() const noexcept { return m_meta.getType(); }
    ValueMeta const& getValueMeta() const noexcept { return m_meta; }
    bool isCollection() const noexcept { return m_meta.isCollection(); }
    bool hasPayload() const noexcept { return !std::holds_alternative<std::monostate>(m_payload); }
    Payload const& payload() const noexcept { return m_payload; }

    /// Raises "CannotCastIncompatibleTypes" unless this value's type conforms to `target`. A
    /// value of the very type asked for (most reads) is told at once.
    void checkCompatible(meta::Type const& target) const {
        if (m_meta.getType() != target || target.isNull())
            checkConforms(target);
    }

    /// Typed access. T: std::u16string, bool, integral and enumeration types, double,
    /// boost::posix_time::ptime, ModelElement (and typed handles, checked by dynamic cast),
    /// std::vector<std::u16string>, std::vector<ModelElement>. A payload of another kind raises
    /// "CannotCastIncompatibleTypes".
    template <class T>
    T getValue() const;

    /// The referenced collection of a collection value (null for owned lists and single values).
    AbstractCollection const* getCollection() const noexcept;

    /// Number of entries of a collection value (or 1 / 0 for single values with / without payload).
    std::size_t size() const;

    /// Elements or strings of a collection value, whatever its form (reference or owned list).
    std::vector<ModelElement> elements() const;
    std::vector<std::u16string> strings() const;

    /// The text of a string value, moved out (the value keeps an empty text; any other value
    /// gives an empty text): a caller that lent its buffer to the value takes it back.
    std::u16string takeText() && noexcept {
        auto* text = std::get_if<std::u16string>(&m_payload);
        return text ? std::move(*text) : std::u16string();
    }

private:
    template <class T>
    static constexpr bool IS_LIST = std::is_same_v<T, std::vector<std::u16string>> ||
                                    std::is_same_v<T, std::vector<ModelElement>>;

    void checkConforms(meta::Type const& target) const;
    [[noreturn]] void raiseIncompatible() const;
    std::u16string const& stringPayload() const;
    bool boolPayload() const;
    std::int64_t integerPayload() const;
    double doublePayload() const;
    boost::posix_time::ptime timePayload() const;
    ModelElement elementPayload() const;

    ValueMeta m_meta;
    Payload m_payload;
};

template <class T>
T Value::getValue() const {
    if constexpr (std::is_same_v<T, std::u16string>) {
        return hasPayload() ? stringPayload() : std::u16string();
    } else if constexpr (std::is_same_v<T, bool>) {
        return hasPayload() ? boolPayload() : false;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return hasPayload() ? static_cast<T>(integerPayload()) : T{};
    } else if constexpr (std::is_floating_point_v<T>) {
        return hasPayload() ? static_cast<T>(doublePayload()) : T{};
    } else if constexpr (std::is_same_v<T, boost::posix_time::ptime>) {
        return hasPayload() ? timePayload() : boost::posix_time::ptime();
    } else if constexpr (std::is_same_v<T, std::vector<std::u16string>>) {
        return strings();
    } else if constexpr (std::is_same_v<T, std::vector<ModelElement>>) {
        return elements();
    } else if constexpr (std::is_same_v<T, ModelElement>) {
        return hasPayload() ? elementPayload() : ModelElement();
    } else {
        static_assert(std::is_base_of_v<ModelElement, T>, "unsupported value type");
        if (!hasPayload())
            return T();
        ModelElement e = elementPayload();
        if (e.isNull())
            return T();
        T typed = element_cast<T>(e);
        if (typed.isNull())
            raiseIncompatible();
        return typed;
    }
}

}  // namespace okf::zero
