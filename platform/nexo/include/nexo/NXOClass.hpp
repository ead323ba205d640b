// Classes of the object system: descriptions written by libraries, class objects kept by nexo.
//
// A library describes a class with an `NXOClassInfo` subclass (in practice one of
// `nexo::factory::NexoFactoryClassInfo` or `nexo::factory::HandleClassInfo<X, false>`) and hands
// it to a package's `addClass`, or answers a class loader's request with it. The object system
// then owns the description (it disposes of it with `delete`, whose deleting destructor ends in
// `ylFree`) and makes an `NXOClass`, the class object, which lives for the rest of the process.
//
// Lazy definition: the class object is empty until its first use, when the object system calls
// the description's `defineClass` with it, once; `defineClass` adds the superclasses, methods,
// properties and enumeration literals through the class object's operations below (the class
// object owns what it is given). When `defineClass` throws, whatever it added is removed and
// disposed of, and the next use calls it again. First uses: `NXOClass::getClass`, and every
// front-end operation on the class (which goes through getClass).
//
// `getClass` of a name: the class of a registered package (initialising that package first),
// else the class that a registered class loader gives for the name (kept by nexo outside every
// package: a loader never creates a package, so a library may still register its own package
// of that path later), else null without an error. The class "korvane.mixin.Heterogeneous" is
// the object system's own.
//
// Single-threaded: classes are defined and used on the host's thread.
#pragma once

#include "nexo/NXOClassInfo.hpp"
#include "nexo/internal/Interned.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nexo {

class NXOClass;
class NXOPackage;
class NXOObject;

namespace factory {
class NexoMethod;
class NexoProperty;
}  // namespace factory

/// One superclass call of a class definition, as it was made.
struct SuperclassRecord {
    internal::Interned name;
    int first = 0;
    int second = 0;
    int third = 0;
};

/// One literal of an enumeration class.
struct EnumerationLiteral {
    std::string name;
    std::int32_t value = 0;
};

/// A class loader: the description of the class `name` (new, owned by the object system from
/// then on), or null when the loader does not know the name. It must not register packages.
using ClassLoader = std::function<NXOClassInfo*(internal::Interned name)>;

/// A class object. Owned by the object system; callers hold plain pointers.
class NXOClass {
public:
    /// The class of `name`, defined (see the file comment), or null. `functionHandle` is the
    /// host's function handle of the caller, if any; it is only recorded in the call log.
    static NXOClass* getClass(internal::Interned name, void const* functionHandle = nullptr);

    /// Registers a class loader, asked in registration order; the id removes it again.
    static int registerClassLoader(ClassLoader loader);
    static void removeClassLoader(int id) noexcept;

    // --- the operations `defineClass` calls --------------------------------------------------
    /// The superclass operation: this class derives from the class `name` (resolved when it is
    /// needed, so it may be defined later). The three numbers are recorded as given.
    void addSuperclass(internal::Interned name, int first, int second, int third);
    /// The add-method operation; takes ownership (null is ignored).
    void addMethod(factory::NexoMethod* method);
    /// The add-property operation; takes ownership (null is ignored).
    void addProperty(factory::NexoProperty* property);
    /// Makes the class an enumeration (its objects are enumeration values over int32) and adds a
    /// literal.
    void addEnumerationLiteral(std::string name, std::int32_t value);
    /// Makes the class an enumeration without adding a literal.
    void markEnumeration() noexcept { m_enumeration = true; }

    // --- queries -----------------------------------------------------------------------------
    /// The interned full name, the class identifier.
    internal::Interned getIdentifier() const noexcept { return m_name; }
    NXOClassInfo* getInfo() const noexcept { return m_info; }
    /// The package of the class, or null for a class a loader gave.
    NXOPackage* getPackage() const noexcept { return m_package; }
    bool isDefined() const noexcept { return m_defined; }
    bool isEnumeration() const noexcept { return m_enumeration; }
    std::vector<SuperclassRecord> const& getSuperclasses() const noexcept { return m_superclasses; }
    /// The methods and properties in definition order (one of the two pointers is set).
    struct Member {
        factory::NexoMethod* method = nullptr;
        factory::NexoProperty* property = nullptr;
    };
    std::vector<Member> getMembers() const;
    std::vector<EnumerationLiteral> const& getLiterals() const noexcept { return m_literals; }

    /// The method or property of this class itself (not of its superclasses), or null.
    factory::NexoMethod* findOwnMethod(std::string const& name) const;
    factory::NexoProperty* findOwnProperty(std::string const& name) const;
    /// This class, then its superclasses nearest first (breadth first, each class once, in the
    /// order of the superclass calls); superclasses that no getClass finds are left out.
    std::vector<NXOClass*> getLineage();
    /// True when `other` is this class or one of its superclasses.
    bool conformsTo(NXOClass const* other);
    bool conformsTo(internal::Interned name);

    ~NXOClass();
    NXOClass(NXOClass const&) = delete;
    NXOClass& operator=(NXOClass const&) = delete;

    /// Used by nexo only: a class object for a description it owns elsewhere.
    NXOClass(internal::Interned name, NXOClassInfo* info, NXOPackage* package);
    /// Used by nexo only: runs `defineClass` once (see the file comment).
    void ensureDefined();

private:
    struct Owned;
    void discardMembers() noexcept;

    internal::Interned m_name;
    NXOClassInfo* m_info = nullptr;
    NXOPackage* m_package = nullptr;
    bool m_defined = false;
    bool m_defining = false;
    bool m_enumeration = false;
    std::vector<SuperclassRecord> m_superclasses;
    std::vector<Member> m_members;
    std::vector<EnumerationLiteral> m_literals;
};

}  // namespace nexo
