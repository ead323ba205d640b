// The metamodel's private parts: element data, owner links, the framework's own classes.
//
// Ownership: a package holds counted handles of its sub-packages and types, a class of its
// properties and operations, an operation of its arguments and its invoker. The links back
// (parent package, owning package, owning type, an argument's operation) are raw; an owner that
// goes clears the back links of what it still lists, so that none dangles. Types given to typed
// elements and superclasses are counted; a dead element lets go of all of them when the
// registry's model releases it (basicDisassociateAll), which breaks the cycles that typed
// properties between two classes would otherwise make.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "okf/zero/Collections.hpp"
#include "okf/zero/meta/Invoker.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

struct Package::Impl::Data {
    std::u16string displayName;
    std::u16string uri;
    std::unique_ptr<PrimitiveSequence<std::u16string>> imports;
    Package::Impl* parent = nullptr;  ///< back link, not counted
    std::vector<Package> subPackages;
    std::vector<Type> ownedTypes;
};

struct Class::Impl::Data {
    bool isAbstract = false;
    Class superclass;
    std::vector<Property> ownedProperties;
    std::vector<Operation> ownedOperations;
    CollectionFactory collectionFactory = nullptr;
    BuilderFactory builderFactory = nullptr;
    // getAllProperties, recomputed when the metamodel has changed since.
    mutable std::mutex cacheMutex;
    mutable std::atomic<std::uint64_t> cacheStamp{~std::uint64_t{0}};
    mutable std::vector<Property> allProperties;
};

struct Operation::Impl::Data {
    StructuredType::Impl* owningType = nullptr;  ///< back link, not counted
    std::vector<Argument> arguments;
    std::unique_ptr<AbstractMethodInvoker> invoker;
};

/// The classes of the framework's own package.
struct FrameworkTypes {
    Class modelElement;
    Class model;
    Class package;
    Class type;
    Class primitiveType;
    Class enumeration;
    Class structuredType;
    Class cls;
    Class typedElement;
    Class property;
    Class operation;
    Class argument;
};

/// The framework's classes (the registry is made on first use).
FrameworkTypes const& frameworkTypes();
void setFrameworkTypes(FrameworkTypes const* types) noexcept;

/// Bumped by every metamodel change; caches derived from metamodel links compare it.
std::uint64_t metamodelStamp() noexcept;
void bumpMetamodelStamp() noexcept;

/// UTF-16 form of an 8-bit name (ASCII fast path).
std::u16string widen(std::string const& text);
std::string narrow(std::u16string const& text);

struct MetaAccess {
    static Package::Impl::Data& data(Package::Impl& p) { return *p.m_data; }
    static Class::Impl::Data& data(Class::Impl& c) { return *c.m_data; }
    static Operation::Impl::Data& data(Operation::Impl& o) { return *o.m_data; }
    static Package::Impl*& owningPackage(Type::Impl& t) { return t.m_owningPackage; }
    static StructuredType::Impl*& owningType(Property::Impl& p) { return p.m_owningType; }
    static Operation::Impl*& operation(Argument::Impl& a) { return a.m_operation; }
    static std::unique_ptr<Type>& type(TypedElement::Impl& t) { return t.m_type; }
    static std::uint32_t& upper(TypedElement::Impl& t) { return t.m_upper; }
};

/// Removes the element of `impl` from `list` (by identity).
template <class Handle, class ImplT>
void eraseFrom(std::vector<Handle>& list, ImplT const* impl) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == impl) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace okf::zero::meta
