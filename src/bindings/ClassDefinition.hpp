// What the six scripting classes of "vantor.filter" share: the rows that describe a class's
// members, and the walk that defines a class from them.
//
// A class is one `ClassTable`: its model class, the model superclass (none: the framework's
// "okf.zero.ModelElement"), its constructor, and its properties, `createInto` methods and model
// methods as rows in the order the class adds them. `defineElementClass` walks the table in a
// fixed order of steps: superclass, string data types, constructor, properties, `createInto`
// methods, "StaticMetaClass", model methods. Every call makes new method and property objects
// and hands them to the class object, which owns them; a failure on the way releases the object
// being made (the class object discards what it was given). Class names and type strings are
// read from the metaclasses each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "nexo/NXOClass.hpp"
#include "nexo/factory/NexoMethod.hpp"
#include "nexo/factory/NexoProperty.hpp"
#include "nexo/factory/impl/MethodImpl.hpp"
#include "okf/zero/meta/Meta.hpp"

#include "../model/meta/MetaPackageTables.hpp"

namespace vantor::filter::ki {

// The metamodel's row lists serve the class tables too.
using metapackage::Rows;
using metapackage::rowsOf;

/// Attribute words of the package's methods: constructors, `createInto` methods and methods
/// bound to virtual operations; methods bound to non-virtual operations; "StaticMetaClass".
inline constexpr std::uint32_t PLAIN = 0;
inline constexpr std::uint32_t SEALED = nexo::factory::MethodAttributes::SEALED;
inline constexpr std::uint32_t STATIC_OVERRIDING =
    nexo::factory::MethodAttributes::STATIC |
    nexo::factory::MethodAttributes::OVERRIDES_ALL_SIGNATURES;

using MetaClassFunction = okf::zero::meta::Class const& (*)();

/// A property: its name and the function that makes its property object.
struct PropertyRow {
    char const* name;
    nexo::factory::NexoProperty* (*make)(char const* name);
};

/// A method (a `createInto` method or a model method): name, attribute word, optional count
/// and the function that makes its method object with its signature.
struct MethodRow {
    char const* name;
    std::uint32_t attributes;
    int optionalCount;
    nexo::factory::NexoMethod* (*make)(MethodRow const& row);
};

struct ClassTable {
    MetaClassFunction metaClass;
    /// Null: the superclass is "okf.zero.ModelElement".
    MetaClassFunction superclass;
    /// Makes the constructor named by the short class name.
    nexo::factory::NexoMethod* (*makeConstructor)(char const* shortName);
    Rows<PropertyRow> properties;
    Rows<MethodRow> createInto;
    Rows<MethodRow> methods;
};

/// Defines the class `cls` (short name `shortName`) from `table`.
void defineElementClass(nexo::NXOClass* cls, std::string const& shortName, ClassTable const& table);

/// The invoke function of every "StaticMetaClass": binds the metaclass that the stored
/// `metaClass` function gives.
void invokeStaticMetaClass(nexo::factory::impl::MethodImpl const& method, int* nOut,
                           kxArray** result, int nIn, kxArray** in);

}  // namespace vantor::filter::ki

namespace vantor::filter::ki {

/// The `make` of a method row whose method class M has a `createSignature()` of its own.
template <class M>
nexo::factory::NexoMethod* methodOf(MethodRow const& row) {
    std::unique_ptr<M> method(new M(row.name, row.attributes, ""));
    method->createSignature();
    method->signature().setOptionalCount(row.optionalCount);
    return method.release();
}

}  // namespace vantor::filter::ki
