/*
 * Turns metamodel classes into the flat descriptions that reading and writing work from, and
 * caches them per registry generation. A lookup by name asks the registry for the class and then
 * goes through the lookup by class, which builds the description on first use. Building walks the
 * class's properties, classifies each by its type and multiplicity, and then splits them by role
 * into the document order. The table's mutex guards just the two maps and is not held while the
 * registry is consulted or a description is built.
 */
#include "ClassInfo.hpp"

#include <limits>

#include "JsonForm.hpp"
#include "TextWriter.hpp"
#include "Utf.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::io::detail {

namespace {

// Sets the value kind and, for integers, the range. For example INTEGER8 becomes SIGNED with -128
// to 127, and UINTEGER8 becomes UNSIGNED with a maximum of 255.
void describePrimitive(PropertyInfo& info, meta::PrimitiveKind kind) {
    using K = meta::PrimitiveKind;
    info.primitive = kind;
    auto signedRange = [&](std::int64_t lo, std::int64_t hi) {
        info.kind = ValueKind::SIGNED;
        info.minimum = lo;
        info.maximum = hi;
    };
    auto unsignedRange = [&](std::uint64_t hi) {
        info.kind = ValueKind::UNSIGNED;
        info.umaximum = hi;
    };
    // There is no default case: a kind not listed here leaves info.kind at UNSUPPORTED, and build
    // then drops the property.
    switch (kind) {
        case K::STRING:
            info.kind = ValueKind::STRING;
            break;
        case K::BOOLEAN:
            info.kind = ValueKind::BOOLEAN;
            break;
        case K::DATE_TIME:
            info.kind = ValueKind::DATE_TIME;
            break;
        case K::INTEGER8:
            signedRange(INT8_MIN, INT8_MAX);
            break;
        case K::INTEGER16:
            signedRange(INT16_MIN, INT16_MAX);
            break;
        case K::INTEGER32:
            signedRange(INT32_MIN, INT32_MAX);
            break;
        case K::INTEGER64:
            signedRange(INT64_MIN, INT64_MAX);
            break;
        case K::UINTEGER8:
            unsignedRange(UINT8_MAX);
            break;
        case K::UINTEGER16:
            unsignedRange(UINT16_MAX);
            break;
        case K::UINTEGER32:
            unsignedRange(UINT32_MAX);
            break;
        case K::UINTEGER64:
            unsignedRange(UINT64_MAX);
            break;
        case K::DOUBLE:
            info.kind = ValueKind::DOUBLE;
            break;
        case K::FLOAT:
            info.kind = ValueKind::FLOAT;
            break;
        case K::UUID:
            info.kind = ValueKind::UUID;
            break;
    }
}

// Relies on the defaults of PropertyInfo: whatever is not recognised below keeps the kind
// UNSUPPORTED.
PropertyInfo describe(meta::Property const& property) {
    PropertyInfo info;
    info.property = property;
    info.name = toUtf8(property->getName());
    // The key carries its leading comma because an object always opens with class and identity, so
    // no property comes first. A property called name gives ,"name": here.
    info.jsonKey = ",\"" + escapedText(info.name, Escape::JSON) + "\":";
    info.type = property->getType();
    bool const many = property->isMany();
    if (info.type.isNull())
        return info;  // UNSUPPORTED
    // Classes are handled first and return early, because containment decides the role of element
    // values only.
    if (meta::Class cls = meta::Class::cast(info.type); !cls.isNull()) {
        info.kind = ValueKind::ELEMENT;
        info.target = cls;
        info.targetClass = cls.get();
        if (property->isContainment()) {
            info.role = many ? Role::CHILDREN : Role::CHILD;
        } else {
            // A single plain reference travels as an attribute, while several become entries of
            // their own.
            info.role = many ? Role::REFERENCES : Role::ATTRIBUTE;
        }
        return info;
    }
    info.role = many ? Role::LIST : Role::ATTRIBUTE;
    if (meta::Enumeration en = meta::Enumeration::cast(info.type); !en.isNull()) {
        info.kind = ValueKind::ENUMERATION;
        info.enumeration = en.get();
        for (meta::EnumerationLiteral const& literal : en->getLiterals()) {
            info.literals.emplace_back(toUtf8(literal.name), literal.value);
        }
    } else if (meta::PrimitiveType pt = meta::PrimitiveType::cast(info.type); !pt.isNull()) {
        // A type that is neither class, enumeration nor primitive passes both casts and stays
        // UNSUPPORTED.
        describePrimitive(info, pt->getKind());
    }
    return info;
}

}  // namespace

// The result points into properties and is valid as long as this ClassInfo. Names are compared
// exactly, as UTF-8 bytes.
PropertyInfo const* ClassInfo::find(std::string_view name) const noexcept {
    for (PropertyInfo const& p : properties) {
        if (p.name.size() == name.size() && p.name == name)
            return &p;
    }
    return nullptr;
}

std::unique_ptr<ClassInfo> ClassTable::build(meta::Class::Impl const& cls) {
    auto info = std::make_unique<ClassInfo>();
    {
        // Metamodel building happens under the registry's mutex; read it under the same one.
        std::lock_guard<std::recursive_mutex> registryLock(
            meta::MetaRegistry::getInstance()->getMutex());
        // The handle's constructor takes a non-const pointer, hence the cast; the counted handle
        // keeps the class alive as long as the info, so the raw pointer in impl stays valid too.
        info->cls = meta::Class(const_cast<meta::Class::Impl*>(&cls));
        info->impl = &cls;
        info->qualifiedName = cls.getQualifiedName();
        info->jsonObjectStart = std::string("{\"") + json::CLASS + "\":\"" +
                                escapedText(info->qualifiedName, Escape::JSON) + "\",\"" +
                                json::UUID + "\":\"";
        info->xmlQualifiedName = escapedText(info->qualifiedName, Escape::XML);
        std::vector<meta::Property> const& all = cls.getAllProperties();
        info->properties.reserve(all.size());
        for (meta::Property const& p : all) {
            // Filtering happens before indices are taken, so positions in properties can differ
            // from those in getAllProperties.
            if (p.isNull() || !p->isStored())
                continue;
            PropertyInfo described = describe(p);
            if (described.kind == ValueKind::UNSUPPORTED)
                continue;
            info->properties.push_back(std::move(described));
        }
    }
    // Runs after properties is complete, since the lists hold indices into it. With the roles
    // ATTRIBUTE, CHILDREN, ATTRIBUTE, attributes is {0, 2}, nested is {1} and order becomes {0, 2,
    // 1}.
    for (std::uint32_t i = 0; i < info->properties.size(); ++i) {
        (info->properties[i].role == Role::ATTRIBUTE ? info->attributes : info->nested)
            .push_back(i);
    }
    info->order = info->attributes;
    info->order.insert(info->order.end(), info->nested.begin(), info->nested.end());
    return info;
}

// The returned reference stays valid as the map grows, because the map holds the infos through
// unique_ptr and entries are not removed.
ClassInfo const& ClassTable::forClass(meta::Class::Impl const& cls) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_byClass.find(&cls);
        if (it != m_byClass.end())
            return *it->second;
    }
    // Built without the table's lock: building takes the registry's mutex, which a package
    // build may hold while it reads a document.
    std::unique_ptr<ClassInfo> info = build(cls);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Two threads may have built the same class meanwhile. emplace keeps the entry that is already
    // there and the later copy is dropped, so all callers share one info.
    return *m_byClass.emplace(&cls, std::move(info)).first->second;
}

ClassInfo const* ClassTable::forName(std::string_view qualifiedName) {
    std::string key(qualifiedName);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_byName.find(key);
        if (it != m_byName.end())
            return it->second;
    }
    meta::Class cls = meta::Class::cast(meta::MetaRegistry::getInstance()->findType(key));
    // A failed lookup is not cached, so an unknown name asks the registry again each time.
    if (cls.isNull())
        return nullptr;
    // Must run without m_mutex held: forClass locks it itself, and a std::mutex cannot be locked
    // twice by one thread.
    ClassInfo const& info = forClass(*cls.get());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byName.emplace(std::move(key), &info);
    return &info;
}

std::shared_ptr<ClassTable> ClassTable::current() {
    // The registry is made before the table, so that it is still there when the table, which
    // holds handles of metamodel elements, goes at exit.
    static meta::MetaRegistry* const registry = meta::MetaRegistry::getInstance();
    static std::mutex mutex;
    static std::shared_ptr<ClassTable> table;
    std::uint64_t const generation = registry->getGeneration();
    std::lock_guard<std::mutex> lock(mutex);
    // A new generation gets a new table instead of a cleared one. Readers still holding the old
    // shared_ptr keep their infos until they let go.
    if (!table || table->generation() != generation) {
        table = std::make_shared<ClassTable>(generation);
    }
    return table;
}

}  // namespace okf::zero::io::detail
