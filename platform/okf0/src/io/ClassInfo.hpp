// What the serializers and parsers know of one class: its stored properties in metamodel order,
// each with the form it takes in a document, computed once per class and shared by every read
// and write until the metamodel registry changes (its generation moves on).
//
// A document names elements by class qualified name and properties by name; everything else
// (value kinds, enumeration literals, integer ranges, target classes) comes from here, so that
// writing and reading never search the metamodel per element.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::io::detail {

/// How a property's values are written.
enum class ValueKind {
    STRING,
    BOOLEAN,
    ENUMERATION,
    DATE_TIME,
    SIGNED,
    UNSIGNED,
    DOUBLE,
    FLOAT,
    UUID,
    ELEMENT,
    UNSUPPORTED  ///< a type the io layer has no text form for: never written, refused on read
};

/// Where a property's values go in a document.
enum class Role {
    ATTRIBUTE,  ///< one value as text (single-valued attributes and single plain references)
    CHILD,      ///< one contained element, nested
    CHILDREN,   ///< contained elements, nested, in list order
    LIST,       ///< primitive values, one entry each
    REFERENCES  ///< plain references, one entry (an identity) each
};

struct PropertyInfo {
    meta::Property property;  ///< counted
    meta::Type type;          ///< declared type (counted)
    std::string name;         ///< UTF-8
    std::string jsonKey;      ///< what precedes the value in a JSON object: ,"name":
    ValueKind kind = ValueKind::UNSUPPORTED;
    Role role = Role::ATTRIBUTE;
    meta::PrimitiveKind primitive = meta::PrimitiveKind::STRING;
    std::int64_t minimum = 0;  ///< SIGNED range
    std::int64_t maximum = 0;
    std::uint64_t umaximum = 0;  ///< UNSIGNED range
    /// ENUMERATION: literal names (UTF-8) with their numbers, in declaration order.
    std::vector<std::pair<std::string, std::int32_t>> literals;
    meta::Enumeration::Impl const* enumeration = nullptr;
    meta::Class::Impl const* targetClass = nullptr;  ///< ELEMENT: declared class
    meta::Class target;                              ///< ELEMENT: declared class (counted)

    bool isElement() const noexcept { return kind == ValueKind::ELEMENT; }
};

struct ClassInfo {
    meta::Class cls;  ///< counted
    meta::Class::Impl const* impl = nullptr;
    std::string qualifiedName;
    /// `qualifiedName` escaped for an XML attribute, and the opening of the JSON object of an
    /// element up to its identity ({"$class":"name","$uuid":"): written once per element, made
    /// once per class.
    std::string xmlQualifiedName;
    std::string jsonObjectStart;
    /// Stored properties (not transient, not derived), in getAllProperties order.
    std::vector<PropertyInfo> properties;
    /// Indices into `properties`: first the ATTRIBUTE ones, then the others, each in metamodel
    /// order (XML needs attributes before nested content; JSON follows the same order).
    std::vector<std::uint32_t> attributes;
    std::vector<std::uint32_t> nested;
    /// `attributes` then `nested`: the order in which documents give the properties.
    std::vector<std::uint32_t> order;

    /// The stored property of that name, or null.
    PropertyInfo const* find(std::string_view name) const noexcept;
    /// The same, starting at position `cursor` of `order` and leaving it just after the
    /// property found: a document in the serializer's order finds each property of an element
    /// at once, when the search for its first one starts at 0.
    PropertyInfo const* find(std::string_view name, std::size_t& cursor) const noexcept {
        std::size_t const n = order.size();
        std::size_t pos = cursor < n ? cursor : 0;
        for (std::size_t k = 0; k < n; ++k) {
            PropertyInfo const& p = properties[order[pos]];
            if (p.name.size() == name.size() &&
                std::memcmp(p.name.data(), name.data(), name.size()) == 0) {
                cursor = pos + 1;
                return &p;
            }
            if (++pos == n)
                pos = 0;
        }
        return nullptr;
    }
    std::uint32_t indexOf(PropertyInfo const& p) const noexcept {
        return static_cast<std::uint32_t>(&p - properties.data());
    }
};

/// The process-wide table of class infos of one registry generation. Infos are immutable once
/// built and live as long as the table.
class ClassTable {
public:
    explicit ClassTable(std::uint64_t generation) : m_generation(generation) {}
    std::uint64_t generation() const noexcept { return m_generation; }

    ClassInfo const& forClass(meta::Class::Impl const& cls);
    /// The info of the class of that qualified name; null when no class has it.
    ClassInfo const* forName(std::string_view qualifiedName);

    /// The table of the registry's current generation.
    static std::shared_ptr<ClassTable> current();

private:
    static std::unique_ptr<ClassInfo> build(meta::Class::Impl const& cls);

    std::uint64_t m_generation;
    std::mutex m_mutex;
    std::unordered_map<meta::Class::Impl const*, std::unique_ptr<ClassInfo>> m_byClass;
    std::unordered_map<std::string, ClassInfo const*> m_byName;
};

/// One read's or write's view of the table: a few recently used classes without locking.
class ClassLookup {
public:
    ClassLookup() : m_table(ClassTable::current()) {}

    ClassInfo const& forClass(meta::Class::Impl const& cls) {
        if (&cls == m_lastClass)
            return *m_lastInfo;
        for (auto const& [key, info] : m_recentClasses) {
            if (key == &cls)
                return remember(&cls, info);
        }
        ClassInfo const& info = m_table->forClass(cls);
        if (m_recentClasses.size() < RECENT)
            m_recentClasses.emplace_back(&cls, &info);
        return remember(&cls, &info);
    }

    ClassInfo const* forName(std::string_view name) {
        if (m_lastInfo && name == m_lastInfo->qualifiedName)
            return m_lastInfo;
        for (ClassInfo const* info : m_recentNames) {
            if (name == info->qualifiedName)
                return &remember(info->impl, info);
        }
        ClassInfo const* info = m_table->forName(name);
        if (info) {
            if (m_recentNames.size() < RECENT)
                m_recentNames.push_back(info);
            remember(info->impl, info);
        }
        return info;
    }

private:
    static constexpr std::size_t RECENT = 16;
    ClassInfo const& remember(meta::Class::Impl const* cls, ClassInfo const* info) {
        m_lastClass = cls;
        m_lastInfo = info;
        return *info;
    }

    std::shared_ptr<ClassTable> m_table;
    meta::Class::Impl const* m_lastClass = nullptr;
    ClassInfo const* m_lastInfo = nullptr;
    std::vector<std::pair<meta::Class::Impl const*, ClassInfo const*>> m_recentClasses;
    std::vector<ClassInfo const*> m_recentNames;
};

}  // namespace okf::zero::io::detail
