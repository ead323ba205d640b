// The process-wide metamodel registry.
//
// One registry per process (`getInstance`). It owns the registry model that holds every
// metamodel element, frozen except while a package is built (`getFreezer().thaw()`), and a
// recursive mutex that serialises all metamodel building (a package build takes it again while
// holding it). It indexes types by qualified name (`registerTypeNames`, and the framework's own
// primitive types), each class's factories (`registerType`) and the root packages by URI.
//
// On first use it registers the framework's own package: the primitive types "String",
// "Boolean", "DateTime", "Integer8" ... "Integer64", "UInteger8" ... "UInteger64", "Double",
// "Float", "Uuid", and the root class "okf.zero.ModelElement" with the classes of the metamodel
// elements ("okf.zero.meta.Package", "okf.zero.meta.Class", ...) and "okf.zero.Model".
//
// Lookups never return a registration whose element is no longer alive (a package whose build
// failed leaves nothing usable behind). Lookups take no lock once packages are built; building
// happens under the mutex.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "okf/zero/Model.hpp"
#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::meta {

class MetaRegistry {
public:
    static MetaRegistry* getInstance();

    std::recursive_mutex& getMutex() noexcept;
    Model const& getModel() const noexcept;
    Model::Freezer& getFreezer() noexcept;

    /// The registered type of that qualified name ("String", "vantor.filter.FilterMode");
    /// raises "NoSuchType" with the name when there is none.
    Type getType(std::u16string const& qualifiedName) const;
    /// The same, an empty handle when there is none.
    Type findType(std::u16string const& qualifiedName) const;
    Type findType(std::string const& qualifiedName) const;
    /// The registered primitive type of that name, an empty handle when there is none.
    PrimitiveType getPrimitiveType(std::u16string const& name) const;

    /// Registers a class with its collection and builder factories.
    void registerType(Type const& type, CollectionFactory collectionFactory,
                      BuilderFactory builderFactory);
    /// Registers the names of a type: namespace form ("vantor::filter::Metadata"), dotted
    /// qualified name ("vantor.filter.Metadata"), and a third name ("" registers nothing).
    void registerTypeNames(Type const& type, std::string const& namespaceName,
                           std::string const& qualifiedName, std::string const& thirdName);
    /// Removes every name of `type` (tests use it to take a primitive type away).
    void unregisterTypeNames(Type const& type);

    /// Root packages by URI.
    void registerRootPackage(Package const& package);
    void unregisterRootPackage(std::u16string const& uri);
    Package findRootPackage(std::u16string const& uri) const;
    std::vector<Package> getRootPackages() const;

    /// Incremented by every registration change; caches keyed on metamodel data compare it.
    std::uint64_t getGeneration() const noexcept;

    struct State;

private:
    MetaRegistry();
    ~MetaRegistry();
    State* m_state;
};

/// Registers property serializers; nothing uses it yet, it is handed to package weaving.
class PropertySerializerRegistry {
public:
    static PropertySerializerRegistry* getInstance();

private:
    PropertySerializerRegistry() = default;
};

}  // namespace okf::zero::meta
