// The framework base of every generated metamodel package.
//
// A package object derives from it and calls these const members on itself, under the
// registry's mutex with its model thawed and a registration transaction open, to create and
// register its metamodel elements. Every element is created in the registry's model.
#pragma once

#include <memory>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

class AbstractMetaPackage {
protected:
    AbstractMetaPackage() = default;
    ~AbstractMetaPackage() = default;

    /// A package named `name` with URI `uri` (identity assigned by the framework).
    Package createPackage(std::u16string const& name, std::u16string const& uri) const;
    /// A class; `uuidText` is the canonical 8-4-4-4-12 text of its identity.
    Class createClass(std::u16string const& name, std::string const& qualifiedName, bool isAbstract,
                      std::string const& uuidText) const;
    Property createProperty(std::u16string const& name, ValueFlags flags, bool containment,
                            std::string const& uuidText) const;
    Operation createOperation(std::u16string const& name, boost::uuids::uuid const& uuid) const;
    /// An argument, created without its operation.
    Argument createArgument(std::u16string const& name, boost::uuids::uuid const& uuid) const;
    void setPropertyIndex(Property const& property, int index) const;
    /// Binds `invoker` to `operation`; the operation takes ownership.
    void setInvoker(Operation const& operation,
                    std::unique_ptr<AbstractMethodInvoker> invoker) const;
    void registerRootPackage(Package const& rootPackage) const;
    void unregisterRootPackage(std::u16string const& uri) const;

    /// Enumerations (used by packages that define them, such as the filter library's base).
    Enumeration createEnumeration(std::u16string const& name, std::string const& qualifiedName,
                                  std::string const& uuidText) const;
    void addEnumerationLiteral(Enumeration const& enumeration, std::u16string const& name,
                               std::int32_t value) const;
};

}  // namespace okf::zero::meta
